#include "projection/screen2.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "platform/forminstance.h"
#include "platform/numbertext.h"
#include "platform/outlinedesign.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "projection/frmmessage.h"
#include "projection/frmsmallscreen.h"
#include "projection/outlinepagelabel.h"
#include "projection/pagepreview.h"
#include "projection/picturebox.h"
#include "projection/projectioncolour.h"
#include "projection/projectionhost.h"
#include "projection/projectionstate.h"
#include "projection/screen2paging.h"
#include "settings/projectionsize.h"
#include "settings/settingsstate.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

using Paging::kNotice;

QLabel *hiddenLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height)
{
    auto *l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    Twips::place(l, left, top, width, height);
    l->hide();
    return l;
}

QFont arial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

// The category shown for the main window's current entry.
} // namespace

// ---------------------------------------------------------------------------

Screen2::Screen2()
    : QWidget(projectionHost() ? projectionHost()->window() : nullptr,
              Qt::Tool | Qt::FramelessWindowHint | (screenGeometry().dualScreen ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()))
    , bOutOfSeq(screen2State().bOutOfSeq)
    , bNoMoreLines(screen2State().bNoMoreLines)
    , bDontShowCopyright(screen2State().bDontShowCopyright)
    , bAllowNextPage(screen2State().bAllowNextPage)
    , sActualSequence(screen2State().sActualSequence)
    , lOriginalForeColour(screen2State().lOriginalForeColour)
    , lOriginalBackColour(screen2State().lOriginalBackColour)
    , m_pageLabel(std::make_unique<OutlinePageLabel>())
    , m_fitter(*m_pageLabel)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // No pointer is seen anywhere on the projection.
    setCursor(Qt::BlankCursor);
    // The window itself takes the keys: none of its controls takes focus.
    setFocusPolicy(Qt::StrongFocus);
    // Design place and size; placing the window over the projection
    // overrides them.
    setGeometry(Twips::toPixelsXRounded(2400), Twips::toPixelsYRounded(2235), Twips::toPixelsXRounded(11715),
                Twips::toPixelsYRounded(8400));
    buildControls();
    m_controlsAhead.made();
}

Screen2::~Screen2() = default;

void Screen2::deleteControls()
{
    // The controls and timers of the last load go (hidden and stopped
    // since the unload; nothing reaches them while the window is set
    // aside).
    for (QObject *child : children())
        if (!child->isWindowType())
            delete child;
    Image1 = nullptr;
    lblScreen = {};
    olBibleVerse = nullptr;
    lblTest = lblMusic = lblCantiva = lblCopyright = nullptr;
    lblSeq.clear();
    Timer1 = Timer2 = Timer3 = Timer4 = Timer5 = nullptr;
    m_preview = nullptr;
}

void Screen2::renewControlsAhead()
{
    m_controlsAhead.renew(FormInstance<Screen2>::peek() == this, [this] { remakeControls(); });
}

void Screen2::remakeControls()
{
    deleteControls();
    buildControls();
}

void Screen2::formReload()
{
    m_controlsAhead.takeOrRemake([this] { remakeControls(); });

    bTypingReference = false;
    sSavedReference.clear();
    bNextEntryPending = false;
    bMouseBusy = false;
    bTextClearedAtEnd = false;
    iPrevPageStart = 1;
    m_footerStepDue = false;
    m_fitter.lTextWidth = 0;
    m_fitter.bPageBreak = false;
    m_fitter.bPageClosed = false;
    m_fitter.sWidowPage.clear();
    m_fitter.lLastFitWidth = 0;

    // The window as a new one is: no colour of its own, no title, above
    // other windows on a projector of its own.
    setPalette(QPalette());
    setAutoFillBackground(false);
    // The window fills its colour itself (paintEvent), as Qt would.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString());
    // Moved between the projector and the operator's screen (a projector
    // unplugged or plugged in meanwhile), the window is made anew there.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != screenGeometry().dualScreen) {
        destroy();
        setWindowFlag(Qt::WindowStaysOnTopHint, screenGeometry().dualScreen);
    }
}

