// The main window's tabs: what a change of tab shows and allows, the tab
// strip's focus and hint handlers, and the live switch.
#include "bible/biblestate.h"
#include "core/frmchorus.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "library/filterpanel.h"
#include "library/entrylistpanel.h"
#include "core/frmchorus_tabs.h"
#include "core/maintabs.h"
#include "core/module1.h"
#include "live/displaypanel.h"
#include "live/livelinks.h"
#include "live/noticepanel.h"
#include "platform/datacontrol.h"
#include "platform/ownenabled.h"
#include "platform/paintnow.h"
#include "presentation/presentationstate.h"
#include "presentation/runningpresentation.h"
#include "presentation/slidestepper.h"
#include "presentation/presentationpanel.h"
#include "projection/projectionstate.h"
#include "platform/timingprobe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>

#include <optional>

namespace {

// Shows and hides the header as the tab wants it; covered controls keep
// their state.
void applyHeader(FrmChorus &w, int tab)
{
    w.editorPanel()->showForTab(tab);
}

void applyToolTips(FrmChorus &w, int tab)
{
    w.editorPanel()->showTipsForTab(tab);
}

void applyTexts(FrmChorus &w, int tab)
{
    w.entryListPanel()->setCopyItemText(MainTabs::textsFor(tab).copyCaption);
    applyToolTips(w, tab);
}

bool hasCurrentRow(FrmChorus &w)
{
    return w.datPrimaryRS && w.datPrimaryRS->recordset().hasCurrent();
}

// A column of the current row; none when the list has no current row or
// the column cannot be read.
std::optional<QVariant> currentValue(FrmChorus &w, const QString &column)
{
    if (!w.datPrimaryRS)
        return std::nullopt;
    try {
        const jet::Recordset &rs = w.datPrimaryRS->recordset();
        if (!rs.hasCurrent() && rs.editMode() != jet::Recordset::EditAdd)
            return std::nullopt;
        return rs.value(column);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The commands of an entry being added or edited.
void editModeCommands(FrmChorus &w)
{
    w.editorPanel()->editModeCommands();
}

void updateAndCancelAvailable(FrmChorus &w)
{
    w.editorPanel()->setUpdateCancelEnabled(true);
}

void songsStep(FrmChorus &w)
{
    applyTexts(w, MainTabs::Songs);
    w.editorPanel()->setOutlineEnabled(true);

    if (hasCurrentRow(w)) {
        if (const auto liturgy = currentValue(w, QStringLiteral("Liturgy"))) {
            w.editorPanel()->holdVersePanel(MainTabs::isTrue(*liturgy));
        }
    }

    if (w.editorPanel()->adding()) {
        updateAndCancelAvailable(w);
        w.editorPanel()->setEditEnabled(false);
        w.editorPanel()->setAddEnabled(false);
    } else {
        w.editorPanel()->setAddEnabled(true);
        w.editorPanel()->setEditEnabled(hasCurrentRow(w));
    }

    w.editorPanel()->setFontListEnabled(true);
    applyHeader(w, MainTabs::Songs);
}

void bibleStep(FrmChorus &w)
{
    applyTexts(w, MainTabs::Bible);
    w.editorPanel()->setFontListEnabled(true);

    if (!w.editorPanel()->adding()) {
        const bool loaded = bibleState().loaded;
        w.editorPanel()->setEditEnabled(loaded);
        w.editorPanel()->setAddEnabled(loaded);
        w.editorPanel()->setOutlineEnabled(loaded);
        w.entryListPanel()->setCopyItemEnabled(loaded);
        w.mnuEdit->setEnabled(loaded);
    }

    applyHeader(w, MainTabs::Bible);
    w.help.HelpContextID = MainTabs::kBibleHelpContext;

    if (w.editorPanel()->adding() || w.editorPanel()->editing())
        editModeCommands(w);
}

void setSlideShowButtons(FrmChorus &w, bool showControls)
{
    w.presentationPanel->enableShowControls(showControls, !showControls);
}

void powerPointStep(FrmChorus &w)
{
    const bool usable = !presentationState().noPowerPoint;
    auto enableAddAndEdit = [&w] {
        w.editorPanel()->setEditEnabled(true);
        w.editorPanel()->setAddEnabled(true);
        w.editorPanel()->setAddItemEnabled(true);
        w.mnuEdit->setEnabled(true);
    };

    if (!usable) {
        w.presentationPanel->sayNoPresentationProgram();
        w.editorPanel()->setAddEnabled(false);
        w.editorPanel()->setEditEnabled(false);
        w.editorPanel()->setAddItemEnabled(false);
        w.mnuEdit->setEnabled(false);
    }

    applyToolTips(w, MainTabs::PowerPoint);
    w.editorPanel()->setFontListEnabled(false);

    // The running show is read once for the steps below; an unreadable
    // presentation has an empty folder.
    const bool showRuns = presentationState().showRunning && usable;
    const QString folder = showRuns ? MainTabs::showFolder() : QString();
    const std::optional<QVariant> file = currentValue(w, QStringLiteral("powerpointfile"));
    // Whether the current entry is the running presentation; none when
    // that cannot be told (no current row, presentation unreadable).
    auto currentIsRunning = [&file]() -> std::optional<bool> {
        if (!file)
            return std::nullopt;
        try {
            return MainTabs::isRunningPresentation(*file);
        } catch (const PresentationGone &) {
            return std::nullopt;
        }
    };

    if (!file || file->isNull()) {
        w.presentationPanel->clearFileTitle();
        w.editorPanel()->setEditEnabled(false);
    } else if (showRuns) {
        if (folder.isEmpty()) {
            enableAddAndEdit();
        } else if (const auto running = currentIsRunning()) {
            w.editorPanel()->setEditEnabled(!*running);
        }
    } else if (usable) {
        enableAddAndEdit();
    }

    if (showRuns) {
        if (folder.isEmpty()) {
            enableAddAndEdit();
        } else if (const auto running = currentIsRunning()) {
            w.editorPanel()->setAddEnabled(!*running);
            w.editorPanel()->setAddItemEnabled(!*running);
        }
    }

    applyHeader(w, MainTabs::PowerPoint);
    w.presentationPanel->showControls()->repaint();

    if (showRuns) {
        if (folder.isEmpty()) {
            setSlideShowButtons(w, false);
        } else if (const auto running = currentIsRunning(); running && *running) {
            setSlideShowButtons(w, true);
        }
    } else {
        setSlideShowButtons(w, false);
    }

    if (w.editorPanel()->adding() || w.editorPanel()->editing())
        editModeCommands(w);
}

// The first part of the Liturgy and Message - Alert tabs.
void commonStep(FrmChorus &w)
{
    w.editorPanel()->setFontListEnabled(false);
    w.noticePanel()->showSampleFont();

    applyHeader(w, MainTabs::MessageAlert);

    w.editorPanel()->commandsOff();
}

void liturgyStep(FrmChorus &w)
{
    w.entryListPanel()->setCopyItemText(MainTabs::textsFor(MainTabs::Liturgy).copyCaption);
    applyHeader(w, MainTabs::Liturgy);
    w.editorPanel()->setFontListEnabled(true);

    if (w.editorPanel()->adding()) {
        updateAndCancelAvailable(w);
    } else {
        w.editorPanel()->setAddEnabled(true);
        if (hasCurrentRow(w)) {
            if (const auto liturgy = currentValue(w, QStringLiteral("Liturgy"))) {
                // The cover hides another kind's Verse1, which the liturgy
                // box is bound to.
                const bool isLiturgy = MainTabs::isTrue(*liturgy);
                w.editorPanel()->setEditEnabled(isLiturgy);
                w.editorPanel()->setOutlineEnabled(isLiturgy);
                w.editorPanel()->showLiturgyCover(!isLiturgy);
            }
        }
    }

    applyToolTips(w, MainTabs::Liturgy);
}

} // namespace

void MainWindowLive(FrmChorus &w, bool state)
{
    w.displayPanel()->setLiveShown(state);
    if (projectionState().smallScreenShown)
        LiveLinks::setSmallScreenLive(state);
    if (w.isMinimized())
        w.setWindowTitle(!w.displayPanel()->liveSet() ? MainTabs::kCaption : MainTabs::kLiveCaption);
    if (presentationState().showRunning) {
        w.presentationPanel->watchShow(state);
        LiveLinks::setNextPrevHotKeys(state);
    } else {
        // The N and P hot keys work only while a show runs and the
        // operator is live.
        LiveLinks::setNextPrevHotKeys(false);
    }
}

void FrmChorus::SSTab1_Click()
{
    const int tab = SSTab1->currentIndex();
    TimingProbe::mark("tab: change begins");

    Live(false);
    // The whole window is painted again once the change is made, in one
    // paint with the new list's, rather than once now and once more for
    // what the steps below and the new list change.
    update();
    SSTab1->setToolTip(QString());
    m_entryListPanel->setCopyItemEnabled(true);
    mnuEdit->setEnabled(true);

    switch (tab) {
    case MainTabs::Songs:
        songsStep(*this);
        break;
    case MainTabs::Bible:
        bibleStep(*this);
        break;
    case MainTabs::PowerPoint:
        powerPointStep(*this);
        break;
    case MainTabs::Liturgy:
    case MainTabs::MessageAlert:
        commonStep(*this);
        break;
    default:
        break;
    }
    if (tab == MainTabs::Liturgy)
        liturgyStep(*this);

    if (isVisible() && !m_displayPanel->liveSet() && screenGeometry().dualScreen)
        m_entryListPanel->grid()->setFocus();

    const MainTabs::TabTexts texts = MainTabs::textsFor(tab);
    if (!texts.copyEnabled) {
        m_entryListPanel->setCopyItemText(texts.copyCaption);
        m_entryListPanel->setCopyItemEnabled(false);
    }

    if (tab == MainTabs::MessageAlert) {
        mnuEdit->setEnabled(false);
        m_noticePanel->focusNoticeText(MainTabs::kNoticeCaret);
        Live(false);
    } else if (m_editorPanel->editing() || m_editorPanel->adding()) {
        editModeCommands(*this);
    } else if (m_editorPanel->browseChange()) {
        // Back from a detour with a change still held: Update and Cancel
        // stay the only way out, as they were before it.
        m_editorPanel->offerUpdateCancel();
    }
    TimingProbe::mark("tab: change made");
}

void FrmChorus::SSTab1_GotFocus()
{
    if (selectedTabHook)
        selectedTabHook();
    // The new tab and its list reach the screen in one paint, now.
    TimingProbe::mark("tab: painting");
    PaintNow::window(this);
    TimingProbe::mark("tab: painted");
}

void FrmChorus::SSTab1_SetTabToolTip()
{
    const bool bibleTab = SSTab1->currentIndex() == MainTabs::Bible;
    if (bibleTab && m_editorPanel->editAllowed()) {
        SSTab1->setToolTip(QStringLiteral("Click Edit to make changes"));
        help.HelpContextID = MainTabs::kBibleHelpContext;
    } else if (bibleTab && m_editorPanel->addAllowed()) {
        SSTab1->setToolTip(QStringLiteral("Click Add to make a selection"));
    } else {
        SSTab1->setToolTip(QString());
    }
}
