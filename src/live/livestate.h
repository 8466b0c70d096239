#pragma once
// What the live control and the projector ports keep between their
// handlers: whether Display put the projection up, projector control and
// its ports, the keys' last commands and the projector command set. It
// outlives every window: the projection and the options dialog come and
// go, what these hold carries over.
#include <QtGlobal>

#include <array>

struct LiveState
{
    bool displayShown = false;     // the projection was shown by Display (or Done of a show)
    bool endShowOnDisplay = false; // a non-presentation entry was displayed: Display ends a show

    bool projectorControl = false; // projector control is on
    bool port2Enabled = false;     // commands also go to the second port
    bool forceF2 = false;          // Esc also sends the F2 on command
    bool portWasOpen = false;      // the port is to be opened again after reconfiguring
    bool commsAck = false;         // port 1 received bytes since the last command
    // F2..F4 took the on command last, by key number 2..4: port 1's (which
    // the key lamps show) and port 2's. Each port toggles on what it took.
    std::array<bool, 5> fKeyState{};
    std::array<bool, 5> fKeyState2{};
    // The second port could not take its last command (or could not be
    // opened): the main window says so in its status bar until a command
    // goes out again.
    bool port2Failed = false;

    // The projector command set: on and off commands of F2, F3 and F4.
    std::array<quint8, 16> f2OnBytes{};
    std::array<quint8, 16> f2OffBytes{};
    std::array<quint8, 16> f3OnBytes{};
    std::array<quint8, 16> f3OffBytes{};
    std::array<quint8, 16> f4OnBytes{};
    std::array<quint8, 16> f4OffBytes{};
};

// The one state object.
LiveState &liveState();
