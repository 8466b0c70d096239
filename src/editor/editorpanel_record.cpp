// What the editor shows of a new current entry, step by step as the entry
// list's record change asks for it: a new entry's default look, the entry's
// font, the commands by the list's content, the preview's colours and
// picture, the tab that shows the entry and the commands once it is shown.
#include "bible/biblepanel.h"
#include "bible/biblestate.h"
#include "core/appstate.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "library/entrylist.h"
#include "library/projectionlink.h"
#include "pictures/picturepath.h"
#include "platform/datacontrol.h"
#include "platform/numbertext.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/widgetcolour.h"
#include "presentation/presentationpanel.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <optional>

namespace {

// A colour number kept as decimal text; nothing for an empty or
// non-numeric text.
std::optional<QColor> storedColour(const QString &text)
{
    const auto n = NumberText::toWholeNumber(text);
    if (!n)
        return std::nullopt;
    return EntryList::colourFromNumber(*n);
}

} // namespace

void EditorPanel::showDefaultLook()
{
    step([&] {
        txtFontSize->setText(QString::number(displaySettings().defFontSize));
        txtFont->setText(displaySettings().defFont);
        lstFonts->setCurrentIndex(lstFonts->findText(displaySettings().defFont));
        lblBackColor->setText(QString::number(displaySettings().defBackColour));
        lblForeColor->setText(QString::number(displaySettings().defForeColour));
    });
}

void EditorPanel::showEntryFont(bool current)
{
    step([&] {
        if (!appState().formLoading)
            selectEntryFont();
    });
    step([&] {
        if (current) {
            const double size = NumberText::leadingNumber(txtFontSize->text());
            if (size > 0) {
                QFont f = lblTest->font();
                f.setPointSizeF(size);
                lblTest->setFont(f);
            }
        } else {
            lblTest2->setText(QString());
        }
    });
    for (QLabel *l : {lblTest, lblTest2}) {
        QFont f = l->font();
        f.setBold(true);
        f.setItalic(false);
        l->setFont(f);
    }
}

// The entry commands by the list's content, and the slide show's buttons by
// whether the show running is the current entry's.
void EditorPanel::enableListCommands(bool empty, bool current)
{
    const std::initializer_list<QWidget *> entryCommands{cmdEdit, cmdBack, cmdFore, cmdPicture};
    mnuEdit->menuAction()->setEnabled(!empty);
    for (QWidget *c : entryCommands)
        c->setEnabled(!empty);
    if (!empty) {
        step([&] {
            const bool usable = presentationState().showRunning && !presentationState().noPowerPoint;
            const QString title =
                usable && current ? datPrimaryRS->recordset().value(QStringLiteral("Title")).toString() : QString();
            const bool showOfThis =
                usable && current && title.compare(presentationPanel->showTitle(), Qt::CaseInsensitive) == 0;
            presentationPanel->enableShowControls(showOfThis, usable && !showOfThis);
            if (showOfThis) {
                cmdEdit->setEnabled(false);
                cmdAdd->setEnabled(false);
            }
            if (SSTab1->currentIndex() == 2 && !presentationState().showRunning)
                presentationPanel->enableShowControls(showOfThis, true);
        });
    }
    for (int t = 0; t <= 3; ++t)
        SSTab1->setTabEnabled(t, true);
}

// The preview's colours and background picture.
void EditorPanel::showPreviewLook(bool current)
{
    auto colourCopy = [&] {
        if (const auto back = storedColour(lblBackColor->text())) {
            for (QWidget *l : std::initializer_list<QWidget *>{lblTest, lblTest2, Picture1})
                WidgetColour::setBack(l, *back);
        }
        if (const auto fore = storedColour(lblForeColor->text())) {
            WidgetColour::setFore(lblTest, *fore);
            WidgetColour::setFore(lblTest2, *fore);
        }
    };
    auto opaque = [&](bool on) {
        lblTest->setAutoFillBackground(on);
        lblTest2->setAutoFillBackground(on);
    };
    const QString key = lblPictureFile->text();
    if (key.isEmpty()) {
        opaque(true);
        if (current)
            colourCopy();
        Image1->clear();
    } else if (!PicturePath::resolve(ProgramFolder(), key).isEmpty()) {
        opaque(false);
        colourCopy();
        if (!(projectionState().screenDriven && !screenGeometry().dualScreen)) {
            m_host.markPreviewPending();
            Timer3->start();
        }
    } else {
        // The picture is gone: the entry falls back to its colours,
        // and the row forgets the file when it is left.
        opaque(true);
        lblPictureFile->setText(QString());
        colourCopy();
        Image1->clear();
    }
}

