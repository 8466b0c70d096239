#pragma once
// The options dialog's values that the rest of the program reads: the
// lists' font, the Bible start-up loads, the text outline, the blanking
// colour, the small monitor, mouse commands on the projection, how a
// presentation file is added, the slide thumbnails and the default plan.
// Colours are 0xBBGGRR.
#include <QString>
#include <QVector>

struct SettingsState
{
    QString generalFont;             // font of lists, grids and text boxes
    bool loadBible = false;          // load a Bible at start-up
    QString startBible;              // base name of the Bible start-up loads
    bool outlineOn = false;          // text drawn with an outline rather than a shadow
    int outlineColour1 = 0;          // the two outline colours
    int outlineColour2 = 0;
    short outlineDepth = 0;          // outline offset in twips
    int blankingColour = 0;          // video blanking colour
    bool showMonitor = false;        // Show Monitor (dual-screen only)
    bool mouseNav = false;           // mouse commands on the projection
    bool ppMove = false;             // move (not copy) a presentation file when adding it
    short previewSlides = 0;         // most slide thumbnails shown
    QVector<int> defaultPlanRefs{0}; // Refs of the default plan items from element 1
};

// The one state object.
SettingsState &settingsState();