void Screen2::buildControls()
{
    Image1 = new PictureBox(this);
    Image1->setScaledContents(true);
    Image1->setCursor(Qt::BlankCursor);
    Twips::place(Image1, 0, 0, 4065, 2595);
    Image1->lower();

    lblScreen[0] = OutlineControl::load(OutlineDesigns::projectionText(), this);
    m_textFont = outline::FontRef();
    m_preview = new PagePreview(this, lblScreen[0], m_fitter, [this] { return stepBackFromPage(); });
    olBibleVerse = OutlineControl::load(OutlineDesigns::projectionBibleVerse(), this);

    lblTest = hiddenLabel(this, QStringLiteral("lblTest"), 720, 720, 465, 195);
    lblMusic = hiddenLabel(this, QStringLiteral(" "), 4020, 7980, 75, 330);
    lblMusic->setFont(arial(14.25));
    lblCantiva = hiddenLabel(this, QStringLiteral("Projection software:  \"Cantiva\"  "), 180, 3900, 4590, 360);
    lblCantiva->setFont(arial(15.75));
    lblCantiva->setCursor(Qt::BlankCursor);
    lblSeq.resize(2);
    lblSeq[1] = new TwipsLabel(this);
    {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(8.25);
        lblSeq[1]->setFont(f);
    }
    lblSeq[1]->placeTwips(-2000, 100, 200, 195);
    lblSeq[1]->setAutoSize(true);
    lblSeq[1]->hide();
    lblCopyright = hiddenLabel(this, QString(), 240, 7440, 15000, 360);
    lblCopyright->setWordWrap(true);
    lblCopyright->setFont(arial(15.75));
    lblCopyright->setCursor(Qt::BlankCursor);

    auto timer = [this](int ms) {
        auto *t = new QTimer(this);
        t->setInterval(ms);
        return t;
    };
    Timer1 = timer(1);
    Timer2 = timer(4000);
    Timer3 = timer(5000);
    Timer4 = timer(1000);
    Timer5 = timer(15000);

    if (lblScreen[0])
        connect(lblScreen[0], &OutlineControl::change, this, &Screen2::lblScreen_Change);
    // The handlers work on the main window; while it is being unloaded
    // they must not load a new one. A window already unloaded waits only
    // for its deletion: a tick still on its way runs nothing (the walk's
    // shared procedures would load a new projection window).
    auto onTick = [this](QTimer *t, void (Screen2::*handler)()) {
        connect(t, &QTimer::timeout, this, [this, handler] {
            if (isCurrent() && projectionHost())
                (this->*handler)();
        });
    };
    onTick(Timer1, &Screen2::Timer1_Timer);
    onTick(Timer2, &Screen2::Timer2_Timer);
    onTick(Timer5, &Screen2::Timer5_Timer);
    onTick(Timer3, &Screen2::Timer3_Timer);
    onTick(Timer4, &Screen2::Timer4_Timer);

    m_fitter.sizeApplied = [this](float points) {
        QFont f = lblTest->font();
        f.setPointSizeF(points);
        lblTest->setFont(f);
        lblTest->adjustSize();
    };
    m_fitter.fitTested = [] {
        // The size box follows the size while the main window is on the
        // entry shown and the entry is no notice.
        ProjectionHost *host = projectionHost();
        if (!host)
            return;
        try {
            if (host->hasCurrentRow() && projectionState().entryType.toUpper() != kNotice && host->currentRef() == projectionState().shownRef)
                host->setSizeBox(projectionState().screenFontSize);
        } catch (const jet::Error &) {
            logSkipped();
        }
    };
    m_fitter.partEnded = [this](int sequenceLength) { endOfPart(sequenceLength); };
    m_fitter.pagePlaced = [this] {
        m_preview->pagePlaced();
        if (settingsState().outlineOn)
            SwitchOutlineOn();
        // The small monitor shows the reference of a passage.
        ProjectionHost *host = projectionHost();
        if (projectionState().smallScreenShown && projectionState().bibleOnScreen && frmSmallScreenLoaded() && host) {
            const ProjectionHost::Passage passage = host->passage();
            TwipsLabel *bible = frmSmallScreen()->lblBible;
            bible->show();
            bible->setCaption(passage.text + QStringLiteral(" (") + passage.bibleName + QStringLiteral(")"));
            bible->setForeColour(screenTextColour());
        }
    };
    static_cast<OutlinePageLabel *>(m_pageLabel.get())->setControl(lblScreen[0]);
}

