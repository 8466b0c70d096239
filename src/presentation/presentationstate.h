#pragma once
// The slide show's state shared by the PowerPoint tab, the live control,
// the projection and the pictures: whether the presentation program can be
// used and whether a show it started runs, held or timed.

struct PresentationState
{
    bool noPowerPoint = false; // the presentation program is unusable
    bool showRunning = false;  // a slide show started by the program runs
    bool showPaused = true;    // the operator holds the show
    bool timedSlides = false;  // the show advances by its slide timings
    bool noRestart = false;    // set at a show start on newer systems; never cleared
};

// The one state object.
PresentationState &presentationState();
