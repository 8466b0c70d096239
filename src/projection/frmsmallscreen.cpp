#include "projection/frmsmallscreen.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "platform/forminstance.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "platform/operatormonitor.h"
#include "platform/timingprobe.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/windowmanager.h"
#include "platform/windowsurface.h"
#include "presentation/presentationstate.h"
#include "projection/projectionhost.h"
#include "projection/projectionpicture.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2state.h"
#include "projection/smallscreencopy.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <limits>

namespace {

const QString kSection = QStringLiteral("Small Screen");

QFont sansSerif(double points, bool bold = false)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

TwipsLabel *twipsLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height)
{
    auto *l = new TwipsLabel(parent);
    l->placeTwips(left, top, width, height);
    l->setCaption(caption);
    return l;
}

// A label of the bottom strip: boxed, centred, on a colour of its own.
void indicator(TwipsLabel *l, int backColour)
{
    l->setBordered(true);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setBackColour(backColour);
    l->setOpaque(true);
}

int buttonFaceColour()
{
    const QColor c = QApplication::palette().color(QPalette::Button);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

Qt::Alignment alignmentOf(int outlineAlignment)
{
    switch (outlineAlignment) {
    case 1: return Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop;
    case 2: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop;
    }
}

void live(bool state)
{
    if (ProjectionHost *m = projectionHost())
        m->setLive(state);
}

// Where Small Screen\Top and Left put the window on the operator's
// monitor; text that is no number reads as its leading number, or 0.
QPoint placeFromSettings()
{
    const double top = SettingsStore::readNumber(kSection, QStringLiteral("Top"), 0);
    const double left = SettingsStore::readNumber(kSection, QStringLiteral("left"), 0);
    return OperatorMonitor::toDesktop(QPoint(Twips::toPixelsXRounded(left), Twips::toPixelsYRounded(top)));
}

// The native window made before the first Display, the place and size it
// was made at and the place its settings gave it, until that Display shows
// it.
struct MadeAhead
{
    QPointer<FrmSmallScreen> window;
    QRect at;
    QPoint place;
};

MadeAhead &madeAhead()
{
    static MadeAhead made;
    return made;
}

} // namespace

FrmSmallScreen::FrmSmallScreen()
    : QWidget(projectionHost() ? projectionHost()->window() : nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Display Screen"));
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFont(sansSerif(8.25));
    // The window takes the focus itself (none of its controls can), and
    // passes it on to the projection.
    setFocusPolicy(Qt::StrongFocus);
    // Design place; the load handler places it where it was left. The
    // client area ends with the strip under the picture.
    setGeometry(Twips::toPixelsXRounded(4335), Twips::toPixelsYRounded(2190), Twips::toPixelsXRounded(3810),
                Twips::toPixelsYRounded(3600));
    setFixedSize(size());
    setAutoFillBackground(true);
    buildControls();
    m_controlsAhead.made();
}

FrmSmallScreen::~FrmSmallScreen() = default;

void FrmSmallScreen::deleteControls()
{
    // The controls and the timer of the last load go (hidden and stopped
    // since the unload; nothing reaches them while the window is set
    // aside); the window manager's keeper of the window's buttons stays.
    const QObjectList controls = children();
    for (QObject *child : controls)
        if (child->isWidgetType() || child == Timer1)
            delete child;
    lblBible = lblBlack = lblHome = lblSmall = lblActive = lblBlank = lblSlide = nullptr;
    Image1 = nullptr;
    lblSeq.clear();
    Timer1 = nullptr;
}

void FrmSmallScreen::renewControlsAhead()
{
    m_controlsAhead.renew(FormInstance<FrmSmallScreen>::peek() == this, [this] { remakeControls(); });
}

void FrmSmallScreen::remakeControls()
{
    deleteControls();
    buildControls();
}

void FrmSmallScreen::formReload()
{
    m_controlsAhead.takeOrRemake([this] { remakeControls(); });
    MoveTime = 0;

    // The window's own colour as a new one has it.
    setPalette(QPalette());
    setAutoFillBackground(true);
}