bool Screen2::isCurrent() const
{
    return FormInstance<Screen2>::peek() == this;
}

bool Screen2::event(QEvent *e)
{
    if (!isCurrent() || !projectionHost()) {
        // The main window is being unloaded and takes this window with it,
        // or Esc has unloaded this window: no handler may run (each would
        // load a new main window or a new projection window).
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            e->accept();
            return true;
        case QEvent::WindowActivate:
        case QEvent::FocusIn:
            return QWidget::event(e);
        default:
            break;
        }
    }
    if (e->type() == QEvent::Close && e->spontaneous())
        return closedByWindowManager(e);
    if (e->type() == QEvent::WindowActivate) {
        Form_Activate();
        // Raised as it became active: a notice on show goes back above it.
        keepNoticeAbove(this);
    }
    else if (e->type() == QEvent::FocusIn)
        Form_GotFocus();
    return QWidget::event(e);
}

int Screen2::backColor() const
{
    return ProjectionColour::windowColour(this);
}

void Screen2::setBackColor(int bgr)
{
    ProjectionColour::setWindowColour(this, bgr);
}

// ---- Activation and unload ---------------------------------------------

void Screen2::Form_Activate()
{
    Timer1->setInterval(Paging::autoPageIntervalMs());
    if (projectionState().entryType.toUpper() == kNotice)
        Paging::restartNoticePaging(Timer1);
    // A footer step still running for an entry shown before goes; the one
    // started by the last page of the entry on the screen stays due (an
    // entry of one page of one step reaches its last page before the
    // window becomes active).
    if (!(m_footerStepDue && Timer2->isActive())) {
        Timer2->stop();
        m_footerStepDue = false;
    }
    placeFooters();
    if (sActualSequence.size() == 1)
        projectionState().shownSince = QDateTime::currentDateTime();
}

void Screen2::placeFooters()
{
    // The footers' places keep their share of the projection at any size.
    const ProjectionSize::Scale size = ProjectionSize::current();
    const auto scaled = [&size](double twips) { return twips * size.layout; };
    const int textColour = lblScreen[0] ? int(lblScreen[0]->foreColor()) : 0;
    Twips::place(lblCantiva, scaled(180), screenGeometry().screenH - scaled(400), scaled(4590), scaled(360));
    ProjectionColour::setForeColour(lblCantiva, textColour);

    Twips::move(lblCopyright, scaled(240), screenGeometry().screenH - scaled(1250));
    lblCopyright->resize(Twips::toPixelsXRounded(screenGeometry().screenW - scaled(400)), lblCopyright->height());
    ProjectionColour::setForeColour(lblCopyright, textColour);
    QFont f = lblCopyright->font();
    f.setPointSizeF(screenGeometry().footerFontSize);
    lblCopyright->setFont(f);

    f = lblMusic->font();
    f.setPointSizeF(screenGeometry().footerFontSize);
    lblMusic->setFont(f);

    for (QLabel *l : {lblMusic, lblCopyright}) {
        QFont g = l->font();
        g.setFamily(settingsState().generalFont);
        g.setBold(false);
        l->setFont(g);
    }

    // The music line sizes itself to its text in its new font.
    lblMusic->adjustSize();
    Twips::move(lblMusic, Twips::fromPixelsX(lblMusic->x()), screenGeometry().screenH - scaled(400));
    ProjectionColour::setForeColour(lblMusic, textColour);

    if (olBibleVerse) {
        if (const outline::FontRef vf = olBibleVerse->font()) {
            vf->setSize(float(screenGeometry().fontScale == 1.0f ? 16 : scaled(18)));
            vf->setBold(true);
        }
        olBibleVerse->setWidth(scaled(8000));
    }
}

