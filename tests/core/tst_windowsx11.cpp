// Every window of the program on a real X server with a window manager (a
// private Xvfb with openbox and two monitors): the window buttons each one
// offers, as the window manager reads them, and that none can be
// minimised away or closed past its own buttons; and the main window and
// its dialogs open on the operator's monitor wherever the projector
// stands. Each case runs the main window in a child process of this test
// on the xcb platform.
#include "common/programwindows.h"
#include "common/xvfb.h"
#include "projection/projectionfixture.h"

#include "platform/windowmanager.h"
#include "settings/projectionsize.h"

#include <QApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

using xtest::waitFor;

// The Motif hints' function bits.
enum : unsigned long { FuncMinimise = 8, FuncMaximise = 16, FuncClose = 32 };

// Asks the window manager to close `w`, as its close button or Alt+F4 do.
void askToClose(QWidget *w)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w->winId();
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // from a pager: the user asks
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
}

bool viewable(QWidget *w)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XWindowAttributes a;
    const bool shown = XGetWindowAttributes(d, w->winId(), &a) && a.map_state == IsViewable;
    XCloseDisplay(d);
    return shown;
}

// Exit codes: 0 all held; 10 + n the n-th check failed.
int runButtonsChild(int argc, char *argv[], const QString &title, bool closeBox)
{
    QApplication app(argc, argv);
    ProjectionFixture f;
    if (!f.bringUp())
        return 11;
    f.beginTest();
    int result = -1;
    const bool known = programwindows::withWindow(f.m, title, [&](QWidget *w) {
        if (!w || !waitFor([&] { return viewable(w); }))
            result = 13;
        if (result < 0) {
            const QList<unsigned long> hints = xtest::cardinals(w->winId(), "_MOTIF_WM_HINTS");
            // flags (functions given), functions, decorations, ...
            if (hints.size() < 3 || !(hints[0] & 1))
                result = 14;
            else if (hints[1] & (FuncMinimise | FuncMaximise))
                result = 15; // no minimise or maximise
            else if (bool(hints[1] & FuncClose) != closeBox)
                result = 16; // a close box exactly where it has one
            else if (!waitFor([&] { return xtest::cardinals(w->winId(), "_NET_FRAME_EXTENTS").value(2) > 0; }, 3000))
                result = 17; // a title bar
        }
        if (result < 0) {
            // Minimised by the window manager anyway: it comes back.
            xtest::xdotool({QStringLiteral("windowminimize"), QString::number(w->winId())});
            QTest::qWait(500);
            if (!waitFor([&] { return viewable(w) && !(w->windowState() & Qt::WindowMinimized); }, 5000))
                result = 18;
        }
        if (result < 0 && !closeBox) {
            // The window manager's close: refused where there is no close box.
            askToClose(w);
            QTest::qWait(500);
            if (programwindows::shownWindow(title) != w || !viewable(w))
                result = 19;
        }
        if (result < 0)
            result = 0;
    });
    if (!known)
        return 12;
    f.endTest();
    f.tearDown();
    return result < 0 ? 20 : result;
}

// The main window and its dialogs open on the operator's monitor, and the
// projection on the projector's, beside them.
int runPlaceChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProjectionFixture f;
    if (!f.bringUp())
        return 11;
    f.beginTest();
    FrmChorus *m = f.m;
    const QRect operatorMonitor = QGuiApplication::primaryScreen()->geometry();
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 12;
    auto onOperator = [&](const QWidget *w) {
        return w && waitFor([&] { return operatorMonitor.contains(w->frameGeometry()); }, 3000);
    };
    if (!onOperator(m))
        return 13;
    int result = 0;
    QStringList dialogs{QStringLiteral("Options"), QStringLiteral("Cantiva"), QStringLiteral("Define Filter"),
                        QStringLiteral("--- Cantiva Update Notification ---"), QStringLiteral("Display Key Functions")};
    for (int i = 0; i < dialogs.size() && result == 0; ++i) {
        programwindows::withWindow(m, dialogs[i], [&](QWidget *w) {
            if (!w || !waitFor([&] { return viewable(w); }) || !onOperator(w))
                result = 20 + i;
        });
    }
    if (result == 0) {
        // Display: the projection fills the projector, and the main window
        // stays whole and in sight on the operator's monitor.
        if (!f.display(QStringLiteral("Hymn")) || !waitFor([&] { return viewable(screen2()); }))
            result = 30;
        else if (screen2()->geometry() != *projector)
            result = 31;
        else if (!waitFor([&] { return xtest::topmostAt(m->frameGeometry().center()) == xtest::frameOf(m->winId()); },
                          3000))
            result = 32;
    }
    f.endTest();
    f.tearDown();
    return result;
}

} // namespace

