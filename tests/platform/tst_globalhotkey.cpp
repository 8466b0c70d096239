// Global hot keys on a real X server (a private Xvfb): a grabbed key's
// press reaches the program whatever has the focus, and a key that another
// client holds is refused and stays inactive. Each case runs in a child
// process of this test on the xcb platform.
#include "common/xvfb.h"
#include "platform/globalhotkey.h"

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
#include <cstring>

namespace {

// The child: "press" grabs Pause and waits for xdotool's press; "refused"
// lets another connection hold Pause first.
int runChild(int argc, char *argv[], const char *mode)
{
    QApplication app(argc, argv);
    if (!GlobalHotKey::available())
        return 3;
    Display *other = nullptr;
    if (std::strcmp(mode, "refused") == 0) {
        other = XOpenDisplay(nullptr);
        const KeyCode code = XKeysymToKeycode(other, XK_Pause);
        XGrabKey(other, code, 0, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync);
        XSync(other, False);
    }
    GlobalHotKey key(19);
    key.setActive(true);
    if (other) {
        const bool refused = !key.isActive();
        XCloseDisplay(other);
        return refused ? 0 : 1;
    }
    if (!key.isActive())
        return 2;
    bool pressed = false;
    QObject::connect(&key, &GlobalHotKey::keyPressed, &app, [&] {
        pressed = true;
        app.quit();
    });
    QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Pause")});
    QTimer::singleShot(10000, &app, &QApplication::quit);
    app.exec();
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
        const QString why = m_x.start();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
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
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    QApplication app(argc, argv);
    TstGlobalHotKey t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_globalhotkey.moc"
