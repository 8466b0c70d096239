#pragma once
// The first page of the entry the main window's list rests on, made ready
// before Display.
//
// Display lays the entry's first page from the glyph masks the OutLine
// library keeps for the whole program; a page nobody has seen yet has its
// outlines filled first, which at a projector's text size takes longer
// than a frame. So once the list has rested on a row for a moment (never
// while a search is typed or waits to run, nor while an entry is added or
// edited), the preview fits that entry's first page as Display will fit
// it - the same lines, view region, font, size, colours and outline - on
// a control of its own that is never shown, and paints it off the screen:
// the library keeps its masks, and Display lays them. The entry's
// background picture is read at the projection's size into the pictures
// kept, as Display reads it. Before the first Display the projection
// window itself is made then (without its native window), hidden and set
// aside as Esc leaves it.
//
// Nothing the projection shows or walks changes: the walk's line, size and
// part end, the table of lines, the view shown and its region are put back
// after the fitting. A page worked out wrongly (the entry changed before
// Display) costs only the time spent on it.
#include <QObject>
#include <QPointer>

#include <memory>

class FrmChorus;
class OutlineControl;
class OutlinePageLabel;
class QTimer;

class DisplayPreview final : public QObject
{
    Q_OBJECT
public:
    // How long the list rests on a row before its first page is made ready.
    static constexpr int kRestMs = 250;

    // The preview of `owner`'s list; its control is a hidden child of the
    // window.
    explicit DisplayPreview(FrmChorus *owner);
    ~DisplayPreview() override;

    // The list moved or the search text changed: the page is made ready
    // once the list rests.
    void listMoved();

    // Works out the current entry's first page and paints it off the
    // screen now. False when Display would show no page of text from the
    // list here (no current row, the presentations' tab, a presentation, a
    // Bible passage) or there is no control.
    bool prepareFirstPage();

    // The preview's own control (for tests): it shows the page worked out
    // last.
    OutlineControl *control() const;
    // Runs while the list is to rest before the page is made ready.
    bool pending() const;

private:
    // No search is typed or waits, no entry is added or edited, no long
    // work runs and the window is shown.
    bool listRests() const;

    QPointer<FrmChorus> m_owner;
    QPointer<OutlineControl> m_control;
    std::unique_ptr<OutlinePageLabel> m_label;
    QTimer *m_timer = nullptr;
};