void FrmSmallScreen::buildControls()
{
    // Created from the back of the drawing order to the front.
    lblSlide = twipsLabel(this, QString(), 0, 2940, 3795, 255);
    lblSlide->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont slideFont(QStringLiteral("Arial"));
    slideFont.setPointSizeF(9.75);
    slideFont.setBold(true);
    lblSlide->setFont(slideFont);
    lblSlide->hide();

    // The labels' own default background is the button face, whatever the
    // window's colour.
    const int buttonFace = buttonFaceColour();
    lblBlank = twipsLabel(this, QString(), 0, 2835, 3810, 765);
    lblBlank->setBackColour(buttonFace);
    lblBlank->setOpaque(true);

    lblActive = twipsLabel(this, QStringLiteral("LIVE"), 0, 3240, 3795, 255);
    indicator(lblActive, 0x00FFFF);
    lblActive->setFont(sansSerif(8.25, true));

    lblSeq.resize(2);
    lblSeq[1] = twipsLabel(this, QStringLiteral("1"), 60, 2940, 90, 195);
    lblSeq[1]->setAutoSize(true);
    lblSeq[1]->setBackColour(buttonFace);
    lblSeq[1]->hide();

    Image1 = new QLabel(this);
    Image1->setScaledContents(true);
    Image1->setGeometry(QRect(QPoint(0, 0), smallScreenPictureSize()));
    Image1->installEventFilter(this);

    lblSmall = twipsLabel(this, QString(), 900, 780, 1275, 510);
    lblSmall->setWordWrap(true);
    lblSmall->installEventFilter(this);

    lblHome = twipsLabel(this, QStringLiteral("HOME PAGE"), 0, 2940, 3795, 255);
    indicator(lblHome, 0xFFFF00);
    lblHome->hide();

    lblBlack = twipsLabel(this, QString(), 30, 0, 3780, 2835);
    lblBlack->setBackColour(0x000000);
    lblBlack->setOpaque(true);
    lblBlack->hide();

    lblBible = twipsLabel(this, QStringLiteral("lblBible"), 60, 2520, 495, 255);
    lblBible->setAutoSize(true);
    lblBible->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(900);
}

bool FrmSmallScreen::event(QEvent *e)
{
    // A window already unloaded waits only for its deletion: events still
    // queued for it run no handlers.
    if (FormInstance<FrmSmallScreen>::peek() != this)
        return QWidget::event(e);
    switch (e->type()) {
    case QEvent::WindowActivate:
        Form_Activate();
        break;
    case QEvent::WindowDeactivate:
        Form_Deactivate();
        break;
    case QEvent::FocusIn:
        Form_GotFocus();
        break;
    case QEvent::Close:
        // The window has no control box: a close asked for by the window
        // manager (a close button it draws anyway, Alt+F4) is refused, so
        // the copy stays with the projection. Unloading hides and deletes
        // it without a close.
        e->ignore();
        return true;
    default:
        break;
    }
    return QWidget::event(e);
}

bool FrmSmallScreen::eventFilter(QObject *watched, QEvent *e)
{
    if (FormInstance<FrmSmallScreen>::peek() != this)
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (watched == Image1)
            Image1_Click();
        else if (watched == lblSmall)
            lblSmall_Click();
    } else if (e->type() == QEvent::MouseMove && watched == Image1) {
        Image1_MouseMove();
    }
    return QWidget::eventFilter(watched, e);
}

int FrmSmallScreen::backColor() const
{
    const QColor c = palette().color(QPalette::Window);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void FrmSmallScreen::setBackColor(int bgr)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    setPalette(p);
}

// ---- Load, activation, focus, unload -----------------------------------------

void FrmSmallScreen::Form_Load()
{
    // The native window made ahead there stays as made: a platform that
    // gives a window not shown yet a frame of its own takes even a move to
    // the same place as a new place, and the show would make it again.
    const QPoint place = placeFromSettings();
    if (!(madeAhead().window == this && internalWinId() && pos() == place))
        move(place);
    projectionState().smallScreenShown = true;
}

