// The hot keys on a real X server (a private Xvfb with a window manager),
// with another client's window holding the keyboard: Pause swaps the live
// state in dual-screen mode and does nothing in single-screen mode, N and P
// are held only while a show runs live and step the plan, Esc is let go
// when an entry ends the show; and where the keyboard goes after each of
// them. Each case runs the main window in a child process of this test on
// the xcb platform.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "library/entrylistpanel.h"
#include "common/mainwindowfixture.h"
#include "common/xchild.h"
#include "common/xvfb.h"
#include "core/screengeometry.h"
#include "presentation/presentationstate.h"

#include "live/livelinks.h"
#include "platform/globalhotkey.h"
#include "platform/windowmanager.h"
#include "projection/frmsmallscreen.h"

#include <QLabel>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <X11/Xlib.h>

// One of the main window's global hot keys, found by its name.
static GlobalHotKey *hotKey(const QObject *window, const char *name)
{
    return controls::control<GlobalHotKey>(window, name);
}

namespace {

bool xdotoolKey(const char *key)
{
    return xtest::xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
}

using xtest::waitFor;

// Display of `title`, and its windows on the server (the projection and
// the small monitor in use) with the projection holding the keyboard
// there: the window manager maps them and hands the focus over after
// Display's handler has returned, and a window of another program given
// the focus before that may lose it to them.
bool displayed(MainWindowFixture &f, const QString &title)
{
    if (!f.display(title))
        return false;
    const bool smallMonitor = LiveLinks::smallMonitorInUse();
    return waitFor([&] {
        return screen2Loaded() && xtest::inputFocus() == screen2()->winId()
               && (!smallMonitor || (frmSmallScreenLoaded() && xtest::viewable(frmSmallScreen()->winId())));
    });
}

// The main window of one case, its hot keys available: `run`'s code, 0
// when all held, else 10 + n when the n-th check failed.
int withHotKeys(const std::function<int(MainWindowFixture &)> &run)
{
    if (!GlobalHotKey::available())
        return 3;
    MainWindowFixture f;
    return f.runOnce([&] { return run(f); });
}

int runKeys(MainWindowFixture &f, const QString &mode)
{
    int result = 0;
    if (mode == QLatin1String("pause") || mode == QLatin1String("single")) {
        const bool dual = mode == QLatin1String("pause");
        screenGeometry().dualScreen = dual;
        hotKey(f.m, "VBHotKey1")->setActive(screenGeometry().dualScreen);
        if (!displayed(f, QStringLiteral("Hymn")))
            return 13;
        f.m->Live(true);
        Display *other = xtest::focusAnotherWindow();
        if (!other)
            return 14;
        if (!xdotoolKey("Pause"))
            result = 15;
        else if (dual && !waitFor([&] { return controls::control<QLabel>(f.m, "lblLive")->isHidden(); }))
            result = 16; // the keys went to the main window
        else if (!dual && (QTest::qWait(500), controls::control<QLabel>(f.m, "lblLive")->isHidden()))
            result = 17; // single screen: Pause does nothing
        else if (dual && (!xdotoolKey("Pause") || !waitFor([&] { return !controls::control<QLabel>(f.m, "lblLive")->isHidden(); })))
            result = 18; // and back to the projection
        XCloseDisplay(other);
    } else {
        // N and P, active during a show while live: the plan steps.
        f.listPlan({QStringLiteral("Hymn"), QStringLiteral("Other")});
        if (!displayed(f, QStringLiteral("Hymn")))
            return 13;
        Display *other = xtest::focusAnotherWindow();
        if (!other)
            return 14;
        // A show runs and the operator is live: N and P are grabbed. No
        // presentation is open, so the watch over the show would end it at
        // its first tick (300 ms on), letting the keys go before a key
        // that came later than that (xdotool on a loaded machine) is seen.
        auto showRuns = [&] {
            presentationState().showRunning = true;
            f.m->Live(true);
            controls::control<QTimer>(f.m, "Timer5")->stop();
            return hotKey(f.m, "VBHotKey3")->isActive() && hotKey(f.m, "VBHotKey4")->isActive();
        };
        auto nextPrevHeld = [&] { return hotKey(f.m, "VBHotKey3")->isActive() || hotKey(f.m, "VBHotKey4")->isActive(); };
        f.m->Live(true);
        if (nextPrevHeld())
            result = 20; // live without a show: N and P stay free
        else if (!showRuns())
            result = 15;
        else if (f.m->Live(false); nextPrevHeld())
            result = 21; // off live during the show: N and P let go
        else if (!showRuns())
            result = 15;
        else if (!xdotoolKey("n") || !waitFor([&] { return f.page() == QLatin1String("Other verse"); }))
            result = 16;
        else if (presentationState().showRunning || hotKey(f.m, "VBHotKey3")->isActive())
            result = 17; // the show gave way to the entry
        else if (!showRuns())
            result = 18;
        else if (!xdotoolKey("p") || !waitFor([&] { return f.page() == QLatin1String("Line 1/Line 2/Line 3"); }))
            result = 19;
        XCloseDisplay(other);
        hotKey(f.m, "VBHotKey3")->setActive(false);
        hotKey(f.m, "VBHotKey4")->setActive(false);
        // An entry displayed while a show runs ends the show and lets Esc go.
        presentationState().showRunning = true;
        hotKey(f.m, "VBHotKey2")->setActive(true);
        if (result == 0 && !hotKey(f.m, "VBHotKey2")->isActive())
            result = 22;
        else if (result == 0 && (!f.display(QStringLiteral("Other")) || presentationState().showRunning || hotKey(f.m, "VBHotKey2")->isActive()))
            result = 23;
        hotKey(f.m, "VBHotKey2")->setActive(false);
        presentationState().showRunning = false;
    }
    hotKey(f.m, "VBHotKey1")->setActive(false);
    return result;
}

// What a key changes: the projected page, the list's current entry and
// the search box.
struct Seen
{
    QString page, title, search;
    bool operator==(const Seen &) const = default;
};

Seen seen(MainWindowFixture &f)
{
    const jet::Recordset &rs = f.m->datPrimaryRS->recordset();
    return {f.page(), rs.hasCurrent() ? rs.value(QStringLiteral("Title")).toString() : QString(),
            controls::control<QLineEdit>(f.m, "txtSearch")->text()};
}

// Where the keys go after a hot key (or Pause typed into a box): `target`
// "main" or "projection" is the active window on the server and in the
// program, `focus` the main window's control that has the focus, `live`
// the LIVE strip; the operator's next key then acts there.
int runFocus(MainWindowFixture &f, const QString &how, const QString &target, const QString &focus, bool live)
{
    FrmChorus *m = f.m;
    hotKey(m, "VBHotKey1")->setActive(true);
    if (how == QLatin1String("n"))
        f.listPlan({QStringLiteral("Other"), QStringLiteral("Hymn")});
    if (!displayed(f, how == QLatin1String("n") ? QStringLiteral("Other") : QStringLiteral("Hymn")))
        return 13;
    if (!waitFor([&] { return QApplication::activeWindow() == screen2(); }))
        return 14;
    m->Live(true);
    Display *other = nullptr;
    QStringList keys{how};
    if (how == QLatin1String("Pause-other")) {
        // Another program has the keyboard.
        other = xtest::focusAnotherWindow();
        keys = {QStringLiteral("Pause")};
    } else if (how == QLatin1String("Pause-twice")) {
        keys = {QStringLiteral("Pause"), QStringLiteral("Pause")};
    } else if (how == QLatin1String("Pause-in-title")) {
        // Pause is held by another program: typed into the title box it
        // hands the keys back (UnPause).
        hotKey(m, "VBHotKey1")->setActive(false);
        m->Live(false);
        // The main window's activation (which gives the list the focus)
        // comes first, however long the window manager takes.
        WindowManager::activate(m);
        if (!waitFor([&] { return QApplication::activeWindow() == m; }))
            return 15;
        editorControls(m).txtTitle->setFocus();
        if (!waitFor([&] { return QApplication::focusWidget() == editorControls(m).txtTitle; }))
            return 15;
        keys = {QStringLiteral("Pause")};
    } else if (how == QLatin1String("n") || how == QLatin1String("Escape")) {
        // A show runs and has the keyboard (another window stands for it):
        // N and P are grabbed while live, Esc from the show's start.
        other = xtest::focusAnotherWindow();
        presentationState().showRunning = true;
        m->Live(true);
        controls::control<QTimer>(m, "Timer5")->stop();
        if (how == QLatin1String("Escape"))
            hotKey(m, "VBHotKey2")->setActive(true);
    }
    if (how.contains(QLatin1String("other")) || how == QLatin1String("n") || how == QLatin1String("Escape"))
        if (!other)
            return 16;

    int result = 0;
    QWidget *window = target == QLatin1String("main") ? static_cast<QWidget *>(m) : screen2();
    QWidget *control = focus == QLatin1String("TDBGrid1")    ? m->entryListPanel()->grid()
                       : focus == QLatin1String("txtSearch") ? static_cast<QWidget *>(controls::control<QLineEdit>(m, "txtSearch"))
                                                             : window;
    for (const QString &key : keys) {
        const bool liveBefore = controls::control<QLabel>(m, "lblLive")->isVisible();
        if (!xdotoolKey(key.toLatin1().constData())) {
            result = 17;
            break;
        }
        // Each press acts before the next one is sent.
        waitFor([&] { return controls::control<QLabel>(m, "lblLive")->isVisible() != liveBefore; }, keys.size() > 1 ? 5000 : 500);
    }
    if (result == 0 && !control)
        result = 18;
    else if (result == 0 && !waitFor([&] { return QApplication::activeWindow() == window; }))
        result = 19; // the program's active window
    else if (result == 0 && !waitFor([&] { return xtest::inputFocus() == window->winId(); }))
        result = 20; // the server gives that window the keys
    else if (result == 0 && !focus.isEmpty() && QApplication::focusWidget() != control)
        result = 21;
    else if (result == 0 && controls::control<QLabel>(m, "lblLive")->isVisible() != live)
        result = 22;
    if (result == 0) {
        // The operator's next key acts where the focus is.
        const Seen before = seen(f);
        const bool search = control == controls::control<QLineEdit>(m, "txtSearch");
        if (!xdotoolKey(search ? "x" : "Down"))
            result = 23;
        else if (!waitFor([&] { return !(seen(f) == before); }))
            result = 24;
        else if (control == m->entryListPanel()->grid() && (seen(f).title == before.title || seen(f).page != before.page))
            result = 25; // the list moved, not the projection
        else if (window == screen2() && seen(f).page == before.page)
            result = 26; // the projection paged
        else if (search && seen(f).search != before.search + QLatin1Char('x'))
            result = 27;
    }
    if (other)
        XCloseDisplay(other);
    presentationState().showRunning = false;
    for (GlobalHotKey *k : {hotKey(m, "VBHotKey1"), hotKey(m, "VBHotKey2"), hotKey(m, "VBHotKey3"), hotKey(m, "VBHotKey4")})
        k->setActive(false);
    return result;
}

// Pause while a modal dialog is open on the main window: the dialog keeps
// the keys, and LIVE stays off to say so; the projection's page does not
// move. Once the dialog is closed, Pause hands the keys to the projection
// and LIVE lights.
int runModal(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    hotKey(m, "VBHotKey1")->setActive(true);
    if (!displayed(f, QStringLiteral("Hymn")))
        return 13;
    m->Live(true);
    if (!xdotoolKey("Pause") || !waitFor([&] { return controls::control<QLabel>(m, "lblLive")->isHidden() && QApplication::activeWindow() == m; }))
        return 14;
    int result = 15; // the dialog was never seen
    QTimer::singleShot(0, m, [&] {
        QWidget *options = nullptr;
        if (!waitFor([&] {
                options = QApplication::activeModalWidget();
                return options && QApplication::activeWindow() == options;
            })) {
            return;
        }
        const QString page = f.page();
        if (!xdotoolKey("Pause"))
            result = 16;
        else if (QTest::qWait(1000), !controls::control<QLabel>(m, "lblLive")->isHidden())
            result = 17; // LIVE lit while the dialog has the keys
        else if (QApplication::activeWindow() != options)
            result = 18;
        else if (!xdotoolKey("Down") || (QTest::qWait(500), f.page() != page))
            result = 19;
        else
            result = 0;
        if (auto *d = qobject_cast<QDialog *>(options))
            d->reject();
    });
    if (auto *options = m->findChild<QAction *>(QStringLiteral("mnuDefaults")))
        options->trigger();
    if (result != 0)
        return result;
    if (!waitFor([&] { return QApplication::activeWindow() == m; }))
        return 20;
    // Closed: Pause goes live again, with the keys on the projection.
    if (!xdotoolKey("Pause") || !waitFor([&] { return !controls::control<QLabel>(m, "lblLive")->isHidden(); }))
        return 21;
    if (!waitFor([&] { return QApplication::activeWindow() == screen2() && xtest::inputFocus() == screen2()->winId(); }))
        return 22;
    hotKey(m, "VBHotKey1")->setActive(false);
    return 0;
}

} // namespace

