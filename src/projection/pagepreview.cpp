#include "projection/pagepreview.h"

#include "core/module1.h"
#include "platform/outlinedesign.h"
#include "platform/outlinehost.h"
#include "projection/outlinepagelabel.h"
#include "projection/pagefitter.h"
#include "projection/screen2paging.h"
#include "projection/screen2state.h"

#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// After the window has painted a page, the preview waits this long, so
// that the painted page reaches the screen before the preview takes the
// program's time.
constexpr int kAfterPaintMs = 30;
// The off-screen paint goes through a strip of this many rows at a time.
constexpr int kStripRows = 128;

} // namespace

KeptWalk::KeptWalk()
    : m_lineNo(gLineNo)
    , m_verseDone(gVerseDone)
    , m_size(gScreenFontSize)
    , m_noMoreLines(screen2State().bNoMoreLines)
{
}

KeptWalk::~KeptWalk()
{
    gLineNo = m_lineNo;
    gVerseDone = m_verseDone;
    gScreenFontSize = m_size;
    screen2State().bNoMoreLines = m_noMoreLines;
}

PagePreview::PagePreview(QWidget *window, OutlineControl *shown, const PageFitter &fitter)
    : QObject(window)
    , m_window(window)
    , m_shown(shown)
    , m_fitter(fitter)
    , m_label(std::make_unique<OutlinePageLabel>())
{
    m_control = makeHiddenControl(window, *m_label);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kAfterPaintMs);
    connect(m_timer, &QTimer::timeout, this, [this] { prepareNextPage(); });
    window->installEventFilter(this);
}

PagePreview::~PagePreview() = default;

OutlineControl *PagePreview::control() const
{
    return m_control.data();
}

void PagePreview::pagePlaced()
{
    m_due = true;
    m_timer->stop();
}

bool PagePreview::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints what has changed on an update request: the page
    // just placed is painted now, and the next one is made ready after it.
    if (watched == m_window && event->type() == QEvent::UpdateRequest && m_due)
        m_timer->start();
    return QObject::eventFilter(watched, event);
}

bool PagePreview::prepareNextPage()
{
    m_due = false;
    m_timer->stop();
    if (!m_control || !m_shown || !m_window || !m_window->isVisible() || !m_shown->isVisible()
        || m_shown->caption().isEmpty())
        return false;
    // A passage steps through the Bible, and the home page or a cleared
    // screen shows no text.
    if (gHomePageOn || gBibleOnScreen || gTextCleared || gSeqPos < 1 || gSeqPos > gSeqLen)
        return false;
    // The step forward as the walk takes it: the part's next page, or the
    // first page of the next step of the sequence.
    int pos = gSeqPos;
    int line = gLineNo;
    if (gVerseDone) {
        if (gSeqPos >= gSeqLen)
            return false; // the end step empties the text
        ++pos;
        line = 1;
    }
    fitPage(Paging::stepSlot(gSequence.mid(pos - 1, 1)), line);
    paintOffScreen(m_control);
    return true;
}

void PagePreview::fitPage(int slot, int line)
{
    OutlineControl *c = m_control;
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
        f->setSize(TextSize::applied(gScreenFontSize, gFontScale));
    }

    // The fitting moves the walk's line, part end and size: they are put
    // back as they were.
    const KeptWalk kept;
    PageFitter fitter(*m_label);
    fitter.lTextWidth = m_fitter.lTextWidth;
    fitter.bPageBreak = m_fitter.bPageBreak;
    fitter.bPageClosed = m_fitter.bPageClosed;
    fitter.sWidowPage = m_fitter.sWidowPage;
    fitter.lLastFitWidth = m_fitter.lLastFitWidth;
    gLineNo = line;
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
    QWidget *w = control ? control->widget() : nullptr;
    if (!w)
        return;
    const QSize size = w->size();
    if (size.isEmpty())
        return;
    // The library keeps the masks of what it paints: where the pixels go
    // does not matter, so a strip at a time takes little memory.
    const int rows = std::min(size.height(), kStripRows);
    QImage strip(size.width(), rows, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); y += rows)
        w->render(&strip, QPoint(), QRegion(0, y, size.width(), rows), QWidget::RenderFlags());
}
