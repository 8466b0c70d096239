#pragma once
// Whether the controls of a window set aside (unloaded, kept for the next
// load) were made ahead as a new window has them, so that the load takes
// them as they are instead of making them then. They hold only what they
// were made from: the screen's twips per pixel, which place and size them,
// and the system's colours; made for other ones, they are made again.
#include "platform/twips.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <optional>

class ControlsAhead
{
public:
    // The controls are new, made now.
    void made() { m_madeFor = now(); }
    // The load begins: true when the controls made ahead can be taken as
    // they are. From now on they are the loaded window's.
    bool take()
    {
        const bool fresh = m_madeFor.has_value() && *m_madeFor == now();
        m_madeFor.reset();
        return fresh;
    }
    // Whether controls made ahead wait for the next load.
    bool waiting() const { return m_madeFor.has_value(); }

    // The window is set aside (not `loaded`): its controls are made anew
    // with `remake` now, unless made ahead ones wait already.
    template <class Remake>
    void renew(bool loaded, Remake &&remake)
    {
        if (loaded || waiting())
            return;
        remake();
        made();
    }
    // The window is loaded again: the controls made ahead are taken, or made
    // anew with `remake` when there are none to take.
    template <class Remake>
    void takeOrRemake(Remake &&remake)
    {
        if (!take())
            remake();
    }

private:
    struct MadeFor
    {
        double twipsX = 0;
        double twipsY = 0;
        QRgb buttonFace = 0;
        QRgb buttonText = 0;
        QRgb windowText = 0;
        bool operator==(const MadeFor &) const = default;
    };

    static MadeFor now()
    {
        const QPalette p = QApplication::palette();
        return {Twips::perPixelX(), Twips::perPixelY(), p.color(QPalette::Button).rgb(),
                p.color(QPalette::ButtonText).rgb(), p.color(QPalette::WindowText).rgb()};
    }

    std::optional<MadeFor> m_madeFor;
};
