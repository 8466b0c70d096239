#pragma once
// The page the next forward step will show, made ready while the operator
// reads the page on the screen.
//
// Large text is laid from glyph masks that the OutLine library keeps for
// the whole program; a page whose masks are kept is laid in a fraction of
// the time it takes to fill its outlines. Once a page has been placed and
// painted, and the X server has taken the window's pixels (the first
// showing of a window takes the server longest), the preview works out the next forward step's page on a control
// of its own that is never shown (the same fitting on the same text,
// region, font and colours) and paints it off the screen, so that the
// library keeps that page's masks. The step itself is then laid from them.
//
// Then, on a second control, it works out the page a step back would show
// and paints it off the screen too: the masks of the page before are kept
// next to those of the next page, ahead of the masks of the page on the
// screen (which the library may let go first). A step back to the part
// before, or to the page before, is laid from them as a step forward is.
//
// The work runs in slices from the event loop (a fitting, or a few strips
// of a paint off the screen): a key pressed meanwhile waits for one slice
// at most. A step it makes lays its page from what is made ready so far
// (the rest filled then), and the work starts over for the new page.
//
// Nothing of the walk, the window or the control on the screen changes: the
// walk's state is put back after the fitting, and a page worked out wrongly
// (or not at all) costs only the time spent on it. A step meanwhile puts
// off what is not made yet until its own page has been painted.
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Paging {
struct StepBack;
}

class OutlineControl;
class OutlinePageLabel;
class PageFitter;
class QTimer;
class QWidget;
class ServerRoundTrip;

// The walk's line, part end and size as they stand when it is made, put
// back when it goes: fitting a page off the screen moves them.
class KeptWalk
{
public:
    KeptWalk();
    ~KeptWalk();
    KeptWalk(const KeptWalk &) = delete;
    KeptWalk &operator=(const KeptWalk &) = delete;

private:
    int m_lineNo;
    bool m_verseDone;
    short m_size;
    bool m_noMoreLines;
};

class PagePreview final : public QObject
{
    Q_OBJECT
public:
    // `window` is the projection window, `shown` its page of text and
    // `fitter` the window's page fitting; `stepBack` tells where a step
    // back from the page shown goes. The preview's own controls are hidden
    // children of the window.
    PagePreview(QWidget *window, OutlineControl *shown, const PageFitter &fitter,
                std::function<Paging::StepBack()> stepBack);
    ~PagePreview() override;

    // The font name the page on the screen is shown in (the entry's font).
    void setFontName(const QString &name) { m_fontName = name; }

    // A page has been placed: once the window has painted it and the X
    // server has taken the pixels, the next one is made ready.
    void pagePlaced();
    // A page was placed and its next page is not made ready yet.
    bool due() const;

    // Works out the next forward step's page and paints it off the screen
    // now. False when the walk has no next page here (the end of the
    // entry, a passage, the home page) or there is no control.
    bool prepareNextPage();

    // Works out the page a step back would show and paints it off the
    // screen now. False when that is the page on the screen itself (the
    // first page of the first step), there is no page of text, or no
    // control.
    bool preparePageBefore();

    // The work after a page's paint, done a slice at a time: what its next
    // slice does.
    enum class Work { None, NextFit, NextPaint, BeforeFit, BeforePaint };
    Work work() const { return m_work; }

    // The preview's own controls (for tests): the next page and the page
    // before, as worked out last.
    OutlineControl *control() const;
    OutlineControl *beforeControl() const;

    // A control of the projection's text design made under `parent` and
    // never shown, on which `label` fits pages to be painted off the
    // screen; null when the library could not create one.
    static OutlineControl *makeHiddenControl(QWidget *parent, OutlinePageLabel &label);

    // Paints `control` (never shown) off the screen, so that the library
    // keeps the masks of its text.
    static void paintOffScreen(OutlineControl *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A page of the entry's text is on the screen, walked through by the
    // sequence (no passage, home page or cleared screen).
    bool walkedPageShown() const;
    // The next page and the page before fitted on their controls, not
    // painted; false as for prepareNextPage and preparePageBefore.
    bool fitNextPage();
    bool fitPageBefore();
    // One slice of the work after a paint: a fitting, or strips of a
    // paint for about kSliceNs; the next slice from the event loop's next
    // turn.
    void slice();
    // The page of slot `slot` from line `line` on `control` (through
    // `label`), fitted as the window's fitting would fit it now.
    void fitPage(OutlineControl *control, OutlinePageLabel &label, int slot, int line);
    // The window's paint has gone to the X server (from the event loop's
    // turn after the paint): the server is asked to answer after it.
    void paintSent();
    // Looks for the server's answer; once it came (or the wait is over)
    // the next page is made ready after kAfterPaintMs.
    void lookForServer();
    // No next page is waited for any more.
    void stopWaiting();

    QPointer<QWidget> m_window;
    QPointer<OutlineControl> m_shown;
    const PageFitter &m_fitter;
    std::function<Paging::StepBack()> m_stepBack;
    QPointer<OutlineControl> m_control;
    std::unique_ptr<OutlinePageLabel> m_label;
    QPointer<OutlineControl> m_before; // the page a step back shows
    std::unique_ptr<OutlinePageLabel> m_beforeLabel;
    QTimer *m_timer = nullptr;
    // The work after a paint, slice by slice: what comes next, and the
    // control being painted from row m_paintRow on.
    Work m_work = Work::None;
    QPointer<OutlineControl> m_painting;
    int m_paintRow = 0;
    qint64 m_slicesNs = 0; // spent on the page being made ready so far
    QImage m_strip;        // painted into by the slices, while there is work
    QTimer *m_sliceTimer = nullptr;
    QTimer *m_serverTimer = nullptr; // looks for the server's answer
    std::unique_ptr<ServerRoundTrip> m_roundTrip;
    QElapsedTimer m_waited; // since the server was asked
    bool m_due = false; // a page was placed and its next page is not ready
    bool m_paintQueued = false; // paintSent is on its way
    QString m_fontName;
};
