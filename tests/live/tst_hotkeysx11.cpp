// The hot keys on a real X server (a private Xvfb), with another client's
// window holding the keyboard: Pause swaps the live state in dual-screen
// mode and does nothing in single-screen mode, N and P step the plan while
// they are active. Each case runs the main window in a child process of
// this test on the xcb platform.
#include "common/xvfb.h"
#include "projection/projectionfixture.h"

#include "platform/globalhotkey.h"

#include <QProcess>
#include <QTimer>

#include <X11/Xlib.h>

#include <cstring>

namespace {

bool xdotoolKey(const char *key)
{
    return xtest::xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
}

using xtest::waitFor;

// Exit codes: 0 all held; 10 + n the n-th check failed.
int runChild(int argc, char *argv[], const char *mode)
{
    QApplication app(argc, argv);
    ProjectionFixture f;
    if (!GlobalHotKey::available())
        return 11;
    if (!f.bringUp())
        return 12;
    f.beginTest();
    int result = 0;
    if (std::strcmp(mode, "pause") == 0 || std::strcmp(mode, "single") == 0) {
        const bool dual = std::strcmp(mode, "pause") == 0;
        gDualScreen = dual;
        f.m->VBHotKey1->setActive(gDualScreen);
        if (!f.display(QStringLiteral("Hymn")))
            return 13;
        f.m->Live(true);
        Display *other = xtest::focusAnotherWindow();
        if (!other)
            return 14;
        if (!xdotoolKey("Pause"))
            result = 15;
        else if (dual && !waitFor([&] { return f.m->lblLive->isHidden(); }))
            result = 16; // the keys went to the main window
        else if (!dual && (QTest::qWait(500), f.m->lblLive->isHidden()))
            result = 17; // single screen: Pause does nothing
        else if (dual && (!xdotoolKey("Pause") || !waitFor([&] { return !f.m->lblLive->isHidden(); })))
            result = 18; // and back to the projection
        XCloseDisplay(other);
    } else {
        // N and P, active during a show while live: the plan steps.
        f.listPlan({QStringLiteral("Hymn"), QStringLiteral("Other")});
        if (!f.display(QStringLiteral("Hymn")))
            return 13;
        Display *other = xtest::focusAnotherWindow();
        if (!other)
            return 14;
        // A show runs and the operator is live: N and P are grabbed. No
        // presentation is open, so the watch over the show would end it at
        // its first tick (300 ms on), letting the keys go before a key
        // that came later than that (xdotool on a loaded machine) is seen.
        auto showRuns = [&] {
            gPPShowRunning = true;
            f.m->Live(true);
            f.m->Timer5->stop();
            return f.m->VBHotKey3->isActive() && f.m->VBHotKey4->isActive();
        };
        if (!showRuns())
            result = 15;
        else if (!xdotoolKey("n") || !waitFor([&] { return f.page() == QLatin1String("Other verse"); }))
            result = 16;
        else if (gPPShowRunning || f.m->VBHotKey3->isActive())
            result = 17; // the show gave way to the entry
        else if (!showRuns())
            result = 18;
        else if (!xdotoolKey("p") || !waitFor([&] { return f.page() == QLatin1String("Line 1/Line 2/Line 3"); }))
            result = 19;
        XCloseDisplay(other);
        f.m->VBHotKey3->setActive(false);
        f.m->VBHotKey4->setActive(false);
    }
    f.m->VBHotKey1->setActive(false);
    f.endTest();
    f.tearDown();
    return result;
}

} // namespace

class TstHotKeysX11 : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        const QString why = m_x.start(QStringLiteral("1824x768x24"));
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void hotKeysWithAnotherWindowFocused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("Pause swaps the live state (dual screen)") << "pause";
        QTest::newRow("Pause does nothing in single-screen mode") << "single";
        QTest::newRow("N and P step the plan") << "plan";
    }
    void hotKeysWithAnotherWindowFocused()
    {
        QFETCH(QString, mode);
        // The child's settings and folders are its own.
        QCOMPARE(m_x.runChild({QStringLiteral("--child"), mode}, 120000,
                              {{QStringLiteral("XDG_CONFIG_HOME"), m_config.path()}}),
                 0);
    }

private:
    QTemporaryDir m_config;
};

int main(int argc, char *argv[])
{
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    QApplication app(argc, argv);
    TstHotKeysX11 t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_hotkeysx11.moc"
