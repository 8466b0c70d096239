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

QWidget *headerWidget(FrmChorus &w, MainTabs::HeaderControl c)
{
    switch (c) {
    case MainTabs::Title: return w.editorPanel()->widgets().txtTitle;
    case MainTabs::TitleLabel: return w.editorPanel()->widgets().lblLabels[20];
    case MainTabs::Key: return w.editorPanel()->widgets().txtKey;
    case MainTabs::KeyLabel: return w.editorPanel()->widgets().lblLabels[23];
    case MainTabs::Copyright: return w.editorPanel()->widgets().txtCopyright;
    case MainTabs::Label12: return w.editorPanel()->widgets().lblLabels[12];
    case MainTabs::StartVerse: return w.editorPanel()->widgets().txtBCV;
    case MainTabs::Music: return w.editorPanel()->widgets().txtMusic;
    case MainTabs::Label10: return w.editorPanel()->widgets().lblLabels[10];
    case MainTabs::EndVerse: return w.editorPanel()->widgets().txtBCV2;
    case MainTabs::Author: return w.editorPanel()->widgets().txtAuthor;
    case MainTabs::AuthorLabel: return w.editorPanel()->widgets().lblLabels[15];
    case MainTabs::Scripture: return w.editorPanel()->widgets().txtScripture;
    case MainTabs::Fonts: return w.editorPanel()->widgets().lstFonts;
    case MainTabs::FontLabel: return w.editorPanel()->widgets().lblLabels[14];
    case MainTabs::FontSize: return w.editorPanel()->widgets().txtFontSize;
    case MainTabs::FontSizeLabel: return w.editorPanel()->widgets().lblLabels[11];
    case MainTabs::Sequence: return w.editorPanel()->widgets().txtSequence;
    case MainTabs::SequenceLabel: return w.editorPanel()->widgets().lblLabels[22];
    case MainTabs::Comments: return w.editorPanel()->widgets().txtComments;
    case MainTabs::CommentsLabel: return w.editorPanel()->widgets().lblLabels[13];
    case MainTabs::FramePP: return w.presentationPanel->showControls();
    case MainTabs::FrameDisplay: return w.editorPanel()->widgets().FrameDisplay;
    case MainTabs::FrameCat: return w.filterPanel()->categoriesFrame();
    case MainTabs::HeaderControlCount: break;
    }
    return nullptr;
}

// Shows and hides the header as the tab wants it; covered controls keep
// their state.
void applyHeader(FrmChorus &w, int tab)
{
    const MainTabs::HeaderLayout layout = MainTabs::headerFor(tab);
    for (int i = 0; i < MainTabs::HeaderControlCount; ++i) {
        QWidget *control = headerWidget(w, MainTabs::HeaderControl(i));
        if (!control)
            continue;
        if (layout.placement[i] == MainTabs::Placement::Shown)
            control->show();
        else if (layout.placement[i] == MainTabs::Placement::Hidden)
            control->hide();
    }
    if (!layout.label12.isEmpty())
        w.editorPanel()->widgets().lblLabels[12]->setText(layout.label12);
    if (!layout.label10.isEmpty())
        w.editorPanel()->widgets().lblLabels[10]->setText(layout.label10);
}

void applyToolTips(FrmChorus &w, int tab)
{
    const MainTabs::TabTexts texts = MainTabs::textsFor(tab);
    if (texts.addToolTip)
        w.editorPanel()->widgets().cmdAdd->setToolTip(*texts.addToolTip);
    if (texts.editToolTip)
        w.editorPanel()->widgets().cmdEdit->setToolTip(*texts.editToolTip);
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
    w.editorPanel()->widgets().cmdUpdate->setEnabled(true);
    w.editorPanel()->widgets().cmdCancel->setEnabled(true);
    w.editorPanel()->widgets().mnuUpdate->setEnabled(true);
    w.mnuEdit->setEnabled(true);
    w.editorPanel()->widgets().mnuCancel->setEnabled(true);
    w.editorPanel()->widgets().cmdAdd->setEnabled(false);
    w.editorPanel()->widgets().cmdEdit->setEnabled(false);
    w.editorPanel()->widgets().mnuAdd->setEnabled(false);
}

void updateAndCancelAvailable(FrmChorus &w)
{
    w.editorPanel()->widgets().cmdUpdate->setEnabled(true);
    w.editorPanel()->widgets().cmdCancel->setEnabled(true);
    w.editorPanel()->widgets().mnuUpdate->setEnabled(true);
    w.editorPanel()->widgets().mnuCancel->setEnabled(true);
}

