// The main window minimised and restored on a real X server (a private
// Xvfb with a window manager, which takes a window's own transient windows
// down with it): minimised while live, the main window leaves the
// projection up and hands it the keyboard; minimised while not live, the
// projection stays up and the list keeps its focus; restored or maximised,
// the list has the keyboard under the plain caption and the operator is no
// longer live. Each case runs the main window in a child process of this
// test on the xcb platform.
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "library/entrylistpanel.h"
#include "common/xchild.h"
#include "common/xvfb.h"

#include "core/maintabs.h"
#include "platform/globalhotkey.h"
#include "platform/twips.h"

#include <QLabel>
#include <QElapsedTimer>
#include <QTableView>

#include <X11/Xlib.h>

namespace {

using xtest::waitFor;

bool xdotoolOn(const char *command, QWidget *window)
{
    return xtest::xdotool({QString::fromLatin1(command), QString::number(window->winId())});
}

// Which entry the list is on.
QString listed(FrmChorus *m)
{
    const jet::Recordset &rs = m->datPrimaryRS->recordset();
    return rs.hasCurrent() ? rs.value(QStringLiteral("Title")).toString() : QString();
}

// The projection is on the screen: shown, not minimised, and what the
// server shows in the middle of it is its frame.
bool projectionOnScreen()
{
    Screen2 *p = screen2();
    return p->isVisible() && !p->isMinimized()
           && xtest::topmostAt(p->geometry().center()) == xtest::frameOf(p->winId());
}

// The projection has the keyboard, in the program and on the server.
bool projectionHasTheKeys()
{
    return QApplication::activeWindow() == screen2() && xtest::inputFocus() == screen2()->winId();
}

QString stateName(Qt::WindowStates s)
{
    QStringList names;
    if (s & Qt::WindowMinimized)
        names << QStringLiteral("minimised");
    if (s & Qt::WindowMaximized)
        names << QStringLiteral("maximised");
    if (s & Qt::WindowFullScreen)
        names << QStringLiteral("full screen");
    return names.isEmpty() ? QStringLiteral("normal") : names.join(QLatin1Char('+'));
}

// What the main window went through from a moment on: its activations,
// changes of state and resizes, each with the state the program had then
// and the one the window manager had set on the server (_NET_WM_STATE),
// printed when a check fails.
class WindowEvents : public QObject
{
public:
    explicit WindowEvents(QWidget *w) : m_w(w)
    {
        m_clock.start();
        w->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        QString what;
        switch (e->type()) {
        case QEvent::WindowActivate:
            what = QStringLiteral("activated");
            break;
        case QEvent::WindowStateChange:
            what = QStringLiteral("state from %1").arg(stateName(static_cast<QWindowStateChangeEvent *>(e)->oldState()));
            break;
        case QEvent::Resize:
            what = QStringLiteral("resized to %1 x %2").arg(m_w->width()).arg(m_w->height());
            break;
        default:
            return false;
        }
        QStringList net = xtest::atomList(m_w->winId(), "_NET_WM_STATE");
        for (QString &n : net)
            n.remove(QStringLiteral("_NET_WM_STATE_"));
        m_lines << QStringLiteral("  %1 ms: %2; state %3, on the server %4")
                       .arg(m_clock.nsecsElapsed() / 1e6, 0, 'f', 1)
                       .arg(what, stateName(m_w->windowState()), net.join(QLatin1Char(' ')));
        return false;
    }
    QString lines() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QWidget *m_w;
    QElapsedTimer m_clock;
    QStringList m_lines;
};

// One case on the main window; 0 when all held, else 10 + n when the
// n-th check failed.
int runCase(MainWindowFixture &f, const QString &mode)
{
    FrmChorus *m = f.m;
    int result = 0;
    std::unique_ptr<WindowEvents> events;
    const auto check = [&](int code, bool held, const char *what) {
        if (result == 0 && !held) {
            result = code;
            qWarning("%s: %s; active window %s, main window %s%s, projection %s%s, LIVE %d, caption \"%s\", "
                     "focus %s",
                     qPrintable(mode), what,
                     QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                  : "none",
                     m->isVisible() ? "shown" : "hidden", m->isMinimized() ? " minimised" : "",
                     screen2()->isVisible() ? "shown" : "hidden", screen2()->isMinimized() ? " minimised" : "",
                     int(controls::control<QLabel>(m, "lblLive")->isVisible()), qPrintable(m->windowTitle()),
                     QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
            if (events)
                qWarning("the main window since it was brought back:\n%s", qPrintable(events->lines()));
        }
        return result == 0;
    };

    // Display hands the projection the keyboard, which puts the operator
    // live.
    check(13, f.display(QStringLiteral("Hymn")), "Display");
    check(14, waitFor([&] { return projectionHasTheKeys() && controls::control<QLabel>(m, "lblLive")->isVisible(); }), "live after Display");
    if (mode == QLatin1String("not live")) {
        // Pause gives the main window's list the keyboard.
        controls::control<GlobalHotKey>(m, "VBHotKey1")->setActive(true);
        check(15, xtest::xdotool({QStringLiteral("key"), QStringLiteral("Pause")}), "xdotool");
        check(16, waitFor([&] { return QApplication::activeWindow() == m && controls::control<QLabel>(m, "lblLive")->isHidden(); }), "Pause");
        controls::control<GlobalHotKey>(m, "VBHotKey1")->setActive(false);
    }

    // The operator minimises the main window (its title bar's button).
    check(17, xdotoolOn("windowminimize", m) && waitFor([&] { return m->isMinimized(); }), "minimise");
    if (mode == QLatin1String("not live")) {
        // The main window's list keeps its focus; the keyboard then goes
        // where the window manager sends it (openbox: the projection, whose
        // focus puts the operator live, as an operator's click on it does).
        check(18, waitFor(projectionOnScreen), "the projection on the screen");
        check(20, m->focusWidget() == m->entryListPanel()->grid(), "the list's focus");
    } else {
        check(18, waitFor(projectionOnScreen), "the projection back on the screen");
        check(19, waitFor(projectionHasTheKeys), "the projection's keyboard");
        check(20, m->windowTitle() == QLatin1String("Cantiva  [LIVE]"), "caption");
        check(21, controls::control<QLabel>(m, "lblLive")->isVisible(), "live");
        // The operator's next key pages the projection.
        const QString before = f.page();
        check(22, xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
                      && waitFor([&] { return f.page() != before; }),
              "Down pages the projection");
    }

    if (mode == QLatin1String("restored") || mode == QLatin1String("maximised")) {
        // Back from the task bar; or maximised from it.
        events = std::make_unique<WindowEvents>(m);
        if (mode == QLatin1String("restored"))
            check(23, xdotoolOn("windowactivate", m), "xdotool");
        else
            m->showMaximized();
        check(24, waitFor([&] { return !m->isMinimized() && QApplication::activeWindow() == m; }), "restore");
        check(25, mode == QLatin1String("restored") || waitFor([&] { return m->isMaximized(); }), "maximise");
        check(26, m->windowTitle() == QLatin1String("Cantiva"), "caption");
        check(27, waitFor([&] { return QApplication::focusWidget() == m->entryListPanel()->grid(); }), "the list's focus");
        // The list taking the keyboard puts the operator off live.
        check(28, controls::control<QLabel>(m, "lblLive")->isHidden(), "not live");
        // The operator's next key moves the list; the projection stays.
        const QString title = listed(m);
        const QString page = f.page();
        check(29, xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
                      && waitFor([&] { return listed(m) != title; }) && f.page() == page,
              "Down moves the list");
    }
    controls::control<GlobalHotKey>(m, "VBHotKey1")->setActive(false);
    return result;
}

bool maximisedOnServer(QWidget *w)
{
    const QStringList state = xtest::atomList(w->winId(), "_NET_WM_STATE");
    return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"))
           && state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"));
}

// The window manager activates the normal main window and then maximises
// it (as a task bar may bring it back), both done before the program hears
// of either: the activation reaches the window while the program still has
// it normal. 0 when it ends maximised (and a plain activation before gave
// the normal window its working height), else the failed check's code.
int runMaximisedAfterActivation(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    int result = 0;
    std::unique_ptr<WindowEvents> events;
    const auto check = [&](int code, bool held, const char *what) {
        if (result == 0 && !held) {
            result = code;
            qWarning("%s; main window %s, %d x %d, active %d", what, qPrintable(stateName(m->windowState())),
                     m->width(), m->height(), int(QApplication::activeWindow() == m));
            if (events)
                qWarning("the main window since the window manager activated it:\n%s", qPrintable(events->lines()));
        }
        return result == 0;
    };
    // A normal window the window manager activates is brought to its
    // working height (its frame counted), as low as its controls let it be.
    m->showNormal();
    check(11, waitFor([&] { return !m->isMaximized() && !maximisedOnServer(m); }), "normal");
    Display *other = xtest::focusAnotherWindow();
    check(12, other && waitFor([&] { return QApplication::activeWindow() != m; }), "another window active");
    m->resize(m->width(), Twips::toPixelsYRounded(MainTabs::kWorkingHeight) + 60);
    check(13, waitFor([&] { return m->height() == Twips::toPixelsYRounded(MainTabs::kWorkingHeight) + 60; }),
          "made higher");
    check(14, xdotoolOn("windowactivate", m) && waitFor([&] { return QApplication::activeWindow() == m; }),
          "activated");
    const auto workingHeight = [&] {
        const int frame = m->frameGeometry().height() - m->height();
        return m->frameGeometry().height()
               == qMax(Twips::toPixelsYRounded(MainTabs::kWorkingHeight), m->minimumSizeHint().height() + frame);
    };
    check(15, waitFor(workingHeight), "at its working height");

    // Away from its working height again, so that an activation would
    // resize it.
    if (other)
        XCloseDisplay(other);
    other = xtest::focusAnotherWindow();
    check(16, other && waitFor([&] { return QApplication::activeWindow() != m; }), "another window active again");
    m->resize(m->width(), Twips::toPixelsYRounded(MainTabs::kWorkingHeight) + 60);
    check(24, waitFor([&] { return m->height() == Twips::toPixelsYRounded(MainTabs::kWorkingHeight) + 60; }),
          "made higher again");
    if (result) {
        if (other)
            XCloseDisplay(other);
        return result;
    }
    events = std::make_unique<WindowEvents>(m);
    check(17, xtest::activateAndMaximise(m->winId()), "activated and maximised by the window manager");
    check(18, waitFor([&] { return QApplication::activeWindow() == m; }), "the program has it active");
    // What the activation asked of the window manager is done: the window
    // stays maximised, on the server and in the program.
    QCoreApplication::processEvents();
    check(19, xtest::windowManagerCaughtUp(), "the window manager caught up");
    check(20, maximisedOnServer(m), "maximised on the server");
    check(21, waitFor([&] { return m->isMaximized(); }), "maximised in the program");
    check(22, m->windowTitle() == QLatin1String("Cantiva"), "caption");
    check(23, waitFor([&] { return QApplication::focusWidget() == m->entryListPanel()->grid(); }), "the list's focus");
    XCloseDisplay(other);
    return result;
}

int runChild(const QStringList &args)
{
    const QString mode = args.value(0);
    if (!GlobalHotKey::available())
        return 3;
    MainWindowFixture f;
    if (mode == QLatin1String("maximised after activation"))
        return f.runOnce([&] { return runMaximisedAfterActivation(f); });
    return f.runOnce([&] { return runCase(f, mode); });
}

} // namespace

class TstMainActivationX11 : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        xtest::started(m_x.start(QStringLiteral("1824x768x24")));
    }

    void minimisingAndRestoring_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("minimised while live: the projection has the keyboard") << "live";
        QTest::newRow("minimised while not live: the projection shown, the list kept") << "not live";
        QTest::newRow("restored after minimised while live: the list") << "restored";
        QTest::newRow("maximised after minimised while live: the list") << "maximised";
    }
    void minimisingAndRestoring()
    {
        QFETCH(QString, mode);
        QCOMPARE(m_x.runChild({QStringLiteral("--child"), mode}), 0);
    }

    // Activated by the window manager while it maximises the window: the
    // activation's working height never takes the maximise back.
    void maximisedAfterActivation()
    {
        QCOMPARE(m_x.runChild({QStringLiteral("--child"), QStringLiteral("maximised after activation")}), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstMainActivationX11>(argc, argv, {{QStringLiteral("--child"), runChild}});
}

#include "tst_mainactivationx11.moc"
