#include "projection/displaypreview.h"

#include "bible/biblestate.h"
#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "live/livelinks.h"
#include "pictures/viewregions.h"
#include "platform/datacontrol.h"
#include "platform/forminstance.h"
#include "platform/longwork.h"
#include "platform/numbertext.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "platform/timingprobe.h"
#include "platform/twips.h"
#include "projection/fontsahead.h"
#include "projection/offscreenstrips.h"
#include "projection/frmsmallscreen.h"
#include "projection/outlinepagelabel.h"
#include "projection/pagefitter.h"
#include "projection/pagelines.h"
#include "projection/pagepreview.h"
#include "projection/projectionhost.h"
#include "projection/projectioncolour.h"
#include "projection/projectionpicture.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "projection/screen2paging.h"
#include "projection/textregion.h"
#include "settings/settingsstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

// A step paints strips off the screen for no longer than this (one at
// least): a strip that would end past it waits for the next step, so that
// a key waits no longer than that for the program.
constexpr qint64 kFirstPageStepNs = 3'000'000;

// What fitting another entry's page changes besides the walk: the table of
// lines, the view shown and the regions (Display keeps its view's region
// inside the projection). Put back when it goes.
class KeptEntry
{
public:
    KeptEntry()
        : m_table(PageLines::savedTable())
        , m_view(projectionState().shownView)
        , m_left(viewRegions().left)
        , m_top(viewRegions().top)
        , m_width(viewRegions().width)
        , m_height(viewRegions().height)
    {
    }
    ~KeptEntry()
    {
        PageLines::restoreTable(std::move(m_table));
        projectionState().shownView = m_view;
        viewRegions().left = m_left;
        viewRegions().top = m_top;
        viewRegions().width = m_width;
        viewRegions().height = m_height;
    }
    KeptEntry(const KeptEntry &) = delete;
    KeptEntry &operator=(const KeptEntry &) = delete;

private:
    PageLines::Table m_table;
    int m_view;
    QVector<int> m_left, m_top, m_width, m_height;
};

} // namespace

DisplayPreview::DisplayPreview(ProjectionHost &host)
    : QObject(host.window())
    , m_host(host)
    , m_owner(host.window())
    , m_label(std::make_unique<OutlinePageLabel>())
    , m_nextLabel(std::make_unique<OutlinePageLabel>())
{
    m_control = PagePreview::makeHiddenControl(host.window(), *m_label);
    m_next = PagePreview::makeHiddenControl(host.window(), *m_nextLabel);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kRestMs);
    connect(m_timer, &QTimer::timeout, this, &DisplayPreview::begin);
    m_stepTimer = new QTimer(this);
    m_stepTimer->setSingleShot(true);
    m_stepTimer->setInterval(0);
    connect(m_stepTimer, &QTimer::timeout, this, &DisplayPreview::step);
}

DisplayPreview::~DisplayPreview() = default;

OutlineControl *DisplayPreview::control() const
{
    return m_control.data();
}

OutlineControl *DisplayPreview::nextControl() const
{
    return m_nextFitted ? m_next.data() : nullptr;
}

bool DisplayPreview::pending() const
{
    return m_timer->isActive() || preparing();
}

bool DisplayPreview::preparing() const
{
    return m_stage != Stage::None;
}

void DisplayPreview::listMoved()
{
    endSteps();
    int rest = kRestMs;
    if (m_typed.isValid())
        rest = std::max<qint64>(kRestMs, kTypedRestMs - m_typed.elapsed());
    m_timer->start(rest);
}

void DisplayPreview::searchEdited(const QString &text)
{
    if (text.isEmpty())
        m_typed.invalidate();
    else
        m_typed.start();
    listMoved();
}

void DisplayPreview::projectionGone()
{
    endSteps();
    m_timer->stop();
    QTimer::singleShot(0, this, [this] {
        // A move of the list meanwhile waits for its rest.
        if (!m_timer->isActive() && !preparing())
            begin();
    });
}

void DisplayPreview::begin()
{
    if (!listRests())
        return;
    TimingProbe::mark("preview: fitting");
    const bool fitted = fitFirstPage();
    TimingProbe::mark("preview: fitted");
    if (fitted) {
        m_stage = Stage::Paint;
    } else {
        // No page of text, but the first Display shows in a window made
        // beforehand all the same.
        m_stage = Stage::Window;
    }
    // A key or a mouse button pressed before the last step puts the rest
    // off.
    QCoreApplication::instance()->installEventFilter(this);
    m_stepTimer->start();
    if (m_stage == Stage::Paint)
        emit begun();
}