class TstWindowsX11 : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        const QString why = m_x.start(QStringLiteral("1824x768x24"),
                                      {{QStringLiteral("Operator"), QRect(0, 0, 1024, 768), true},
                                       {QStringLiteral("Projector"), QRect(1024, 0, 800, 600), false}});
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }

    // The title bar's buttons of every window, and what the window manager
    // may do with them.
    void windowButtons_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("filter") << "Define Filter" << false;
        QTest::newRow("categories") << "Edit Categories" << false;
        QTest::newRow("options") << "Options" << false;
        QTest::newRow("about") << "Cantiva" << false;
        QTest::newRow("update notice") << "--- Cantiva Update Notification ---" << false;
        QTest::newRow("list export") << "Create File" << false;
        QTest::newRow("key help") << "Display Key Functions" << false;
        QTest::newRow("plan printout") << "Print Service Plan" << false;
        QTest::newRow("usage report") << "Songs Used" << false;
        QTest::newRow("plan preview") << "Service Plan Preview/Edit" << true;
        QTest::newRow("mail recipients") << "Set up E-Mail Recipients" << false;
        QTest::newRow("pictures") << "Background Picture and Display Text Region" << false;
        QTest::newRow("small monitor") << "Display Screen" << false;
    }
    void windowButtons()
    {
        QFETCH(QString, title);
        QFETCH(bool, closeBox);
        QTemporaryDir config;
        QCOMPARE(m_x.runChild({QStringLiteral("--buttons"), title, closeBox ? QStringLiteral("1") : QStringLiteral("0")},
                              120000, {{QStringLiteral("XDG_CONFIG_HOME"), config.path()}}),
                 0);
    }

    // Wherever the projector stands beside the operator's monitor.
    void onTheOperatorsMonitor_data()
    {
        QTest::addColumn<QRect>("operatorMonitor");
        QTest::addColumn<QRect>("projectorMonitor");
        QTest::newRow("projector right") << QRect(0, 0, 1024, 768) << QRect(1024, 0, 800, 600);
        QTest::newRow("projector left") << QRect(800, 0, 1024, 768) << QRect(0, 0, 800, 600);
        QTest::newRow("projector above") << QRect(0, 600, 1024, 768) << QRect(0, 0, 800, 600);
        QTest::newRow("projector below") << QRect(0, 0, 1024, 768) << QRect(0, 768, 800, 600);
    }
    void onTheOperatorsMonitor()
    {
        QFETCH(QRect, operatorMonitor);
        QFETCH(QRect, projectorMonitor);
        PrivateXServer x;
        const QRect all = operatorMonitor | projectorMonitor;
        const QString why = x.start(QStringLiteral("%1x%2x24").arg(all.width()).arg(all.height()),
                                    {{QStringLiteral("Operator"), operatorMonitor, true},
                                     {QStringLiteral("Projector"), projectorMonitor, false}});
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        QTemporaryDir config;
        QCOMPARE(x.runChild({QStringLiteral("--place")}, 120000, {{QStringLiteral("XDG_CONFIG_HOME"), config.path()}}),
                 0);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], "--buttons") == 0)
        return runButtonsChild(argc, argv, QString::fromUtf8(argv[2]), std::strcmp(argv[3], "1") == 0);
    if (argc > 1 && std::strcmp(argv[1], "--place") == 0)
        return runPlaceChild(argc, argv);
    QApplication app(argc, argv);
    TstWindowsX11 t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_windowsx11.moc"