class TstHotKeysX11 : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        xtest::started(m_x.start(QStringLiteral("1824x768x24")));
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
        QCOMPARE(m_x.runChild({QStringLiteral("--keys"), mode}), 0);
    }

    // Where the keyboard goes after each hot key, as the window manager
    // lets it: the keys reach the window the operator expects them in.
    void focusAfterKeys_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("live");
        QTest::newRow("Pause while live: the list") << "Pause" << "main" << "TDBGrid1" << false;
        QTest::newRow("Pause while another program has the keys: the list")
            << "Pause-other" << "main" << "TDBGrid1" << false;
        QTest::newRow("Pause again: the projection") << "Pause-twice" << "projection" << "" << true;
        QTest::newRow("UnPause (Pause typed into the title box): the projection")
            << "Pause-in-title" << "projection" << "" << true;
        QTest::newRow("N during a show: the projection, live") << "n" << "projection" << "" << true;
        QTest::newRow("Esc during a show: the search box") << "Escape" << "main" << "txtSearch" << false;
    }
    void pauseWithAModalDialog()
    {
        QCOMPARE(m_x.runChild({QStringLiteral("--modal")}), 0);
    }

    void focusAfterKeys()
    {
        QFETCH(QString, how);
        QFETCH(QString, target);
        QFETCH(QString, focus);
        QFETCH(bool, live);
        QCOMPARE(m_x.runChild({QStringLiteral("--focus"), how, target, focus, live ? QStringLiteral("1") : QStringLiteral("0")}),
                 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstHotKeysX11>(
        argc, argv,
        {{QStringLiteral("--keys"),
          [](const QStringList &args) {
              return withHotKeys([&](MainWindowFixture &f) { return runKeys(f, args.value(0)); });
          }},
         {QStringLiteral("--modal"),
          [](const QStringList &) { return withHotKeys([](MainWindowFixture &f) { return runModal(f); }); }},
         {QStringLiteral("--focus"), [](const QStringList &args) {
              return withHotKeys([&](MainWindowFixture &f) {
                  return runFocus(f, args.value(0), args.value(1), args.value(2), args.value(3) == QLatin1String("1"));
              });
          }}});
}

#include "tst_hotkeysx11.moc"
