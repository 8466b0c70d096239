// What the window shows of a new current entry, step by step as the entry
// list's record change asks for it: the entry's font and look, the
// commands, the preview, the categories and the passage.
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "bible/biblepanel.h"
#include "core/appstate.h"
#include "core/frmchorus.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "library/filterpanel.h"
#include "core/module1.h"
#include "library/categorystore.h"
#include "library/entrylist.h"
#include "library/projectionlink.h"
#include "live/displaypanel.h"
#include "live/livestate.h"
#include "pictures/picturepath.h"
#include "platform/defaultbutton.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/widgetcolour.h"
#include "presentation/presentationstate.h"
#include "presentation/slidestepper.h"
#include "presentation/presentationpanel.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace {

// A colour number kept as decimal text; nothing for an empty or
// non-numeric text.
std::optional<QColor> colourOf(const QString &text)
{
    const auto n = NumberText::toWholeNumber(text);
    if (!n)
        return std::nullopt;
    return EntryList::colourFromNumber(*n);
}

int numberOf(const QString &text)
{
    return int(NumberText::leadingNumber(text));
}

} // namespace

void FrmChorus::showDefaultLook()
{
    step([&] {
        txtFontSize->setText(QString::number(displaySettings().defFontSize));
        txtFont->setText(displaySettings().defFont);
        lstFonts->setCurrentIndex(lstFonts->findText(displaySettings().defFont));
        lblBackColor->setText(QString::number(displaySettings().defBackColour));
        lblForeColor->setText(QString::number(displaySettings().defForeColour));
    });
}

void FrmChorus::showEntryFont(bool current)
{
    FrmChorus &w = *this;
    step([&] {
        if (!appState().formLoading)
            w.editorPanel()->selectEntryFont();
    });
    step([&] {
        if (current) {
            const double size = NumberText::leadingNumber(w.txtFontSize->text());
            if (size > 0) {
                QFont f = w.lblTest->font();
                f.setPointSizeF(size);
                w.lblTest->setFont(f);
            }
        } else {
            w.lblTest2->setText(QString());
        }
    });
    for (QLabel *l : {w.lblTest, w.lblTest2}) {
        QFont f = l->font();
        f.setBold(true);
        f.setItalic(false);
        l->setFont(f);
    }
}

// The commands by the list's content, and the slide show's buttons by
// whether the show running is the current entry's.
void FrmChorus::enableListCommands(bool empty, bool current)
{
    FrmChorus &w = *this;
    jet::Recordset &rs = datPrimaryRS->recordset();
    const std::initializer_list<QWidget *> entryCommands{w.cmdEdit, w.cmdBack, w.cmdFore, w.cmdPicture};
    w.filterPanel()->setEntryCommandsEnabled(!empty);
    if (empty) {
        w.filterPanel()->setCategoriesTip(QStringLiteral("You must have an item listed first."));
        w.mnuEdit->menuAction()->setEnabled(false);
        w.mnuPrint->menuAction()->setEnabled(false);
        for (QWidget *c : entryCommands)
            c->setEnabled(false);
        w.mnuFilter->setEnabled(false);
    } else {
        w.filterPanel()->setCategoriesTip(QString());
        w.mnuEdit->menuAction()->setEnabled(true);
        w.mnuPrint->menuAction()->setEnabled(true);
        for (QWidget *c : entryCommands)
            c->setEnabled(true);
        w.mnuFilter->setEnabled(true);
        step([&] {
            const bool usable = presentationState().showRunning && !presentationState().noPowerPoint;
            const QString title = usable && current ? rs.value(QStringLiteral("Title")).toString() : QString();
            const bool showOfThis =
                usable && current && title.compare(w.presentationPanel->showTitle(), Qt::CaseInsensitive) == 0;
            w.presentationPanel->enableShowControls(showOfThis, usable && !showOfThis);
            if (showOfThis) {
                w.cmdEdit->setEnabled(false);
                w.cmdAdd->setEnabled(false);
            }
            if (w.SSTab1->currentIndex() == 2 && !presentationState().showRunning)
                w.presentationPanel->enableShowControls(showOfThis, true);
        });
    }
    for (int t = 0; t <= 3; ++t)
        w.SSTab1->setTabEnabled(t, true);
}