void DisplayPreview::endSteps()
{
    if (m_stage == Stage::None)
        return;
    m_stage = Stage::None;
    m_stepTimer->stop();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DisplayPreview::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // The operator's input goes first: the rest of the preparation
        // waits until the program rests again. (A page fitted already
        // is fitted again then: the entry may have changed meanwhile.)
        if (preparing()) {
            endSteps();
            m_timer->start();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DisplayPreview::step()
{
    TimingProbe::mark("preview: step", int(m_stage));
    struct Done { ~Done() { TimingProbe::mark("preview: step done"); } } done;
    switch (m_stage) {
    case Stage::None:
        return;
    case Stage::Paint:
        if (paintSome(m_control, m_nextRow, false))
            m_stage = Stage::Window;
        m_stepTimer->start();
        return;
    case Stage::Window:
        // The first Display shows in a window made beforehand, as every
        // later one does.
        if (m_owner)
            PrepareProjectionWindow(m_owner);
        m_stage = Stage::Fonts;
        m_nextFont = 0;
        m_stepTimer->start();
        return;
    case Stage::Fonts:
        // The fonts the window made ahead draws its footers and letters
        // in, one a step.
        if (m_owner && projectionMadeAhead()) {
            const ProjectionHost::Entry e = m_host.entry();
            if (!FontsAhead::prepare(FormInstance<Screen2>::makeAside(), m_textPoints,
                                     e.copyright + e.musicKey + e.music,
                                     m_nextFont)) {
                m_stepTimer->start();
                return;
            }
        }
        m_stage = Stage::Pixels;
        m_nextByte = 0;
        m_stepTimer->start();
        return;
    case Stage::Pixels:
        if (WriteProjectionPixels(m_nextByte, kFirstPageStepNs))
            m_stage = Stage::SmallScreen;
        m_stepTimer->start();
        return;
    case Stage::SmallScreen:
        // And the small monitor's, where Display shows it too; then the
        // projection's window goes above it, as its show would put it.
        if (m_owner)
            PrepareSmallScreenWindow(m_owner);
        RaiseProjectionMadeAhead();
        if (m_stage != Stage::SmallScreen)
            return; // a key meanwhile put the rest off
        // Last, the page a Down on the first page shows: fitted after the
        // first page (fitted again the same) and painted in steps.
        if (!fitFirstPage(true) || !m_nextFitted) {
            endSteps();
            return;
        }
        m_stage = Stage::NextPage;
        m_stepTimer->start();
        return;
    case Stage::NextPage:
        if (paintSome(m_next, m_nextPageRow, false)) {
            // Then the first page once more, so that its masks are the
            // ones used last: where the two pages take more than the
            // library keeps, the second page's go first, and Display still
            // lays its page from kept masks. Fitted again before: painted
            // right after the second page's fitting, the first page did
            // not come out as Display lays it.
            if (!fitFirstPage()) {
                endSteps();
                return;
            }
            m_stage = Stage::FirstAgain;
        }
        m_stepTimer->start();
        return;
    case Stage::FirstAgain:
        if (paintSome(m_control, m_nextRow, false))
            endSteps();
        else
            m_stepTimer->start();
        return;
    }
}

bool DisplayPreview::listRests() const
{
    if (!(m_owner && !appState().formLoading && !appState().starting && !LongWork::running() && m_host.atRest()))
        return false;
    // The entry on the projection now needs no preparing: Display lays
    // its page from what its showing left.
    if (projectionState().shownRef != 0 && screen2Loaded() && screen2()->isVisible()) {
        try {
            if (m_host.hasCurrentRow() && m_host.currentRef() == projectionState().shownRef)
                return false;
        } catch (const jet::Error &) {
            // A row that cannot be read is not the one shown.
        }
    }
    return true;
}

bool DisplayPreview::prepareFirstPage()
{
    m_timer->stop();
    endSteps();
    if (!fitFirstPage(true))
        return false;
    if (m_nextFitted)
        paintSome(m_next, m_nextPageRow, true);
    fitFirstPage();
    paintSome(m_control, m_nextRow, true);
    return true;
}

bool DisplayPreview::paintSome(OutlineControl *control, int &nextRow, bool whole)
{
    QElapsedTimer spent;
    spent.start();
    return OffscreenStrips::paint(control, nextRow, m_strip, spent, whole ? -1 : kFirstPageStepNs);
}

bool DisplayPreview::fitFirstPage(bool withNext)
{
    m_nextRow = 0;
    if (withNext) {
        m_nextPageRow = 0;
        m_nextFitted = false;
    }
    m_textPoints = 0;
    if (!m_owner || !m_control)
        return false;
    const ProjectionHost &m = m_host;
    // The presentations' tab and a presentation entry start a slide show.
    if (m.tab() == 2)
        return false;
    try {
        if (!m.hasCurrentRow() || !m.currentPresentationFile().isEmpty())
            return false;
    } catch (const jet::Error &) {
        return false;
    }
    // A passage steps through the Bible.
    const ProjectionHost::Passage passage = m.passage();
    const QString &ref = passage.ref;
    const bool hasRef = !ref.isEmpty() && ref != QLatin1String("0");
    if (passage.versePos != 0 || (bibleState().loaded && hasRef))
        return false;
    const ProjectionHost::Entry e = m.entry();

    // The background picture, read as Display reads it, on a worker
    // thread (nothing is read when it is kept); and the small monitor's
    // copy of it, where Display shows one.
    if (!projectionState().videoBackground) {
        const QSize size(Twips::toPixelsXRounded(screenGeometry().screenW), Twips::toPixelsYRounded(screenGeometry().screenH));
        const QSize box = LiveLinks::smallMonitorInUse() ? smallScreenPictureSize() : QSize();
        ProjectionPicture::readAhead(ProjectionPicture::pathFor(ProgramFolder(), e.pictureFile), size,
                                     box);
    }

    const KeptWalk walk;
    const KeptEntry entry;

    // The look Display gives the page: the entry's view and its region...
    OutlineControl *c = m_control;
    projectionState().shownView = NumberText::leadingWholeNumber(e.view, -1);
    c->setAlignment(TextRegions::alignmentFor(TextRegions::shownRegion(projectionState().shownView).justify));
    TextRegions::clampView(TextRegions::regionView(projectionState().shownView));
    // ...its size (a size box below 2 shows 40)...
    if (e.fontSize)
        projectionState().screenFontSize = *e.fontSize;
    if (projectionState().screenFontSize < 2)
        projectionState().screenFontSize = 40;
    // ...its font...
    if (const outline::FontRef f = c->font()) {
        f->setName(e.lookFontFamily);
        f->setItalic(false);
        f->setBold(true);
    }
    projectionState().screenFontSize = TextSize::arialBlackUp(m_label->fontName(), projectionState().screenFontSize);
    m_textPoints = TextSize::applied(projectionState().screenFontSize, screenGeometry().fontScale);
    m_label->setFontSize(m_textPoints);
    // ...and its colours and outline.
    const int foreColour = e.textColour;
    c->setForeColor(outline::OleColor(foreColour));
    c->setBackColor(outline::OleColor(ProjectionColour::outlineColourFor(foreColour)));
    c->setOffset(settingsState().outlineDepth);
    c->setOutLineShown(e.outline);

    // The entry's parts and the first page of its first step.
    PageLines::fillTable(m.parts());
    const QString sequence = PageLines::sequenceToPlay(e.sequence);

    // The projection shown keeps its fitting's state into the next
    // Display; one loaded again starts without.
    PageFitter fitter(*m_label);
    if (screen2Loaded()) {
        const PageFitter &shown = screen2()->pageFitter();
        fitter.lTextWidth = shown.lTextWidth;
        fitter.bPageBreak = shown.bPageBreak;
        fitter.bPageClosed = shown.bPageClosed;
        fitter.sWidowPage = shown.sWidowPage;
        fitter.lLastFitWidth = shown.lLastFitWidth;
    }
    projectionState().lineNo = 1;
    projectionState().verseDone = false;
    fitter.DoDisplay(Paging::stepSlot(sequence.left(1)));
    if (withNext)
        m_nextFitted = fitNextPage(fitter, sequence);
    return true;
}

bool DisplayPreview::fitNextPage(const PageFitter &first, const QString &sequence)
{
    if (!m_next || sequence.isEmpty())
        return false;
    // The step forward as the walk takes it from the first page: the
    // part's next page, or the first page of the sequence's next step.
    int pos = 1;
    int line = projectionState().lineNo;
    if (projectionState().verseDone) {
        if (sequence.size() <= 1)
            return false; // the end step empties the text
        pos = 2;
        line = 1;
    }
    OutlineControl *c = m_next;
    c->setAlignment(m_control->alignment());
    c->setForeColor(m_control->foreColor());
    c->setBackColor(m_control->backColor());
    c->setOffset(m_control->offset());
    c->setOutLineShown(m_control->outLineShown());
    c->setShadow(m_control->shadow());
    if (const outline::FontRef f = c->font()) {
        f->setName(m_label->fontName());
        f->setBold(true);
        f->setItalic(false);
    }
    m_nextLabel->setFontSize(TextSize::applied(projectionState().screenFontSize, screenGeometry().fontScale));
    PageFitter fitter(*m_nextLabel);
    fitter.lTextWidth = first.lTextWidth;
    fitter.bPageBreak = first.bPageBreak;
    fitter.bPageClosed = first.bPageClosed;
    fitter.sWidowPage = first.sWidowPage;
    fitter.lLastFitWidth = first.lLastFitWidth;
    projectionState().lineNo = line;
    fitter.DoDisplay(Paging::stepSlot(sequence.mid(pos - 1, 1)));
    return true;
}
