// The main window minimised and restored on a real X server (a private
// Xvfb with a window manager, which takes a window's own transient windows
// down with it): minimised while live, the main window leaves the
// projection up and hands it the keyboard; minimised while not live, the
// projection stays up and the list keeps its focus; restored or maximised,
// the list has the keyboard under the plain caption and the operator is no
// longer live. Each case runs the main window in a child process of this
// test on the xcb platform.
#include "common/mainwindowfixture.h"
#include "common/xchild.h"
#include "common/xvfb.h"

#include "platform/globalhotkey.h"

#include <QTableView>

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

// One case on the main window; 0 when all held, else 10 + n when the
// n-th check failed.
int runCase(MainWindowFixture &f, const QString &mode)
{
    FrmChorus *m = f.m;
    int result = 0;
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
                     int(m->lblLive->isVisible()), qPrintable(m->windowTitle()),
                     QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        }
        return result == 0;
    };

    // Display hands the projection the keyboard, which puts the operator
    // live.
    check(13, f.display(QStringLiteral("Hymn")), "Display");
    check(14, waitFor([&] { return projectionHasTheKeys() && m->lblLive->isVisible(); }), "live after Display");
    if (mode == QLatin1String("not live")) {
        // Pause gives the main window's list the keyboard.
        m->VBHotKey1->setActive(true);
        check(15, xtest::xdotool({QStringLiteral("key"), QStringLiteral("Pause")}), "xdotool");
        check(16, waitFor([&] { return QApplication::activeWindow() == m && m->lblLive->isHidden(); }), "Pause");
        m->VBHotKey1->setActive(false);
    }

    // The operator minimises the main window (its title bar's button).
    check(17, xdotoolOn("windowminimize", m) && waitFor([&] { return m->isMinimized(); }), "minimise");
    if (mode == QLatin1String("not live")) {
        // The main window's list keeps its focus; the keyboard then goes
        // where the window manager sends it (openbox: the projection, whose
        // focus puts the operator live, as an operator's click on it does).
        check(18, waitFor(projectionOnScreen), "the projection on the screen");
        check(20, m->focusWidget() == m->TDBGrid1, "the list's focus");
    } else {
        check(18, waitFor(projectionOnScreen), "the projection back on the screen");
        check(19, waitFor(projectionHasTheKeys), "the projection's keyboard");
        check(20, m->windowTitle() == QLatin1String("Cantiva  [LIVE]"), "caption");
        check(21, m->lblLive->isVisible(), "live");
        // The operator's next key pages the projection.
        const QString before = f.page();
        check(22, xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
                      && waitFor([&] { return f.page() != before; }),
              "Down pages the projection");
    }

    if (mode == QLatin1String("restored") || mode == QLatin1String("maximised")) {
        // Back from the task bar; or maximised from it.
        if (mode == QLatin1String("restored"))
            check(23, xdotoolOn("windowactivate", m), "xdotool");
        else
            m->showMaximized();
        check(24, waitFor([&] { return !m->isMinimized() && QApplication::activeWindow() == m; }), "restore");
        check(25, mode == QLatin1String("restored") || waitFor([&] { return m->isMaximized(); }), "maximise");
        check(26, m->windowTitle() == QLatin1String("Cantiva"), "caption");
        check(27, waitFor([&] { return QApplication::focusWidget() == m->TDBGrid1; }), "the list's focus");
        // The list taking the keyboard puts the operator off live.
        check(28, m->lblLive->isHidden(), "not live");
        // The operator's next key moves the list; the projection stays.
        const QString title = listed(m);
        const QString page = f.page();
        check(29, xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
                      && waitFor([&] { return listed(m) != title; }) && f.page() == page,
              "Down moves the list");
    }
    m->VBHotKey1->setActive(false);
    return result;
}

int runChild(const QStringList &args)
{
    const QString mode = args.value(0);
    if (!GlobalHotKey::available())
        return 3;
    MainWindowFixture f;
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
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstMainActivationX11>(argc, argv, {{QStringLiteral("--child"), runChild}});
}

#include "tst_mainactivationx11.moc"
