// The projection closed by the window manager (Alt+F4 on it, or the close
// a task bar asks for) on a real X server with openbox and two monitors:
// the display ends as Esc ends it (the projection and the small monitor
// gone, the operator off live, the main window's list with the keys), and
// the projector on the serial port gets no command from it. Each case runs
// the main window in a child process of this test on the xcb platform.
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "library/entrylistpanel.h"
#include "common/xchild.h"
#include "common/xvfb.h"
#include "settings/settingsstate.h"

#include "live/livestate.h"
#include "live/projectorcommands.h"
#include "live/projectorpanel.h"
#include "platform/commport.h"
#include "platform/settingsstore.h"
#include "platform/twipslabel.h"

#include <QLabel>
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <X11/Xlib.h>

namespace {

using xtest::waitFor;

// Asks the window manager to close `window`, as a task bar does
// (_NET_CLOSE_WINDOW).
bool askToClose(unsigned long window)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // a pager or task bar
    const bool sent = XSendEvent(d, DefaultRootWindow(d), False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return sent;
}

// 0 when all held, else 10 + n when the n-th check failed.
int runClose(MainWindowFixture &f, const QString &how)
{
    FrmChorus *m = f.m;
    // The projector on a serial line: F4 (and F2, F3) have commands.
    QTemporaryDir dir;
    QProcess socat;
    socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + dir.filePath(QStringLiteral("A")),
                                          QStringLiteral("pty,raw,echo=0,link=") + dir.filePath(QStringLiteral("B"))});
    if (!waitFor([&] { return QFileInfo::exists(dir.filePath(QStringLiteral("B"))); }, 5000))
        return 11;
    SettingsStore::saveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), dir.filePath(QStringLiteral("A")));
    liveState().projectorControl = true;
    liveState().portWasOpen = true;
    m->projectorPanel()->OpenPort();
    if (!liveState().projectorControl || !controls::control<CommPort>(m, "MSComm1")->portOpen())
        return 12;
    for (int i = 0; i < 3; ++i) {
        gFunctionKeyTexts.on[std::size_t(i)] = QStringLiteral("02,49,3%1,03").arg(i);
        gFunctionKeyTexts.off[std::size_t(i)] = QStringLiteral("02,4F,3%1,03").arg(i);
    }
    ParseFunctionKeyCommands();
    m->projectorPanel()->showFunctionKeys();
    QSerialPort projector;
    projector.setPortName(dir.filePath(QStringLiteral("B")));
    if (!projector.open(QIODevice::ReadWrite))
        return 13;
    // The key poll runs from here on, as with projector control on.
    controls::tick(m, "Timer4");

    settingsState().showMonitor = true;
    if (!f.display(QStringLiteral("Hymn")))
        return 14;
    if (!waitFor([&] {
            return screen2Loaded() && QApplication::activeWindow() == screen2()
                   && xtest::inputFocus() == screen2()->winId() && frmSmallScreenLoaded()
                   && frmSmallScreen()->isVisible() && controls::control<QLabel>(m, "lblLive")->isVisible();
        }))
        return 15;
    const unsigned long projection = screen2()->winId();
    const bool asked = how == QLatin1String("alt+F4") ? xtest::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")})
                                                      : askToClose(projection);
    if (!asked)
        return 16;
    // Ended as Esc ends it.
    if (!waitFor([&] { return !screen2Loaded(); }))
        return 17;
    if (frmSmallScreenLoaded() || liveState().displayShown || controls::control<QLabel>(m, "lblLive")->isVisible())
        return 18;
    if (!waitFor([&] { return QApplication::activeWindow() == m && QApplication::focusWidget() == m->entryListPanel()->grid(); }))
        return 19;
    // The projector's key poll runs on; nothing goes to the projector.
    for (int i = 0; i < 5; ++i) {
        controls::tick(m, "Timer4");
        QTest::qWait(50);
    }
    if (projector.waitForReadyRead(500) || !projector.readAll().isEmpty())
        return 20;
    if (liveState().fKeyState[4] || liveState().fKeyState[2])
        return 21;
    // The next Display works as ever.
    if (!f.display(QStringLiteral("Hymn")) || !waitFor([&] { return QApplication::activeWindow() == screen2(); }))
        return 22;
    controls::control<CommPort>(m, "MSComm1")->setPortOpen(false);
    liveState().projectorControl = false;
    return 0;
}

} // namespace

class TstCloseProjectionX11 : public QObject
{
    Q_OBJECT

private slots:
    void closedByTheWindowManager_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt+F4 on the projection") << "alt+F4";
        QTest::newRow("the task bar's close") << "task bar";
    }
    void closedByTheWindowManager()
    {
        QFETCH(QString, how);
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            QSKIP("socat is not installed (tools/install-deps installs it)");
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--close"), how}), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstCloseProjectionX11>(argc, argv, {{QStringLiteral("--close"), [](const QStringList &args) {
                                                                     MainWindowFixture f;
                                                                     return f.runOnce([&] {
                                                                         return runClose(f, args.value(0));
                                                                     });
                                                                 }}});
}

#include "tst_closeprojectionx11.moc"
