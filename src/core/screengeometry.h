#pragma once
// The screens' geometry: whether the projection is on a second monitor,
// its size, the font scale that follows from it and the primary screen's
// size. Set at start-up and changed by the options dialog; every subsystem
// that places or sizes a window reads it, so it is kept in core. Sizes are
// in twips unless a name says pixels.

struct ScreenGeometry
{
    bool dualScreen = false;    // the projection is on a second monitor
    bool displayRes800 = false; // a dual-screen projection is 800 x 600 (else 1024 x 768)
    int displayW = 0;           // projection display size
    int displayH = 0;
    int screenW = 0;            // projection size used for layout
    int screenH = 0;
    float fontScale = 1.0f;     // 1.0 or 0.74; projection font sizes are divided by it
    short footerFontSize = 0;   // 10 or 12: copyright and music lines
    int primaryWidth = 0;       // primary screen (also the projection's left edge)
    int primaryHeight = 0;
    int secondMonitorTop = 0;   // top in pixels of the last monitor whose left edge is not 0
};

// The one geometry object.
ScreenGeometry &screenGeometry();
