// The parts of the editor, the Bible passages, the search, the live switch
// and the slide shows that the entry list calls. Each does what the list
// relies on; the subsystems that own them complete them.
#include "bible/biblestate.h"
#include "bible/bibletreemodel.h"
#include "bible/biblepanel.h"
#include "core/appstate.h"
#include "core/frmchorus.h"
#include "live/displaypanel.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include <QApplication>
#include "editor/editorstate.h"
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
#include "settings/settingsstate.h"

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
    if (appState().starting)
        return;
    // A new passage starts at the verse selected when Add was pressed; a
    // stored entry keeps its own passage.
    if (m_editorPanel->adding() && datPrimaryRS->recordset().editMode() == jet::Recordset::EditAdd)
        txtRef->setText(QString::number(m_editorPanel->addedPassageStart()));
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
    if (m_editorPanel->adding() || !rs.hasCurrent())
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

void FrmChorus::Live(bool state)
{
    MainWindowLive(*this, state);
}

void FrmChorus::DoBibleVerse()
{
    if (!bibleState().loaded) {
        // Without a Bible only the tab, and only from the main window.
        if (!appState().mainWindowActive)
            return;
        SSTab1->setCurrentIndex(1);
        m_entryListPanel->SelectedTab();
        return;
    }
    const bool planMode = planState().planMode;
    bibleState().verseRequest = true;
    bibleState().verseSetPending = true;
    SSTab1->setCurrentIndex(1);
    m_entryListPanel->SelectedTab();
    m_displayPanel->cmdDisplay_Click();
    if (settingsState().showMonitor && frmSmallScreenLoaded()) {
        frmSmallScreen()->lblSmall->setCaption(QString());
        frmSmallScreen()->lblBible->setCaption(QString());
    }
    if (screen2Loaded()) {
        int key = Vk::KeyF;
        int shift = 0;
        screen2()->Form_KeyDown(key, shift);
    }
    editorState().cancelSave = true;
    if (planMode)
        planState().planMode = true;
    QApplication::processEvents();
}

