#include "projection/pagepreview.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "platform/outlinedesign.h"
#include "platform/outlinehost.h"
#include "platform/serverroundtrip.h"
#include "platform/timingprobe.h"
#include "platform/windowsurface.h"
#include "projection/offscreenstrips.h"
#include "projection/outlinepagelabel.h"
#include "projection/pagefitter.h"
#include "projection/projectionstate.h"
#include "projection/screen2paging.h"
#include "projection/screen2state.h"

#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// After the window has painted a page and the X server has taken it, the
// preview waits this long, so that the window manager and the screen have
// it before the preview takes the program's time.
constexpr int kAfterPaintMs = 30;
// How often the server's answer is looked for, and how long at most: a
// server that does not answer leaves the page to the timer all the same.
constexpr int kServerPollMs = 2;
constexpr qint64 kServerWaitMs = 500;
// The work after a paint runs in slices from the event loop, each of them
// a fitting or strips of a paint for no longer than this, so that a key
// pressed meanwhile waits for one slice at most, not for both pages.
constexpr qint64 kSliceNs = 2'000'000;

} // namespace

KeptWalk::KeptWalk()
    : m_lineNo(projectionState().lineNo)
    , m_verseDone(projectionState().verseDone)
    , m_size(projectionState().screenFontSize)
    , m_noMoreLines(screen2State().bNoMoreLines)
{
}

KeptWalk::~KeptWalk()
{
    projectionState().lineNo = m_lineNo;
    projectionState().verseDone = m_verseDone;
    projectionState().screenFontSize = m_size;
    screen2State().bNoMoreLines = m_noMoreLines;
}

PagePreview::PagePreview(QWidget *window, OutlineControl *shown, const PageFitter &fitter,
                         std::function<Paging::StepBack()> stepBack)
    : QObject(window)
    , m_window(window)
    , m_shown(shown)
    , m_fitter(fitter)
    , m_stepBack(std::move(stepBack))
    , m_label(std::make_unique<OutlinePageLabel>())
    , m_beforeLabel(std::make_unique<OutlinePageLabel>())
{
    m_control = makeHiddenControl(window, *m_label);
    m_before = makeHiddenControl(window, *m_beforeLabel);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kAfterPaintMs);
    // The next page first (the step the operator takes most), then the page
    // before, each fitted in a slice of its own and painted a few strips a
    // slice: a key pressed meanwhile is taken between two slices, and a
    // step it makes ends the work (its own page's comes after its paint).
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_work = Work::NextFit;
        m_sliceTimer->start();
    });
    m_sliceTimer = new QTimer(this);
    m_sliceTimer->setSingleShot(true);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &PagePreview::slice);
    m_serverTimer = new QTimer(this);
    m_serverTimer->setInterval(kServerPollMs);
    connect(m_serverTimer, &QTimer::timeout, this, &PagePreview::lookForServer);
    window->installEventFilter(this);
}

PagePreview::~PagePreview() = default;

OutlineControl *PagePreview::control() const
{
    return m_control.data();
}

OutlineControl *PagePreview::beforeControl() const
{
    return m_before.data();
}

bool PagePreview::due() const
{
    return m_due;
}

void PagePreview::pagePlaced()
{
    m_due = true;
    stopWaiting();
    // A window shown for the first time paints on its native window's
    // expose.
    if (m_window && m_window->windowHandle())
        m_window->windowHandle()->installEventFilter(this);
}

void PagePreview::stopWaiting()
{
    m_timer->stop();
    m_sliceTimer->stop();
    m_work = Work::None;
    m_painting = nullptr;
    m_strip = QImage();
    m_slicesNs = 0;
    m_serverTimer->stop();
    m_roundTrip.reset();
}

