// The display's key states on a real X server (a private Xvfb): keys
// pressed while another client's window has the keyboard are latched
// until the program reads them, and FlushKeyStates forgets them. The X
// case runs in a child process of this test on the xcb platform.
#include "common/xchild.h"
#include "common/xvfb.h"
#include "core/module1.h"
#include "platform/keystatetracker.h"
#include "platform/vkeys.h"
#include "platform/x11keystates.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>

namespace {

using xtest::waitFor;
using xtest::xdotool;

// Exit codes: 0 all held; 10 + n the n-th check failed.
int runChild(const QStringList &)
{
    QWidget own;
    own.setWindowTitle(QStringLiteral("Cantiva"));
    own.resize(200, 100);
    own.show();
    KeyStateTracker &keys = KeyStateTracker::instance();
    if (!X11KeyStates::active())
        return 11;
    // The window manager activates a window it maps; once it has done so
    // with ours, it cannot take the keyboard back from the other window.
    if (!waitFor([&] { return own.isActiveWindow(); }))
        return 22;

    // Another program's window takes the keyboard.
    Display *other = xtest::focusAnotherWindow();
    if (!other)
        return 12;

    // F2 pressed and released there: latched until read, then gone.
    if (!xdotool({QStringLiteral("keydown"), QStringLiteral("F2")}) || !waitFor([&] { return keys.isDown(Vk::F2); }))
        return 13;
    if (!xdotool({QStringLiteral("keyup"), QStringLiteral("F2")}) || !waitFor([&] { return !keys.isDown(Vk::F2); }))
        return 14;
    if (!waitFor([&] { return !QApplication::focusWidget() && !own.isActiveWindow(); }))
        return 15;
    if (keys.asyncKeyState(Vk::F2) != KeyStateTracker::PressedBit)
        return 16;
    if (keys.asyncKeyState(Vk::F2) != 0)
        return 17;

    // A letter pressed there: FlushKeyStates reads and forgets it.
    if (!xdotool({QStringLiteral("keydown"), QStringLiteral("a")}) || !waitFor([&] { return keys.isDown(Vk::KeyA); }))
        return 18;
    if (!xdotool({QStringLiteral("keyup"), QStringLiteral("a")}) || !waitFor([&] { return !keys.isDown(Vk::KeyA); }))
        return 19;
    if (FlushKeyStates() != QLatin1String("A"))
        return 20;
    if (!FlushKeyStates().isEmpty() || keys.asyncKeyState(Vk::KeyA) != 0)
        return 21;

    XCloseDisplay(other);
    return 0;
}

} // namespace

class TstX11KeyStates : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        xtest::started(m_x.start());
    }

    void keysPressedInAnotherWindowAreLatched()
    {
        QCOMPARE(m_x.runChild({QStringLiteral("--child")}, 60000), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstX11KeyStates>(argc, argv, {{QStringLiteral("--child"), runChild}});
}

#include "tst_x11keystates.moc"
