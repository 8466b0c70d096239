#pragma once
// The running show of one presentation: which slide it stands on, whether
// it runs, is paused, black, white or done, and its steps. It shows the
// slides of its range that are not hidden, one after another; a position
// counts from 1 at the first of them. With slide timings a timed slide
// moves on by itself while the show runs; a slide without a timing waits
// for the operator. Looping, the step after the last slide goes back to
// the first; otherwise it ends the show.
#include "presentation/slidedeck.h"

#include <QObject>
#include <QTimer>
#include <QVector>

struct SlideShowSettings
{
    enum Advance { ManualAdvance = 1, UseSlideTimings = 2 };
    int showType = 1;         // speaker
    int advanceMode = ManualAdvance;
    int startingSlide = 1;
    int endingSlide = 0;      // 0: the last slide
    int rangeType = 1;        // 1 all slides, 2 the range
    bool loopUntilStopped = false;
};

class SlideShowView : public QObject
{
    Q_OBJECT
public:
    enum State { Running = 1, Paused = 2, BlackScreen = 3, WhiteScreen = 4, Done = 5 };

    SlideShowView(const SlideDeck &deck, const SlideShowSettings &settings, QObject *parent = nullptr);

    int state() const { return m_state; }
    void setState(int state);
    // The position in the shown slides (from 1), and its slide number.
    int currentShowPosition() const { return m_position; }
    int currentSlide() const;
    // The number of slides the show goes through.
    int slideCount() const { return int(m_slides.size()); }
    int firstSlide() const { return m_slides.isEmpty() ? 0 : m_slides.first(); }
    int lastSlide() const { return m_slides.isEmpty() ? 0 : m_slides.last(); }

    // The position of a slide in the show; 0 for a slide it does not show
    // (hidden, or outside the range).
    int positionOf(int slide) const { return int(m_slides.indexOf(slide)) + 1; }

    void next();
    void previous();
    // Goes to `position`; `restart` shows the slide from its start (its
    // timing counted afresh).
    void gotoSlide(int position, bool restart = true);
    // Ends the show.
    void exit();

    int pointerType = 0;

    // The timer that moves a timed slide on (tests call its slot).
    QTimer *advanceTimer() { return &m_advance; }
    void advanceTimeout();

signals:
    void changed();
    void ended();

private:
    void armTimer();
    SlideDeck m_deck;
    SlideShowSettings m_settings;
    QVector<int> m_slides;
    int m_position = 1;
    int m_state = Running;
    QTimer m_advance;
};