void songsStep(FrmChorus &w)
{
    applyTexts(w, MainTabs::Songs);
    w.editorPanel()->widgets().chkOutline->setEnabled(true);

    if (hasCurrentRow(w)) {
        if (const auto liturgy = currentValue(w, QStringLiteral("Liturgy"))) {
            if (MainTabs::isTrue(*liturgy)) {
                // A liturgy entry has only one text: the panel stays at its end.
                w.editorPanel()->widgets().VScroll1->setValue(MainTabs::kVersePanelBottom);
                w.editorPanel()->widgets().VScroll1->setEnabled(false);
            } else {
                w.editorPanel()->widgets().VScroll1->setEnabled(true);
            }
        }
    }

    if (w.editorPanel()->adding()) {
        updateAndCancelAvailable(w);
        w.editorPanel()->widgets().cmdEdit->setEnabled(false);
        w.editorPanel()->widgets().cmdAdd->setEnabled(false);
    } else {
        w.editorPanel()->widgets().cmdAdd->setEnabled(true);
        w.editorPanel()->widgets().cmdEdit->setEnabled(hasCurrentRow(w));
    }

    w.editorPanel()->widgets().lstFonts->setEnabled(true);
    applyHeader(w, MainTabs::Songs);
}

void bibleStep(FrmChorus &w)
{
    applyTexts(w, MainTabs::Bible);
    w.editorPanel()->widgets().lstFonts->setEnabled(true);

    if (!w.editorPanel()->adding()) {
        const bool loaded = bibleState().loaded;
        w.editorPanel()->widgets().cmdEdit->setEnabled(loaded);
        w.editorPanel()->widgets().cmdAdd->setEnabled(loaded);
        w.editorPanel()->widgets().chkOutline->setEnabled(loaded);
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
        w.editorPanel()->widgets().cmdEdit->setEnabled(true);
        w.editorPanel()->widgets().cmdAdd->setEnabled(true);
        w.editorPanel()->widgets().mnuAdd->setEnabled(true);
        w.mnuEdit->setEnabled(true);
    };

    if (!usable) {
        w.presentationPanel->sayNoPresentationProgram();
        w.editorPanel()->widgets().cmdAdd->setEnabled(false);
        w.editorPanel()->widgets().cmdEdit->setEnabled(false);
        w.editorPanel()->widgets().mnuAdd->setEnabled(false);
        w.mnuEdit->setEnabled(false);
    }

    applyToolTips(w, MainTabs::PowerPoint);
    w.editorPanel()->widgets().lstFonts->setEnabled(false);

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
        w.editorPanel()->widgets().cmdEdit->setEnabled(false);
    } else if (showRuns) {
        if (folder.isEmpty()) {
            enableAddAndEdit();
        } else if (const auto running = currentIsRunning()) {
            w.editorPanel()->widgets().cmdEdit->setEnabled(!*running);
        }
    } else if (usable) {
        enableAddAndEdit();
    }

    if (showRuns) {
        if (folder.isEmpty()) {
            enableAddAndEdit();
        } else if (const auto running = currentIsRunning()) {
            w.editorPanel()->widgets().cmdAdd->setEnabled(!*running);
            w.editorPanel()->widgets().mnuAdd->setEnabled(!*running);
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
    w.editorPanel()->widgets().lstFonts->setEnabled(false);
    w.noticePanel()->showSampleFont();

    applyHeader(w, MainTabs::MessageAlert);

    const EditorPanel::Widgets &e = w.editorPanel()->widgets();
    for (QWidget *c : std::initializer_list<QWidget *>{e.cmdEdit, e.cmdAdd, e.cmdUpdate, e.cmdCancel})
        c->setEnabled(false);
    for (QAction *a : {e.mnuEditSong, e.mnuAdd, e.mnuUpdate, e.mnuCancel})
        a->setEnabled(false);
}

void liturgyStep(FrmChorus &w)
{
    w.entryListPanel()->setCopyItemText(MainTabs::textsFor(MainTabs::Liturgy).copyCaption);
    applyHeader(w, MainTabs::Liturgy);
    w.editorPanel()->widgets().lstFonts->setEnabled(true);

    if (w.editorPanel()->adding()) {
        updateAndCancelAvailable(w);
    } else {
        w.editorPanel()->widgets().cmdAdd->setEnabled(true);
        if (hasCurrentRow(w)) {
            if (const auto liturgy = currentValue(w, QStringLiteral("Liturgy"))) {
                // The cover hides another kind's Verse1, which the liturgy
                // box is bound to.
                const bool isLiturgy = MainTabs::isTrue(*liturgy);
                w.editorPanel()->widgets().cmdEdit->setEnabled(isLiturgy);
                w.editorPanel()->widgets().chkOutline->setEnabled(isLiturgy);
                w.editorPanel()->widgets().txtLiturgyCover->setVisible(!isLiturgy);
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
}

void FrmChorus::SSTab1_SetTabToolTip()
{
    const bool bibleTab = SSTab1->currentIndex() == MainTabs::Bible;
    if (bibleTab && ownEnabled(m_editorPanel->widgets().cmdEdit)) {
        SSTab1->setToolTip(QStringLiteral("Click Edit to make changes"));
        help.HelpContextID = MainTabs::kBibleHelpContext;
    } else if (bibleTab && ownEnabled(m_editorPanel->widgets().cmdAdd)) {
        SSTab1->setToolTip(QStringLiteral("Click Add to make a selection"));
    } else {
        SSTab1->setToolTip(QString());
    }
}
