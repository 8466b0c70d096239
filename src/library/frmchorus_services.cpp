// The parts of the editor, the Bible passages, the search, the live switch
// and the slide shows that the entry list calls. Each does what the list
// relies on; the subsystems that own them complete them.
#include "bible/bibletreemodel.h"
#include "bible/biblepanel.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include <QApplication>
#include "plan/planstate.h"
#include "platform/twipslabel.h"
#include "projection/screen2.h"
#include "projection/frmsmallscreen.h"
#include "core/frmchorus_tabs.h"
#include "core/module1.h"
#include "editor/previewgeometry.h"
#include "library/entrylist.h"
#include "library/searchquery.h"
#include "platform/boxtext.h"
#include "platform/datacontrol.h"
#include "platform/twips.h"
#include "platform/vkeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeView>

#include <type_traits>

void FrmChorus::BibleSong()
{
    if (gStarting)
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
    const bool hide = tab != 0 || !gDualScreen;
    if (hide)
        SSTab1->hide();
    SSTab1->setCurrentIndex(tab);
    if (hide)
        SSTab1->show();
}

void FrmChorus::FindText()
{
    if (txtSearch->text().size() < 3)
        return;
    const QString t = SearchQuery::markedText(search.sSearchText);
    // Selects t where it first stands in the box; true when found.
    auto mark = [&](auto *box, const QString &text) {
        const int p = SearchQuery::findIn(text, t);
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(box)>, QLineEdit>) {
            box->deselect();
            if (p >= 0)
                box->setSelection(p, int(t.size()));
        } else {
            // A find past what a long text's box has laid out yet.
            if (p >= 0 && p + int(t.size()) > box->document()->characterCount() - 1)
                BoxText::complete(box);
            QTextCursor c = box->textCursor();
            c.clearSelection();
            if (p >= 0) {
                c.setPosition(p);
                c.setPosition(p + int(t.size()), QTextCursor::KeepAnchor);
            }
            box->setTextCursor(c);
        }
        return p >= 0;
    };

    // Bridge, ending, verses 7 to 1, chorus: a find in a box low in the
    // panel scrolls the panel to its bottom.
    bool panelMoved = false;
    for (int i = 9; i >= 0; --i) {
        QPlainTextEdit *box = txtVerse[i];
        const QString text = BoxText::text(box);
        if (SearchQuery::findIn(text, t) >= 0 && m_entryListPanel->searchHighlight()
            && PreviewGeometry::boxTop(PreviewGeometry::rowOf(i), VScroll1->value()) > 4860) {
            VScroll1->setValue(76);
            panelMoved = true;
        }
        if (mark(box, text))
            m_entryListPanel->setSearchHighlight(true);
    }
    if (mark(txtTitle, txtTitle->text()))
        m_entryListPanel->setSearchHighlight(true);
    if (mark(txtLiturgy, BoxText::text(txtLiturgy)))
        m_entryListPanel->setSearchHighlight(true);
    if (!panelMoved && txtVerse[0]->toPlainText().isEmpty() && txtVerse[8]->toPlainText().isEmpty()
        && txtVerse[9]->toPlainText().isEmpty())
        VScroll1->setValue(57);
    txtSearch->setFocus();
}

void FrmChorus::Live(bool state)
{
    MainWindowLive(*this, state);
}

void FrmChorus::DoBibleVerse()
{
    if (!gBibleLoaded) {
        // Without a Bible only the tab, and only from the main window.
        if (!gMainWindowActive)
            return;
        SSTab1->setCurrentIndex(1);
        m_entryListPanel->SelectedTab();
        return;
    }
    const bool planMode = planState().planMode;
    gBibleVerseRequest = true;
    gBibleVerseSetPending = true;
    SSTab1->setCurrentIndex(1);
    m_entryListPanel->SelectedTab();
    cmdDisplay_Click();
    if (gShowMonitor && frmSmallScreenLoaded()) {
        frmSmallScreen()->lblSmall->setCaption(QString());
        frmSmallScreen()->lblBible->setCaption(QString());
    }
    if (screen2Loaded()) {
        int key = Vk::KeyF;
        int shift = 0;
        screen2()->Form_KeyDown(key, shift);
    }
    gCancelSave = true;
    if (planMode)
        planState().planMode = true;
    QApplication::processEvents();
}