bool PagePreview::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints what has changed on an update request, and all of
    // it on an expose, and sends it to the X server when its paint is
    // done: the page just placed goes out then, and the next one is made
    // ready once the server has taken it.
    const bool painting = (watched == m_window && event->type() == QEvent::UpdateRequest)
                          || (m_window && watched == m_window->windowHandle() && event->type() == QEvent::Expose);
    if (painting && m_due && !m_paintQueued && m_window->windowHandle() && m_window->windowHandle()->isExposed()) {
        m_paintQueued = true;
        QMetaObject::invokeMethod(this, &PagePreview::paintSent, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void PagePreview::paintSent()
{
    m_paintQueued = false;
    if (!m_due || m_roundTrip)
        return;
    m_roundTrip = std::make_unique<ServerRoundTrip>();
    m_waited.start();
    lookForServer();
    if (m_roundTrip)
        m_serverTimer->start();
}

void PagePreview::lookForServer()
{
    if (!m_roundTrip)
        return;
    const bool answered = m_roundTrip->answered();
    if (!answered && m_waited.elapsed() < kServerWaitMs)
        return;
    m_serverTimer->stop();
    m_roundTrip.reset();
    // The server has the page's pixels: the next step's paint need not ask.
    if (answered)
        WindowSurface::settlePaint(m_window);
    if (m_due)
        m_timer->start();
}

bool PagePreview::walkedPageShown() const
{
    if (!m_shown || !m_window || !m_window->isVisible() || !m_shown->isVisible() || m_shown->caption().isEmpty())
        return false;
    // A passage steps through the Bible, and the home page or a cleared
    // screen shows no text.
    return !(projectionState().homePageOn || projectionState().bibleOnScreen || projectionState().textCleared || projectionState().seqPos < 1 || projectionState().seqPos > projectionState().seqLen);
}

bool PagePreview::prepareNextPage()
{
    if (!fitNextPage())
        return false;
    paintOffScreen(m_control);
    TimingProbe::mark("next page: made ready");
    return true;
}

bool PagePreview::fitNextPage()
{
    m_due = false;
    stopWaiting();
    if (!m_control || !walkedPageShown())
        return false;
    // The step forward as the walk takes it: the part's next page, or the
    // first page of the next step of the sequence.
    int pos = projectionState().seqPos;
    int line = projectionState().lineNo;
    if (projectionState().verseDone) {
        if (projectionState().seqPos >= projectionState().seqLen)
            return false; // the end step empties the text
        ++pos;
        line = 1;
    }
    TimingProbe::mark("next page: fitting");
    fitPage(m_control, *m_label, Paging::stepSlot(projectionState().sequence.mid(pos - 1, 1)), line);
    TimingProbe::mark("next page: fitted");
    return true;
}

bool PagePreview::preparePageBefore()
{
    if (!fitPageBefore())
        return false;
    paintOffScreen(m_before);
    TimingProbe::mark("page before: made ready");
    return true;
}

bool PagePreview::fitPageBefore()
{
    if (!m_before || !m_stepBack || !walkedPageShown())
        return false;
    const Paging::StepBack back = m_stepBack();
    if (back.kind == Paging::StepBack::FirstPageAgain)
        return false; // the page on the screen, masks and all
    TimingProbe::mark("page before: fitting");
    fitPage(m_before, *m_beforeLabel, Paging::stepSlot(projectionState().sequence.mid(back.pos - 1, 1)), back.line);
    TimingProbe::mark("page before: fitted");
    return true;
}

void PagePreview::slice()
{
    QElapsedTimer spent;
    spent.start();
    switch (m_work) {
    case Work::NextFit:
        m_work = fitNextPage() ? Work::NextPaint : Work::BeforeFit;
        m_painting = m_control;
        m_paintRow = 0;
        m_strip = QImage();
        break;
    case Work::BeforeFit:
        m_work = !m_due && fitPageBefore() ? Work::BeforePaint : Work::None;
        m_painting = m_before;
        m_paintRow = 0;
        m_strip = QImage();
        break;
    case Work::NextPaint:
    case Work::BeforePaint:
        // Strips while the slice's time lasts.
        if (OffscreenStrips::paint(m_painting, m_paintRow, m_strip, spent, kSliceNs)) {
            TimingProbe::mark(m_work == Work::NextPaint ? "next page: made ready, us in its slices"
                                                        : "page before: made ready, us in its slices",
                              (m_slicesNs + spent.nsecsElapsed()) / 1000);
            m_work = m_work == Work::NextPaint ? Work::BeforeFit : Work::None;
        }
        break;
    case Work::None:
        break;
    }
    const Work done = m_work;
    if (m_work != Work::None)
        m_sliceTimer->start();
    else
        stopWaiting();
    // The time of a page's fitting and paint, for the marks.
    m_slicesNs = done == Work::NextPaint || done == Work::BeforePaint ? m_slicesNs + spent.nsecsElapsed() : 0;
}

void PagePreview::fitPage(OutlineControl *c, OutlinePageLabel &label, int slot, int line)
{
    c->setAlignment(m_shown->alignment());
    c->setForeColor(m_shown->foreColor());
    c->setBackColor(m_shown->backColor());
    c->setOffset(m_shown->offset());
    c->setOutLineShown(m_shown->outLineShown());
    c->setShadow(m_shown->shadow());
    if (const outline::FontRef f = c->font()) {
        f->setName(m_fontName);
        f->setBold(true);
        f->setItalic(false);
        f->setSize(TextSize::applied(projectionState().screenFontSize, screenGeometry().fontScale));
    }

    // The fitting moves the walk's line, part end and size: they are put
    // back as they were.
    const KeptWalk kept;
    PageFitter fitter(label);
    fitter.lTextWidth = m_fitter.lTextWidth;
    fitter.bPageBreak = m_fitter.bPageBreak;
    fitter.bPageClosed = m_fitter.bPageClosed;
    fitter.sWidowPage = m_fitter.sWidowPage;
    fitter.lLastFitWidth = m_fitter.lLastFitWidth;
    projectionState().lineNo = line;
    fitter.DoDisplay(slot);
}

OutlineControl *PagePreview::makeHiddenControl(QWidget *parent, OutlinePageLabel &label)
{
    OutlineControl *control = OutlineControl::load(OutlineDesigns::projectionText(), parent);
    if (control)
        control->setVisible(false);
    label.setControl(control);
    return control;
}

void PagePreview::paintOffScreen(OutlineControl *control)
{
    int row = 0;
    QImage strip;
    OffscreenStrips::paint(control, row, strip, QElapsedTimer(), -1);
}