// The preview's colours and background picture.
void FrmChorus::showPreviewLook(bool current)
{
    FrmChorus &w = *this;
    auto colourCopy = [&] {
        if (const auto back = colourOf(w.lblBackColor->text())) {
            for (QWidget *l : std::initializer_list<QWidget *>{w.lblTest, w.lblTest2, w.Picture1})
                WidgetColour::setBack(l, *back);
        }
        if (const auto fore = colourOf(w.lblForeColor->text())) {
            WidgetColour::setFore(w.lblTest, *fore);
            WidgetColour::setFore(w.lblTest2, *fore);
        }
    };
    auto opaque = [&](bool on) {
        w.lblTest->setAutoFillBackground(on);
        w.lblTest2->setAutoFillBackground(on);
    };
    const QString key = w.lblPictureFile->text();
    if (key.isEmpty()) {
        opaque(true);
        if (current)
            colourCopy();
        w.Image1->clear();
    } else if (!PicturePath::resolve(ProgramFolder(), key).isEmpty()) {
        opaque(false);
        colourCopy();
        if (!(projectionState().screenDriven && !screenGeometry().dualScreen)) {
            w.m_entryListPanel->setPreviewPending(true);
            w.Timer3->start();
        }
    } else {
        // The picture is gone: the entry falls back to its colours,
        // and the row forgets the file when it is left.
        opaque(true);
        w.lblPictureFile->setText(QString());
        colourCopy();
        w.Image1->clear();
    }
}

// The entry's categories, its passage's ends and what its tab shows of it.
void FrmChorus::showEntryDetails(bool current)
{
    FrmChorus &w = *this;
    jet::Recordset &rs = datPrimaryRS->recordset();
    step([&] {
        if (current && !rs.value(QStringLiteral("Ref")).isNull()) {
            w.Data2->setRecordSource(CategoryStore::entryCategoriesSql(), {rs.value(QStringLiteral("Ref"))});
            w.Data2->refresh();
        }
    });

    step([&] {
        bibleState().lastRef = numberOf(w.txtRef->text());
        bibleState().startRef = numberOf(w.txtRef->text());
        bibleState().endRef = numberOf(w.txtBibleEndRef->text());
        if (numberOf(w.txtRef->text()) != 0 && bibleState().loaded) {
            const int end = rs.value(QStringLiteral("BibleEndRef")).toInt();
            if (w.biblePanel()->bibleModel()->tree().contains(end)) {
                bibleState().endText = w.biblePanel()->bibleModel()->tree().text(end);
                w.txtBCV2->setText(bibleState().endText);
            }
        }
    });

    step([&] { w.BibleSong(); });

    step([&] {
        switch (w.SSTab1->currentIndex()) {
        case 1:
            if (w.editorPanel()->adding())
                w.txtBCV2->setText(w.txtBCV->text());
            if (!bibleState().endText.isEmpty())
                w.txtBCV2->setText(bibleState().endText);
            else
                bibleState().endText = w.txtBCV2->text();
            ProjectionLink::setAllowNextPage(false);
            if (bibleState().loaded && !w.editorPanel()->adding())
                w.mnuEdit->menuAction()->setEnabled(true);
            if (!bibleState().loaded)
                w.mnuEdit->menuAction()->setEnabled(false);
            break;
        case 0: {
            const bool bare = w.txtVerse[0]->toPlainText().isEmpty() && w.txtVerse[8]->toPlainText().isEmpty()
                              && w.txtVerse[9]->toPlainText().isEmpty();
            const int value = bare ? 57 : 0;
            if (w.VScroll1->value() != value)
                w.VScroll1->setValue(value);
            break;
        }
        case 3:
            w.txtLiturgyCover->hide();
            break;
        default:
            break;
        }
    });
}

// The commands once the entry is shown: by the list, the tab and what the
// program has (a Bible, slide shows), and the verse scroll by the entry's
// kind.
void FrmChorus::enableEntryCommands(bool empty, bool current)
{
    FrmChorus &w = *this;
    jet::Recordset &rs = datPrimaryRS->recordset();
    w.displayPanel()->setDisplayDefault();
    if (!projectionState().screenDriven) {
        if (empty)
            w.editorPanel()->DoNotEnable();
        else
            w.editorPanel()->DoEnable();
    }
    if (w.SSTab1->currentIndex() == 1 && !bibleState().loaded) {
        w.cmdEdit->setEnabled(false);
        w.cmdAdd->setEnabled(false);
    }
    if (w.SSTab1->currentIndex() == 2 && presentationState().noPowerPoint) {
        w.cmdEdit->setEnabled(false);
        w.cmdAdd->setEnabled(false);
        w.mnuAdd->setEnabled(false);
        w.mnuEdit->menuAction()->setEnabled(false);
    }
    step([&] {
        const QVariant liturgy = current ? rs.value(QStringLiteral("Liturgy")) : QVariant();
        if (liturgy.isValid() && !liturgy.isNull()) {
            if (liturgy.toLongLong() != 0) {
                w.VScroll1->setValue(76);
                w.VScroll1->setEnabled(false);
            } else {
                w.VScroll1->setEnabled(true);
            }
        } else {
            w.VScroll1->setEnabled(true);
        }
    });
}