void EditorPanel::BibleSong()
{
    if (appState().starting)
        return;
    // A new passage starts at the verse selected when Add was pressed; a
    // stored entry keeps its own passage.
    if (editor.bAdding && datPrimaryRS->recordset().editMode() == jet::Recordset::EditAdd)
        txtRef->setText(QString::number(editor.lAddBibleRef));
    const QString ref = txtRef->text();
    if (!ref.isEmpty() && ref != QLatin1String("0")) {
        SSTab1->hide();
        SSTab1->setCurrentIndex(1);
        SSTab1->show();
        m_biblePanel->showPassageInTree();
        return;
    }
    m_biblePanel->setLastNode(0);
    jet::Recordset &rs = datPrimaryRS->recordset();
    if (editor.bAdding || !rs.hasCurrent())
        return;
    int tab = 0;
    if (!rs.value(QStringLiteral("PowerPointFile")).toString().isEmpty())
        tab = 2;
    else if (EntryList::isTrue(rs.value(QStringLiteral("Liturgy"))))
        tab = 3;
    const bool hide = tab != 0 || !screenGeometry().dualScreen;
    if (hide)
        SSTab1->hide();
    SSTab1->setCurrentIndex(tab);
    if (hide)
        SSTab1->show();
}

// What the tab now shown shows of the entry.
void EditorPanel::showEntryOnTab()
{
    switch (SSTab1->currentIndex()) {
    case 1:
        if (editor.bAdding)
            txtBCV2->setText(txtBCV->text());
        if (!bibleState().endText.isEmpty())
            txtBCV2->setText(bibleState().endText);
        else
            bibleState().endText = txtBCV2->text();
        ProjectionLink::setAllowNextPage(false);
        if (bibleState().loaded && !editor.bAdding)
            mnuEdit->menuAction()->setEnabled(true);
        if (!bibleState().loaded)
            mnuEdit->menuAction()->setEnabled(false);
        break;
    case 0: {
        const bool bare = txtVerse[0]->toPlainText().isEmpty() && txtVerse[8]->toPlainText().isEmpty()
                          && txtVerse[9]->toPlainText().isEmpty();
        const int value = bare ? 57 : 0;
        if (VScroll1->value() != value)
            VScroll1->setValue(value);
        break;
    }
    case 3:
        txtLiturgyCover->hide();
        break;
    default:
        break;
    }
}

// The commands once the entry is shown: by the list, the tab and what the
// program has (a Bible, slide shows), and the verse scroll by the entry's
// kind.
void EditorPanel::enableEntryCommands(bool empty, bool current)
{
    m_host.displayDefault(true);
    if (!projectionState().screenDriven) {
        if (empty)
            DoNotEnable();
        else
            DoEnable();
    }
    if (SSTab1->currentIndex() == 1 && !bibleState().loaded) {
        cmdEdit->setEnabled(false);
        cmdAdd->setEnabled(false);
    }
    if (SSTab1->currentIndex() == 2 && presentationState().noPowerPoint) {
        cmdEdit->setEnabled(false);
        cmdAdd->setEnabled(false);
        mnuAdd->setEnabled(false);
        mnuEdit->menuAction()->setEnabled(false);
    }
    step([&] {
        const QVariant liturgy = current ? datPrimaryRS->recordset().value(QStringLiteral("Liturgy")) : QVariant();
        if (liturgy.isValid() && !liturgy.isNull()) {
            if (liturgy.toLongLong() != 0) {
                VScroll1->setValue(76);
                VScroll1->setEnabled(false);
            } else {
                VScroll1->setEnabled(true);
            }
        } else {
            VScroll1->setEnabled(true);
        }
    });
}
