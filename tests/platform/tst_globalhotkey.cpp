// Global hot keys on a real X server (a private Xvfb): a grabbed key's
// press reaches the program whatever has the focus, and a key that another
// client holds is refused and stays inactive. Each case runs in a child
// process of this test on the xcb platform.
#include "common/xchild.h"
#include "common/xvfb.h"
#include "platform/globalhotkey.h"
#include "platform/vkeys.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>

namespace {

// The child: "press" grabs Pause and waits for xdotool's press; "refused"
// lets another connection hold Pause first.
int runChild(const QStringList &args)
{
    if (!GlobalHotKey::available())
        return 3;
    Display *other = nullptr;
    if (args.value(0) == QLatin1String("refused")) {
        other = XOpenDisplay(nullptr);
        const KeyCode code = XKeysymToKeycode(other, XK_Pause);
        XGrabKey(other, code, 0, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync);
        XSync(other, False);
    }
    GlobalHotKey key(Vk::Pause);
    key.setActive(true);
    if (other) {
        const bool refused = !key.isActive();
        XCloseDisplay(other);
        return refused ? 0 : 1;
    }
    if (!key.isActive())
        return 2;
    bool pressed = false;
    QObject::connect(&key, &GlobalHotKey::keyPressed, qApp, [&] {
        pressed = true;
        QApplication::quit();
    });
    QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Pause")});
    QTimer::singleShot(10000, qApp, &QApplication::quit);
    QApplication::exec();
    key.setActive(false);
    return pressed ? 0 : 4;
}

} // namespace

class TstGlobalHotKey : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        xtest::started(m_x.start());
    }

    void child_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("press reaches the program") << "press";
        QTest::newRow("a key another client holds stays inactive") << "refused";
    }
    void child()
    {
        QFETCH(QString, mode);
        QCOMPARE(m_x.runChild({QStringLiteral("--child"), mode}, 30000), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstGlobalHotKey>(argc, argv, {{QStringLiteral("--child"), runChild}});
}

#include "tst_globalhotkey.moc"
