#pragma once
// The settings the main window keeps for itself and writes back when the
// program ends: the favourites-only search choice, the notice and the
// window's place. A part that the load never read (a start-up that failed
// before it) is not written, so the window's design values never replace
// what is stored.
#include <QString>

#include <optional>

namespace ShutdownSettings {

struct Notice
{
    QString text;
    int backColour = 0;
    int foreColour = 0;
    QString font;
    double fontSize = 0;
    double delay = 0;
    bool positionBottom = true;
};

struct Values
{
    std::optional<bool> songbookSearch;
    std::optional<Notice> notice;
    // The main window's left and top edges in twips.
    std::optional<int> left;
    std::optional<int> top;
};

// Writes what `values` holds, in the order the program always wrote it.
void write(const Values &values);

} // namespace ShutdownSettings
