// The main window's tabs: what a change of tab shows and allows, the tab
// strip's focus and hint handlers, and the live switch.
#include "core/frmchorus.h"
#include "core/frmchorus_tabs.h"
#include "core/maintabs.h"
#include "core/module1.h"
#include "live/livelinks.h"
#include "platform/datacontrol.h"
#include "presentation/runningpresentation.h"
#include "presentation/slidestepper.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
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

using namespace MainTabs;

namespace {

void callLive(FrmChorus &w, bool state)
{
    if (w.liveHook)
        w.liveHook(state);
    else
        MainWindowLive(w, state);
}

QWidget *headerWidget(FrmChorus &w, HeaderControl c)
{
    switch (c) {
    case Title: return w.txtTitle;
    case TitleLabel: return w.lblLabels[20];
    case Key: return w.txtKey;
    case KeyLabel: return w.lblLabels[23];
    case Copyright: return w.txtCopyright;
    case Label12: return w.lblLabels[12];
    case StartVerse: return w.txtBCV;
    case Music: return w.txtMusic;
    case Label10: return w.lblLabels[10];
    case EndVerse: return w.txtBCV2;
    case Author: return w.txtAuthor;
    case AuthorLabel: return w.lblLabels[15];
    case Scripture: return w.txtScripture;
    case Fonts: return w.lstFonts;
    case FontLabel: return w.lblLabels[14];
    case FontSize: return w.txtFontSize;
    case FontSizeLabel: return w.lblLabels[11];
    case Sequence: return w.txtSequence;
    case SequenceLabel: return w.lblLabels[22];
    case Comments: return w.txtComments;
    case CommentsLabel: return w.lblLabels[13];
    case FramePP: return w.FramePP;
    case FrameDisplay: return w.FrameDisplay;
    case FrameCat: return w.frameCat;
    case HeaderControlCount: break;
    }
    return nullptr;
}

// Shows and hides the header as the tab wants it; covered controls keep
// their state.
void applyHeader(FrmChorus &w, int tab)
{
    const HeaderLayout layout = headerFor(tab);
    for (int i = 0; i < HeaderControlCount; ++i) {
        QWidget *control = headerWidget(w, HeaderControl(i));
        if (!control)
            continue;
        if (layout.placement[i] == Placement::Shown)
            control->show();
        else if (layout.placement[i] == Placement::Hidden)
            control->hide();
    }
    if (!layout.label12.isEmpty())
        w.lblLabels[12]->setText(layout.label12);
    if (!layout.label10.isEmpty())
        w.lblLabels[10]->setText(layout.label10);
}

void applyToolTips(FrmChorus &w, int tab)
{
    const TabTexts texts = textsFor(tab);
    if (texts.addToolTip)
        w.cmdAdd->setToolTip(*texts.addToolTip);
    if (texts.editToolTip)
        w.cmdEdit->setToolTip(*texts.editToolTip);
}

void applyTexts(FrmChorus &w, int tab)
{
    w.popcopyToClipboard->setText(textsFor(tab).copyCaption);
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
    w.cmdUpdate->setEnabled(true);
    w.cmdCancel->setEnabled(true);
    w.mnuUpdate->setEnabled(true);
    w.mnuEdit->setEnabled(true);
    w.mnuCancel->setEnabled(true);
    w.cmdAdd->setEnabled(false);
    w.cmdEdit->setEnabled(false);
    w.mnuAdd->setEnabled(false);
}

void updateAndCancelAvailable(FrmChorus &w)
{
    w.cmdUpdate->setEnabled(true);
    w.cmdCancel->setEnabled(true);
    w.mnuUpdate->setEnabled(true);
    w.mnuCancel->setEnabled(true);
}

void songsStep(FrmChorus &w)
{
    applyTexts(w, Songs);
    w.chkOutline->setEnabled(true);

    if (hasCurrentRow(w)) {
        if (const auto liturgy = currentValue(w, QStringLiteral("Liturgy"))) {
            if (isTrue(*liturgy)) {
                // A liturgy entry has only one text: the panel stays at its end.
                w.VScroll1->setValue(kVersePanelBottom);
                w.VScroll1->setEnabled(false);
            } else {
                w.VScroll1->setEnabled(true);
            }
        }
    }

    if (w.bAdding) {
        updateAndCancelAvailable(w);
        w.cmdEdit->setEnabled(false);
        w.cmdAdd->setEnabled(false);
    } else {
        w.cmdAdd->setEnabled(true);
        w.cmdEdit->setEnabled(hasCurrentRow(w));
    }

    w.lstFonts->setEnabled(true);
    applyHeader(w, Songs);
}

void bibleStep(FrmChorus &w)
{
    applyTexts(w, Bible);
    w.lstFonts->setEnabled(true);

    if (!w.bAdding) {
        const bool loaded = gBibleLoaded;
        w.cmdEdit->setEnabled(loaded);
        w.cmdAdd->setEnabled(loaded);
        w.chkOutline->setEnabled(loaded);
        w.popcopyToClipboard->setEnabled(loaded);
        w.mnuEdit->setEnabled(loaded);
    }

    applyHeader(w, Bible);
    w.HelpContextID = kBibleHelpContext;

    if (w.bAdding || w.bEditing)
        editModeCommands(w);
}

void setSlideShowButtons(FrmChorus &w, bool showControls)
{
    for (QWidget *b : {static_cast<QWidget *>(w.cmdBlack), static_cast<QWidget *>(w.cmdDone),
                       static_cast<QWidget *>(w.cmdPause), static_cast<QWidget *>(w.cmdContinue),
                       static_cast<QWidget *>(w.UpDown1)})
        b->setEnabled(showControls);
    w.optManual->setEnabled(!showControls);
    w.optTimed->setEnabled(!showControls);
}

void powerPointStep(FrmChorus &w)
{
    const bool usable = !gNoPowerPoint;
    auto enableAddAndEdit = [&w] {
        w.cmdEdit->setEnabled(true);
        w.cmdAdd->setEnabled(true);
        w.mnuAdd->setEnabled(true);
        w.mnuEdit->setEnabled(true);
    };

    if (!usable) {
        w.lblnoPP->show();
        w.cmdAdd->setEnabled(false);
        w.cmdEdit->setEnabled(false);
        w.mnuAdd->setEnabled(false);
        w.mnuEdit->setEnabled(false);
    }

    applyToolTips(w, PowerPoint);
    w.lstFonts->setEnabled(false);

    // The running show is read once for the steps below; an unreadable
    // presentation has an empty folder.
    const bool showRuns = gPPShowRunning && usable;
    const QString folder = showRuns ? showFolder() : QString();
    const std::optional<QVariant> file = currentValue(w, QStringLiteral("powerpointfile"));
    // Whether the current entry is the running presentation; none when
    // that cannot be told (no current row, presentation unreadable).
    auto currentIsRunning = [&file]() -> std::optional<bool> {
        if (!file)
            return std::nullopt;
        try {
            return isRunningPresentation(*file);
        } catch (const PresentationGone &) {
            return std::nullopt;
        }
    };

    if (!file || file->isNull()) {
        w.txtFile->clear();
        w.cmdEdit->setEnabled(false);
    } else if (showRuns) {
        if (folder.isEmpty()) {
            enableAddAndEdit();
        } else if (const auto running = currentIsRunning()) {
            w.cmdEdit->setEnabled(!*running);
        }
    } else if (usable) {
        enableAddAndEdit();
    }

    if (showRuns) {
        if (folder.isEmpty()) {
            enableAddAndEdit();
        } else if (const auto running = currentIsRunning()) {
            w.cmdAdd->setEnabled(!*running);
            w.mnuAdd->setEnabled(!*running);
        }
    }

    applyHeader(w, PowerPoint);
    w.FramePP->repaint();

    if (showRuns) {
        if (folder.isEmpty()) {
            setSlideShowButtons(w, false);
        } else if (const auto running = currentIsRunning(); running && *running) {
            setSlideShowButtons(w, true);
        }
    } else {
        setSlideShowButtons(w, false);
    }

    if (w.bAdding || w.bEditing)
        editModeCommands(w);
}

// The first part of the Liturgy and Message - Alert tabs.
void commonStep(FrmChorus &w)
{
    w.lstFonts->setEnabled(false);
    const int font = w.lstMessageFonts->findText(w.txtMessage[0]->font().family(), Qt::MatchFixedString);
    if (font >= 0)
        w.lstMessageFonts->setCurrentIndex(font);

    applyHeader(w, MessageAlert);

    for (QWidget *c : {static_cast<QWidget *>(w.cmdEdit), static_cast<QWidget *>(w.cmdAdd),
                       static_cast<QWidget *>(w.cmdUpdate), static_cast<QWidget *>(w.cmdCancel)})
        c->setEnabled(false);
    for (QAction *a : {w.mnuEditSong, w.mnuAdd, w.mnuUpdate, w.mnuCancel})
        a->setEnabled(false);
}

void liturgyStep(FrmChorus &w)
{
    w.popcopyToClipboard->setText(textsFor(Liturgy).copyCaption);
    applyHeader(w, Liturgy);
    w.lstFonts->setEnabled(true);

    if (w.bAdding) {
        updateAndCancelAvailable(w);
    } else {
        w.cmdAdd->setEnabled(true);
        if (hasCurrentRow(w)) {
            if (const auto liturgy = currentValue(w, QStringLiteral("Liturgy"))) {
                // The cover hides another kind's Verse1, which the liturgy
                // box is bound to.
                const bool isLiturgy = isTrue(*liturgy);
                w.cmdEdit->setEnabled(isLiturgy);
                w.chkOutline->setEnabled(isLiturgy);
                w.txtLiturgyCover->setVisible(!isLiturgy);
            }
        }
    }

    applyToolTips(w, Liturgy);
}

// A control's own Enabled, whatever its parents'.
bool ownEnabled(const QWidget *w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

void MainWindowLive(FrmChorus &w, bool state)
{
    w.lblLive->setVisible(state);
    if (gSmallScreenShown)
        LiveLinks::setSmallScreenLive(state);
    if (w.isMinimized())
        w.setWindowTitle(w.lblLive->isHidden() ? kCaption : kLiveCaption);
    if (gPPShowRunning) {
        if (state)
            w.Timer5->start();
        else
            w.Timer5->stop();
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

    callLive(*this, false);
    repaint();
    SSTab1->setToolTip(QString());
    popcopyToClipboard->setEnabled(true);
    mnuEdit->setEnabled(true);

    switch (tab) {
    case Songs:
        songsStep(*this);
        break;
    case Bible:
        bibleStep(*this);
        break;
    case PowerPoint:
        powerPointStep(*this);
        break;
    case Liturgy:
    case MessageAlert:
        commonStep(*this);
        break;
    default:
        break;
    }
    if (tab == Liturgy)
        liturgyStep(*this);

    if (isVisible() && lblLive->isHidden() && gDualScreen)
        TDBGrid1->setFocus();

    const TabTexts texts = textsFor(tab);
    if (!texts.copyEnabled) {
        popcopyToClipboard->setText(texts.copyCaption);
        popcopyToClipboard->setEnabled(false);
    }

    if (tab == MessageAlert) {
        mnuEdit->setEnabled(false);
        QPlainTextEdit *notice = txtMessage[1];
        notice->setFocus();
        QTextCursor caret = notice->textCursor();
        caret.setPosition(qMin(kNoticeCaret, notice->document()->characterCount() - 1));
        notice->setTextCursor(caret);
        callLive(*this, false);
    } else if (bEditing) {
        editModeCommands(*this);
    }
}

void FrmChorus::SSTab1_GotFocus()
{
    if (selectedTabHook)
        selectedTabHook();
}

void FrmChorus::SSTab1_SetTabToolTip()
{
    const bool bibleTab = SSTab1->currentIndex() == Bible;
    if (bibleTab && ownEnabled(cmdEdit)) {
        SSTab1->setToolTip(QStringLiteral("Click Edit to make changes"));
        HelpContextID = kBibleHelpContext;
    } else if (bibleTab && ownEnabled(cmdAdd)) {
        SSTab1->setToolTip(QStringLiteral("Click Add to make a selection"));
    } else {
        SSTab1->setToolTip(QString());
    }
}
