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
        ui.txtFontSize->setText(QString::number(displaySettings().defFontSize));
        ui.txtFont->setText(displaySettings().defFont);
        ui.lstFonts->setCurrentIndex(ui.lstFonts->findText(displaySettings().defFont));
        ui.lblBackColor->setText(QString::number(displaySettings().defBackColour));
        ui.lblForeColor->setText(QString::number(displaySettings().defForeColour));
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
            const double size = NumberText::leadingNumber(ui.txtFontSize->text());
            if (size > 0) {
                QFont f = ui.lblTest->font();
                f.setPointSizeF(size);
                ui.lblTest->setFont(f);
            }
        } else {
            ui.lblTest2->setText(QString());
        }
    });
    for (QLabel *l : {ui.lblTest, ui.lblTest2}) {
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
    const std::initializer_list<QWidget *> entryCommands{ui.cmdEdit, ui.cmdBack, ui.cmdFore, ui.cmdPicture};
    m_c.mnuEdit->menuAction()->setEnabled(!empty);
    for (QWidget *c : entryCommands)
        c->setEnabled(!empty);
    if (!empty) {
        step([&] {
            const bool usable = presentationState().showRunning && !presentationState().noPowerPoint;
            const QString title =
                usable && current ? m_c.datPrimaryRS->recordset().value(QStringLiteral("Title")).toString() : QString();
            const bool showOfThis =
                usable && current && title.compare(m_c.presentationPanel->showTitle(), Qt::CaseInsensitive) == 0;
            m_c.presentationPanel->enableShowControls(showOfThis, usable && !showOfThis);
            if (showOfThis) {
                ui.cmdEdit->setEnabled(false);
                ui.cmdAdd->setEnabled(false);
            }
            if (m_c.SSTab1->currentIndex() == 2 && !presentationState().showRunning)
                m_c.presentationPanel->enableShowControls(showOfThis, true);
        });
    }
    for (int t = 0; t <= 3; ++t)
        m_c.SSTab1->setTabEnabled(t, true);
}

// The preview's colours and background picture.
void EditorPanel::showPreviewLook(bool current)
{
    auto colourCopy = [&] {
        if (const auto back = storedColour(ui.lblBackColor->text())) {
            for (QWidget *l : std::initializer_list<QWidget *>{ui.lblTest, ui.lblTest2, ui.Picture1})
                WidgetColour::setBack(l, *back);
        }
        if (const auto fore = storedColour(ui.lblForeColor->text())) {
            WidgetColour::setFore(ui.lblTest, *fore);
            WidgetColour::setFore(ui.lblTest2, *fore);
        }
    };
    auto opaque = [&](bool on) {
        ui.lblTest->setAutoFillBackground(on);
        ui.lblTest2->setAutoFillBackground(on);
    };
    const QString key = ui.lblPictureFile->text();
    if (key.isEmpty()) {
        opaque(true);
        if (current)
            colourCopy();
        ui.Image1->clear();
    } else if (!PicturePath::resolve(ProgramFolder(), key).isEmpty()) {
        opaque(false);
        colourCopy();
        if (!(projectionState().screenDriven && !screenGeometry().dualScreen)) {
            m_host.markPreviewPending();
            ui.Timer3->start();
        }
    } else {
        // The picture is gone: the entry falls back to its colours,
        // and the row forgets the file when it is left.
        opaque(true);
        ui.lblPictureFile->setText(QString());
        colourCopy();
        ui.Image1->clear();
    }
}

void EditorPanel::BibleSong()
{
    if (appState().starting)
        return;
    // A new passage starts at the verse selected when Add was pressed; a
    // stored entry keeps its own passage.
    if (editor.bAdding && m_c.datPrimaryRS->recordset().editMode() == jet::Recordset::EditAdd)
        ui.txtRef->setText(QString::number(editor.lAddBibleRef));
    const QString ref = ui.txtRef->text();
    if (!ref.isEmpty() && ref != QLatin1String("0")) {
        m_c.SSTab1->hide();
        m_c.SSTab1->setCurrentIndex(1);
        m_c.SSTab1->show();
        m_c.biblePanel->showPassageInTree();
        return;
    }
    m_c.biblePanel->setLastNode(0);
    jet::Recordset &rs = m_c.datPrimaryRS->recordset();
    if (editor.bAdding || !rs.hasCurrent())
        return;
    int tab = 0;
    if (!rs.value(QStringLiteral("PowerPointFile")).toString().isEmpty())
        tab = 2;
    else if (EntryList::isTrue(rs.value(QStringLiteral("Liturgy"))))
        tab = 3;
    const bool hide = tab != 0 || !screenGeometry().dualScreen;
    if (hide)
        m_c.SSTab1->hide();
    m_c.SSTab1->setCurrentIndex(tab);
    if (hide)
        m_c.SSTab1->show();
}

// What the tab now shown shows of the entry.
void EditorPanel::showEntryOnTab()
{
    switch (m_c.SSTab1->currentIndex()) {
    case 1:
        if (editor.bAdding)
            ui.txtBCV2->setText(ui.txtBCV->text());
        if (!bibleState().endText.isEmpty())
            ui.txtBCV2->setText(bibleState().endText);
        else
            bibleState().endText = ui.txtBCV2->text();
        ProjectionLink::setAllowNextPage(false);
        if (bibleState().loaded && !editor.bAdding)
            m_c.mnuEdit->menuAction()->setEnabled(true);
        if (!bibleState().loaded)
            m_c.mnuEdit->menuAction()->setEnabled(false);
        break;
    case 0: {
        const bool bare = ui.txtVerse[0]->toPlainText().isEmpty() && ui.txtVerse[8]->toPlainText().isEmpty()
                          && ui.txtVerse[9]->toPlainText().isEmpty();
        const int value = bare ? 57 : 0;
        if (ui.VScroll1->value() != value)
            ui.VScroll1->setValue(value);
        break;
    }
    case 3:
        ui.txtLiturgyCover->hide();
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
    if (m_c.SSTab1->currentIndex() == 1 && !bibleState().loaded) {
        ui.cmdEdit->setEnabled(false);
        ui.cmdAdd->setEnabled(false);
    }
    if (m_c.SSTab1->currentIndex() == 2 && presentationState().noPowerPoint) {
        ui.cmdEdit->setEnabled(false);
        ui.cmdAdd->setEnabled(false);
        ui.mnuAdd->setEnabled(false);
        m_c.mnuEdit->menuAction()->setEnabled(false);
    }
    step([&] {
        const QVariant liturgy = current ? m_c.datPrimaryRS->recordset().value(QStringLiteral("Liturgy")) : QVariant();
        if (liturgy.isValid() && !liturgy.isNull()) {
            if (liturgy.toLongLong() != 0) {
                ui.VScroll1->setValue(76);
                ui.VScroll1->setEnabled(false);
            } else {
                ui.VScroll1->setEnabled(true);
            }
        } else {
            ui.VScroll1->setEnabled(true);
        }
    });
}