void Screen2::setFooterFontSizes()
{
    auto setPointSize = [](QLabel *l, double points) {
        QFont f = l->font();
        f.setPointSizeF(points);
        l->setFont(f);
    };
    setPointSize(lblCopyright, screenGeometry().footerFontSize);
    setPointSize(lblMusic, screenGeometry().footerFontSize);
    setPointSize(lblCantiva, screenGeometry().footerFontSize + ProjectionSize::scaled(2));
}

void Screen2::focusInEvent(QFocusEvent *) {}

void Screen2::focusOutEvent(QFocusEvent *) {}

void Screen2::Form_GotFocus()
{
    // Only a projection on its own screen is live; the main window's HOME
    // PAGE label follows the home page.
    ProjectionHost *host = projectionHost();
    if (screenGeometry().dualScreen && host) {
        host->setLive(true);
        host->showHomePageMark(projectionState().homePageOn);
    }
}

void Screen2::Form_Unload()
{
    // The window waits for its deletion from here on: none of its timers
    // may tick again.
    for (QTimer *t : {Timer1, Timer2, Timer3, Timer4, Timer5})
        t->stop();
}

// ---- Page fitting ---------------------------------------------------------

bool Screen2::DisplayOK(QString &sText)
{
    return m_fitter.DisplayOK(sText);
}

void Screen2::DoDisplay(int iVerse)
{
    m_fitter.DoDisplay(iVerse);
}

void Screen2::lblScreen_Change()
{
    if (!lblScreen[0])
        return;
    // The control keeps one font object for its life (the program never
    // gives it another): its size is read there.
    if (!m_textFont)
        m_textFont = lblScreen[0]->font();
    if (!m_textFont)
        return;
    // The size goes through its text form, read back with a full stop as
    // the only decimal separator.
    const double points = NumberText::leadingNumber(QString::number(double(m_textFont->size())));
    if (points <= 0)
        return;
    QFont lf = lblTest->font();
    if (lf.pointSizeF() == points)
        return; // the five labels' Change events of one caption
    lf.setPointSizeF(points);
    lblTest->setFont(lf);
    lblTest->adjustSize();
}

void Screen2::endOfPart(int sequenceLength)
{
    ProjectionHost *host = projectionHost();
    if (!host)
        return;
    if (projectionState().seqPos == projectionState().seqLen && !bOutOfSeq) {
        if (!bDontShowCopyright) {
            Timer2->stop();
            Timer2->start();
            m_footerStepDue = true;
            if (!host->entry().title.startsWith(QLatin1Char('#')) && projectionState().sequence.size() > 4) {
                if (lblScreen[0])
                    ProjectionColour::setForeColour(lblCantiva, int(lblScreen[0]->foreColor()));
                lblCantiva->show();
            }
        }
        if (host->category().toUpper() == kNotice) {
            lblCantiva->hide();
            bDontShowCopyright = true;
        }
    } else if (projectionState().seqPos == projectionState().seqLen && bOutOfSeq && !lblMusic->isVisible()) {
        // The letter of the part shown out of sequence turns red on grey.
        auto mark = [](TwipsLabel *l) {
            if (!l)
                return;
            l->setOpaque(true);
            l->setForeColour(SequenceLetters::kLastPageColour);
        };
        const int n = sequenceLength;
        mark(SequenceLetters::at(lblSeq, n + 1));
        if (sActualSequence.size() == 1 && projectionState().seqPos == 1)
            mark(SequenceLetters::at(lblSeq, projectionState().seqPos));
        if (LiveLinks::smallMonitorInUse() && frmSmallScreenLoaded())
            mark(SequenceLetters::at(frmSmallScreen()->lblSeq, n + 1));
    }
}

// ---- Outline ----------------------------------------------------------------

void Screen2::GetBackColour()
{
    if (lblScreen[0]) {
        const int c = int(lblScreen[0]->foreColor());
        lblScreen[0]->setBackColor(outline::OleColor(ProjectionColour::outlineColourFor(c)));
        lblScreen[0]->setOffset(settingsState().outlineDepth);
    }
    if (olBibleVerse)
        olBibleVerse->setOffset(30);
}

void Screen2::SwitchOutlineOn()
{
    if (lblScreen[0])
        lblScreen[0]->setOutLineShown(true);
}