void FrmSmallScreen::Form_Activate()
{
    if (presentationState().showRunning) {
        step([this] { UnloadLabelSequence(); });
        LiveLinks::ppFocus();
        step([] { live(true); });
    } else {
        step([] { live(true); });
    }
    step([] { focusProjection(); });
    projectionState().smallScreenShown = true;
}

void FrmSmallScreen::Form_GotFocus()
{
    step([] { focusProjection(); });
    step([] { live(true); });
    if (presentationState().showRunning)
        LiveLinks::ppFocus();
}

void FrmSmallScreen::Form_QueryUnload()
{
    const QPoint onMonitor = OperatorMonitor::fromDesktop(pos());
    SaveSetting(kSection, QStringLiteral("Top"), QString::number(Twips::fromPixelsY(onMonitor.y())));
    SaveSetting(kSection, QStringLiteral("Left"), QString::number(Twips::fromPixelsX(onMonitor.x())));
    projectionState().smallScreenShown = false;
}

void FrmSmallScreen::Image1_Click()
{
    step([] { focusProjection(); });
    step([] { live(true); });
    LiveLinks::ppFocus();
}

void FrmSmallScreen::lblSmall_Click()
{
    step([] { focusProjection(); });
    step([] { live(true); });
}

// ---- The copy of the page -------------------------------------------------------

void FrmSmallScreen::copyProjectedPage()
{
    if (!screen2Loaded())
        return;
    Screen2 *w = screen2();
    OutlineControl *page = w->lblScreen[0];

    QString text = page ? page->caption() : QString();
    if (projectionState().textCleared)
        text.clear();
    lblSmall->hide();

    const double s = SmallScreenCopy::scale(Twips::fromPixelsX(w->width()));

    step([&] {
        QFont f = lblSmall->font();
        f.setItalic(false);
        f.setBold(true);
        if (const ProjectionHost *m = projectionHost())
            f.setFamily(m->entry().fontName);
        const double points = SmallScreenCopy::fontSize(projectionState().screenFontSize, s, screenGeometry().fontScale);
        if (points > 0)
            f.setPointSizeF(points);
        lblSmall->setFont(f);
    });

    if (page) {
        const SmallScreenCopy::Box box =
            SmallScreenCopy::copyBox({page->left(), page->top(), page->width(), page->height()}, s);
        lblSmall->placeTwips(box.left, box.top, box.width, box.height);
        lblSmall->setAlignment(alignmentOf(page->alignment()));
        lblSmall->setForeColour(int(page->foreColor()));
    }

    setBackColor(w->backColor());
    copyPicture(w->Image1);

    lblSmall->setCaption(text);
    lblSmall->show();

    const bool bibleTab = projectionHost() && projectionHost()->tab() == 1;
    if (!bibleTab && !projectionState().bibleOnScreen)
        lblBible->hide();
}

void FrmSmallScreen::copyPicture(const QLabel *projectionPicture)
{
    // The picture shows here as it shows on the projection: a black
    // screen or a slide show's end hid it here.
    Image1->setPixmap(ProjectionPicture::forBox(projectionPicture->pixmap(), Image1->size()));
    Image1->setVisible(!projectionPicture->isHidden() && !Image1->pixmap().isNull());
}

// ---- The sequence letters -------------------------------------------------------

void FrmSmallScreen::UnloadLabelSequence()
{
    SequenceLetters::unloadFrom2(lblSeq);
    if (TwipsLabel *first = SequenceLetters::at(lblSeq, 1))
        first->hide();
}

void FrmSmallScreen::LoadLabelsForSeq()
{
    using namespace SequenceLetters;
    if (LiveLinks::smallMonitorInUse()) {
        const int n = int(projectionState().sequence.size());
        TwipsLabel *first = at(lblSeq, 1);
        if (first) {
            first->setCaption(caption(projectionState().sequence, 1));
            first->setForeColour(0);
            first->setTopTwips(2920);
            first->setLeftTwips(100);
            first->setBordered(false);
            first->setOpaque(false);
        }
        for (int i = count(lblSeq) + 1; i <= n + 1; ++i) {
            TwipsLabel *l = load(lblSeq, i);
            TwipsLabel *before = at(lblSeq, i - 1);
            if (!l)
                continue;
            l->setLeftTwips(leftAfter(before, 60));
            l->raise();
            if (i == n + 1) {
                l->hide();
                l->setLeftTwips(leftAfter(at(lblSeq, n), 200));
            } else {
                l->setCaption(caption(projectionState().sequence, i));
                l->show();
            }
            l->setBackColour(kBackColour);
        }
        if (first) {
            setLook(first, Look::Current, 0);
            first->show();
        }
    }
    if (screen2State().bNoMoreLines)
        setLook(at(lblSeq, projectionState().seqPos), Look::LastPage, 0);
}

