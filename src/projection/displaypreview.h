#pragma once
// The first page of the entry the main window's list rests on, made ready
// before Display.
//
// Display lays the entry's first page from the glyph masks the OutLine
// library keeps for the whole program; a page nobody has seen yet has its
// outlines filled first, which at a projector's text size takes longer
// than a frame. So once the list has rested on a row for a moment (never
// while a search is typed or waits to run, nor while an entry is added or
// edited, nor while the projection shows that very entry), the preview
// fits that entry's first page as Display will fit it - the same lines,
// view region, font, size, colours and outline - on a control of its own
// that is never shown, and paints it off the screen: the library keeps its
// masks, and Display lays them. The page a Down on that first page shows
// (the first page's part going on, or the next step's first page) is made
// ready the same way, last, on a second control: a Down typed during
// Display, or right after it, is laid from kept masks too, not filled
// while the operator waits. The entry's background picture is read at
// the projection's size on a worker thread into the pictures kept, as
// Display reads it, and so is the small monitor's copy of it where that
// monitor is in use. Before the first Display the projection window itself
// is made then, hidden and set aside as Esc leaves it, with its native
// window and pixels at the projection's place (never mapped until
// Display), and so is the small monitor's where it is in use. The fonts
// that window draws its footers and sequence letters in are opened then,
// and their letters rendered (FontsAhead).
//
// The operator comes first: the work runs in short steps from the event
// loop (the fitting, then the paint a strip or a few at a time, then the
// window, then its fonts, then its pixels written a few pages at a time,
// then the small monitor's window), and a key or a mouse button pressed
// meanwhile puts off the rest until the program rests again; a move of the
// list starts it over for the new row.
//
// Nothing the projection shows or walks changes: the walk's line, size and
// part end, the table of lines, the view shown and its region are put back
// within the fitting's own step. A page worked out wrongly (the entry
// changed before Display) or not painted whole costs only the time spent
// on it.
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <memory>

class OutlineControl;
class OutlinePageLabel;
class ProjectionHost;
class QTimer;
class QWidget;

class DisplayPreview final : public QObject
{
    Q_OBJECT
public:
    // How long the list rests on a row before its first page is made ready.
    static constexpr int kRestMs = 250;
    // After a letter typed into the search box (a quick find moves the
    // list at each), longer: a word's next letter usually comes within
    // it, and a preparation under way would hold that letter up.
    static constexpr int kTypedRestMs = 450;

    // The preview of the list of the main window `host` shows; its control
    // is a hidden child of that window. The main window calls listMoved()
    // at each move of its list and each key typed into its search box.
    explicit DisplayPreview(ProjectionHost &host);
    ~DisplayPreview() override;

    // The list moved: the page is made ready once the list rests.
    void listMoved();
    // The search box's text changed to `text`: the same, and while the box
    // holds text the list rests only once the typing has (kTypedRestMs).
    void searchEdited(const QString &text);
    // The projection went (Esc): the list's row is made ready again from
    // the next turn of the event loop, with no rest (the list has not
    // moved). The masks of its first page may have given way to those of
    // the pages shown since, within the library's budget.
    void projectionGone();

    // Works out the current entry's first page and paints it off the
    // screen now, whole. False when Display would show no page of text
    // from the list here (no current row, the presentations' tab, a
    // presentation, a Bible passage) or there is no control.
    bool prepareFirstPage();

    // The preview's own control (for tests): it shows the page worked out
    // last.
    OutlineControl *control() const;
    // Its control for the page a step forward from that one shows (for
    // tests); empty when the entry has no such page.
    OutlineControl *nextControl() const;
    // Until the page is made ready: while the list is to rest, and while
    // the steps of the preparation run.
    bool pending() const;
    // The steps of a preparation run: the page is fitted, and its paint
    // (or the window) is still to come.
    bool preparing() const;

signals:
    // A preparation has begun: the page is fitted on the preview's
    // control, and the rest follows in steps from the event loop.
    void begun();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // No search is typed or waits, no entry is added or edited, no long
    // work runs, the window is shown and the projection does not show the
    // list's current entry.
    bool listRests() const;
    // The first step: starts reading the background picture and fits the
    // page on the preview's control. False when there is no page.
    // With `withNext`, the page a step forward from it shows too.
    bool fitFirstPage(bool withNext = false);
    // Fits the page a step forward from the first page shows on the second
    // control (from within fitFirstPage, the first page's walk standing);
    // false when there is none.
    bool fitNextPage(const class PageFitter &first, const QString &sequence);
    // Paints the next rows of `control`'s page off the screen, from row
    // `nextRow` on; true once it is painted whole.
    bool paintSome(OutlineControl *control, int &nextRow, bool whole);
    // The preparation's first step, once the list rests.
    void begin();
    // Runs the preparation's next step.
    void step();
    // Ends the steps of a preparation under way, done or not.
    void endSteps();

    ProjectionHost &m_host;
    QPointer<QWidget> m_owner;
    QPointer<OutlineControl> m_control;
    std::unique_ptr<OutlinePageLabel> m_label;
    QTimer *m_timer = nullptr;
    QTimer *m_stepTimer = nullptr;
    QPointer<OutlineControl> m_next; // the page a step forward shows
    std::unique_ptr<OutlinePageLabel> m_nextLabel;
    bool m_nextFitted = false;
    enum class Stage { None, Paint, Window, Fonts, Pixels, SmallScreen, NextPage, FirstAgain } m_stage = Stage::None;
    float m_textPoints = 0; // the size the page's text was fitted at first
    int m_nextFont = 0;      // the window's next font to make ready
    int m_nextRow = 0;        // the first row of the page not painted yet
    int m_nextPageRow = 0;    // the same for the page a step forward
    qsizetype m_nextByte = 0; // the window's pixels not written yet
    QImage m_strip;    // where the paint goes, while it goes on
    QElapsedTimer m_typed; // since the last letter typed into the search box
};
