// The X server seen from outside, for the on-screen benchmark: keys and
// clicks through XTest, changes through Damage on the root window (every
// drawing on the screen, as raw rectangles), pixels read back.
#pragma once
#include <QString>
#include <QtGlobal>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace onscreen {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    bool meets(int ox, int oy, int ow, int oh) const
    {
        return ox < x + w && x < ox + ow && oy < y + h && y < oy + oh;
    }
};

// The X server seen from outside: keys through XTest, changes through
// Damage on the root window (every drawing on the screen, as raw
// rectangles).
class XProbe
{
public:
    bool open()
    {
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy)
            return false;
        int error = 0, major = 0, minor = 0, base = 0;
        if (!XDamageQueryExtension(m_dpy, &m_damageEvent, &error))
            return false;
        if (!XTestQueryExtension(m_dpy, &base, &error, &major, &minor))
            return false;
        m_damage = XDamageCreate(m_dpy, DefaultRootWindow(m_dpy), XDamageReportRawRectangles);
        XSync(m_dpy, False);
        return true;
    }
    ~XProbe()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }

    void key(KeySym sym, bool shift = false)
    {
        const KeyCode code = XKeysymToKeycode(m_dpy, sym);
        const KeyCode shiftCode = XKeysymToKeycode(m_dpy, XK_Shift_L);
        if (shift)
            XTestFakeKeyEvent(m_dpy, shiftCode, True, 0);
        XTestFakeKeyEvent(m_dpy, code, True, 0);
        XTestFakeKeyEvent(m_dpy, code, False, 0);
        if (shift)
            XTestFakeKeyEvent(m_dpy, shiftCode, False, 0);
        XFlush(m_dpy);
    }
    // A left click at (x, y) of the screen.
    void click(int x, int y)
    {
        XTestFakeMotionEvent(m_dpy, -1, x, y, 0);
        XTestFakeButtonEvent(m_dpy, 1, True, 0);
        XTestFakeButtonEvent(m_dpy, 1, False, 0);
        XFlush(m_dpy);
    }
    // The inside of the largest window named `name` that lies on the
    // operator's monitor (left of x = 1280), in screen coordinates; empty
    // when there is none.
    Rect windowOnOperator(const char *name)
    {
        Rect best;
        std::vector<Window> todo{DefaultRootWindow(m_dpy)};
        while (!todo.empty()) {
            const Window w = todo.back();
            todo.pop_back();
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(m_dpy, w, &root, &parent, &children, &count)) {
                todo.insert(todo.end(), children, children + count);
                if (children)
                    XFree(children);
            }
            char *found = nullptr;
            if (!XFetchName(m_dpy, w, &found) || !found)
                continue;
            const bool named = std::strcmp(found, name) == 0;
            XFree(found);
            XWindowAttributes a;
            if (!named || !XGetWindowAttributes(m_dpy, w, &a) || a.map_state != IsViewable)
                continue;
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(m_dpy, w, DefaultRootWindow(m_dpy), 0, 0, &x, &y, &child);
            if (x < 1280 && a.width * a.height > best.w * best.h)
                best = Rect{x, y, a.width, a.height};
        }
        return best;
    }
    // Types lower-case letters one by one, `gapMs` apart; the time the last
    // key was sent. What the keys before the last changed is let go.
    Clock::time_point type(const QString &text, int gapMs)
    {
        Clock::time_point last = Clock::now();
        for (int i = 0; i < text.size(); ++i) {
            if (i > 0) {
                usleep(useconds_t(gapMs) * 1000);
                drain();
            }
            key(XStringToKeysym(text.mid(i, 1).toLatin1().constData()));
            last = Clock::now();
        }
        return last;
    }
    void drain()
    {
        XSync(m_dpy, False);
        while (XPending(m_dpy)) {
            XEvent e;
            XNextEvent(m_dpy, &e);
        }
    }

    // Waits until no change meeting `area` (and at least minW x minH: a
    // caret's blink is smaller) came for `quietMs`; the ms from `since` to
    // the last such change, or -1 when none came within `firstMs`. Gives up
    // waiting for the quiet after 20 s.
    double settle(const Rect &area, Clock::time_point since, int quietMs, int firstMs, int minW = 1, int minH = 1)
    {
        bool seen = false;
        Clock::time_point last = since;
        const Clock::time_point end = since + std::chrono::milliseconds(std::max(firstMs, 20000));
        for (;;) {
            const Clock::time_point deadline = std::min(end, seen ? last + std::chrono::milliseconds(quietMs)
                                                                  : since + std::chrono::milliseconds(firstMs));
            const Clock::time_point now = Clock::now();
            if (!XPending(m_dpy)) {
                if (now >= deadline)
                    break;
                pollfd p{ConnectionNumber(m_dpy), POLLIN, 0};
                const int wait = int(std::max<double>(1.0, msBetween(now, deadline)));
                poll(&p, 1, wait);
                if (!XPending(m_dpy))
                    continue;
            }
            while (XPending(m_dpy)) {
                XEvent e;
                XNextEvent(m_dpy, &e);
                if (const XDamageNotifyEvent *d = damageMeeting(e, area, minW, minH)) {
                    seen = true;
                    last = Clock::now();
                    if (m_everyChange)
                        std::fprintf(stderr, "  +%.1f ms: %dx%d at %d,%d\n", msBetween(since, last), d->area.width,
                                     d->area.height, d->area.x, d->area.y);
                }
            }
        }
        return seen ? msBetween(since, last) : -1;
    }
    // Waits for the first change meeting `area` and at least minW x minH;
    // the ms from `since` to it, or -1 when none came within `firstMs`.
    double firstChange(const Rect &area, Clock::time_point since, int firstMs, int minW, int minH)
    {
        const Clock::time_point deadline = since + std::chrono::milliseconds(firstMs);
        for (;;) {
            while (XPending(m_dpy)) {
                XEvent e;
                XNextEvent(m_dpy, &e);
                if (damageMeeting(e, area, minW, minH))
                    return msBetween(since, Clock::now());
            }
            const Clock::time_point now = Clock::now();
            if (now >= deadline)
                return -1;
            pollfd p{ConnectionNumber(m_dpy), POLLIN, 0};
            poll(&p, 1, int(std::max<double>(1.0, msBetween(now, deadline))));
        }
    }
    // What the server shows in `area` of the screen, the pixels of each row
    // in turn; empty when it could not be read.
    std::vector<quint32> pixels(const Rect &area)
    {
        std::vector<quint32> out;
        XImage *image = XGetImage(m_dpy, DefaultRootWindow(m_dpy), area.x, area.y, unsigned(area.w), unsigned(area.h),
                                  AllPlanes, ZPixmap);
        if (!image)
            return out;
        out.resize(size_t(area.w) * size_t(area.h));
        for (int y = 0; y < area.h; ++y) {
            quint32 *line = out.data() + size_t(y) * size_t(area.w);
            if (image->bits_per_pixel == 32) {
                std::memcpy(line, image->data + size_t(y) * size_t(image->bytes_per_line), size_t(area.w) * 4);
                for (int x = 0; x < area.w; ++x)
                    line[x] &= 0xFFFFFF;
            } else {
                for (int x = 0; x < area.w; ++x)
                    line[x] = quint32(XGetPixel(image, x, y) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return out;
    }
    // The name of the window that has the keyboard (or of the nearest
    // window above it that has one), and its id.
    QString focusName()
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_dpy, &focus, &revert);
        QString id = QStringLiteral("0x%1").arg(quint64(focus), 0, 16);
        if (focus == None || focus == PointerRoot)
            return focus == None ? QStringLiteral("none") : QStringLiteral("pointer root");
        for (Window w = focus; w != 0;) {
            char *name = nullptr;
            if (XFetchName(m_dpy, w, &name) && name) {
                const QString found = QString::fromLocal8Bit(name);
                XFree(name);
                return QStringLiteral("\"%1\" (%2)").arg(found, id);
            }
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_dpy, w, &root, &parent, &children, &count))
                break;
            if (children)
                XFree(children);
            w = parent == root ? 0 : parent;
        }
        return QStringLiteral("unnamed (%1)").arg(id);
    }

    // Lets the screen come to rest (no change anywhere for `quietMs`, a
    // caret's blink aside).
    void rest(int quietMs = 400, int firstMs = 400)
    {
        settle(Rect{0, 0, 100000, 100000}, Clock::now(), quietMs, firstMs, 8, 30);
    }

private:
    // The event as a change of pixels meeting `area` and at least
    // minW x minH; null for any other event.
    const XDamageNotifyEvent *damageMeeting(const XEvent &e, const Rect &area, int minW, int minH) const
    {
        if (e.type != m_damageEvent + XDamageNotify)
            return nullptr;
        const auto *d = reinterpret_cast<const XDamageNotifyEvent *>(&e);
        return d->area.width >= minW && d->area.height >= minH
                && area.meets(d->area.x, d->area.y, d->area.width, d->area.height)
            ? d
            : nullptr;
    }
    const bool m_everyChange = qEnvironmentVariableIntValue("CANTIVA_ONSCREEN_VERBOSE") >= 2;
    Display *m_dpy = nullptr;
    int m_damageEvent = 0;
    Damage m_damage = 0;
};

} // namespace onscreen