void FrmSmallScreen::UpdateLabelSeq()
{
    using namespace SequenceLetters;
    Screen2State &st = screen2State();
    if (st.bOutOfSeq)
        return;
    if (projectionState().seqPos > 1)
        setLook(at(lblSeq, projectionState().seqPos - 1), Look::Plain, 0);
    setLook(at(lblSeq, projectionState().seqPos), Look::Current, 0);
    if (TwipsLabel *extra = at(lblSeq, projectionState().seqLen + 1))
        extra->hide();
    if (st.bNoMoreLines) {
        for (int i = 1; i <= projectionState().seqLen; ++i) {
            if (TwipsLabel *l = at(lblSeq, i)) {
                setLook(l, Look::Plain, 0);
                l->show();
            }
        }
        setLook(at(lblSeq, projectionState().seqPos), Look::LastPage, 0);
        st.bNoMoreLines = false;
    }
}

// ---------------------------------------------------------------------------

FrmSmallScreen *frmSmallScreen()
{
    return FormInstance<FrmSmallScreen>::get();
}

bool frmSmallScreenLoaded()
{
    return FormInstance<FrmSmallScreen>::loaded();
}

void unloadFrmSmallScreen()
{
    FormInstance<FrmSmallScreen>::unload();
}

QSize smallScreenPictureSize()
{
    return QSize(Twips::toPixelsXRounded(SmallScreenCopy::kPictureWidth),
                 Twips::toPixelsYRounded(SmallScreenCopy::kPictureHeight));
}

void PrepareSmallScreenWindow(QWidget *owner)
{
    if (!LiveLinks::smallMonitorInUse())
        return;
    FrmSmallScreen *w = FormInstance<FrmSmallScreen>::makeAside();
    if (!w)
        return;
    if (owner && w->parentWidget() != owner)
        w->setParent(owner, w->windowFlags());
    // The controls of the last Display go now, not at the next.
    w->renewControlsAhead();
    const QPoint place = placeFromSettings();
    if (w->internalWinId()) {
        // Shown before: it keeps its native window and pixels from then.
        // Made ahead where its settings no longer put it (changed, or the
        // screens changed since): made again at its place now, not at
        // Display.
        const MadeAhead &made = madeAhead();
        if (made.window != w || w->isVisible() || made.place == place)
            return;
        w->dropNativeWindow();
    }
    // Made where its load places it, never mapped until Display: the
    // window manager maps it there, as it maps one made at its first show.
    w->move(place);
    w->winId();
    WindowSurface::makeReadyAhead(w);
    // A few dozen pages: written at once (see WindowSurface::writePages).
    WindowSurface::writePages(w, 0, std::numeric_limits<qint64>::max());
    madeAhead() = MadeAhead{w, w->geometry(), place};
    TimingProbe::mark("small screen's native window made ahead");
}

bool smallScreenMadeAhead()
{
    const MadeAhead &made = madeAhead();
    return made.window && made.window->internalWinId() && !made.window->isVisible()
           && made.place == placeFromSettings();
}

void smallScreenShowing(FrmSmallScreen *w)
{
    MadeAhead &made = madeAhead();
    if (!made.window)
        return;
    if (made.window == w && w->internalWinId() && !w->isVisible() && w->geometry() != made.at) {
        const QPoint place = w->pos();
        w->dropNativeWindow();
        // Moved again without a native window, the place is its frame's,
        // as for a window made at its first show.
        w->move(place);
    }
    made = MadeAhead{};
}
