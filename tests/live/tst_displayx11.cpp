// Display with the small monitor on, on a real X server with a window
// manager (a private Xvfb with openbox and two monitors): the first
// Display and each one after Esc leave the keyboard with the projection
// (in the program and on the server) and the operator live, the
// projection on the projector above the rest and the small monitor shown
// on the operator's monitor with the projection's page; the operator's
// keys page the projection; Esc gives the main window's list the keyboard
// and takes the small monitor away. Keys typed right after Display was
// asked for, before the projection has the keyboard, are the projection's:
// an Esc ends that Display, a Down pages it.
// Each case runs the main window in a child process of this test on the
// xcb platform.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/listprobe.h"
#include "library/entrylistpanel.h"
#include "common/mainwindowfixture.h"
#include "common/xchild.h"
#include "common/xvfb.h"
#include "settings/settingsstate.h"

#include "platform/twipslabel.h"
#include "projection/frmsmallscreen.h"
#include "projection/sequenceletters.h"
#include "settings/projectionsize.h"

#include <QLabel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QWindow>

namespace {

using xtest::waitFor;

bool viewable(QWidget *w)
{
    return xtest::viewable(w->winId());
}

// The projection has the keyboard, in the program and on the server.
bool projectionHasTheKeys()
{
    return screen2Loaded() && QApplication::activeWindow() == screen2()
           && xtest::inputFocus() == screen2()->winId();
}

// 0 when all held, else 10 + n when the n-th check failed (+ 20 for each
// Display before).
int runDisplays(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 11;
    settingsState().showMonitor = true;
    for (int round = 0; round < 3; ++round) {
        const int base = 20 * round;
        if (!f.display(QStringLiteral("Hymn")))
            return base + 12;
        if (!waitFor([&] { return projectionHasTheKeys() && controls::control<QLabel>(m, "lblLive")->isVisible(); }))
            return base + 13;
        Screen2 *s = screen2();
        if (s->geometry() != *projector
            || !waitFor([&] { return xtest::topmostAt(s->geometry().center()) == xtest::frameOf(s->winId()); }))
            return base + 14;
        // The small monitor, on the operator's monitor, copies the page.
        if (!frmSmallScreenLoaded())
            return base + 15;
        FrmSmallScreen *small = frmSmallScreen();
        if (!waitFor([&] { return small->isVisible() && viewable(small); }))
            return base + 16;
        if (projector->intersects(small->frameGeometry()))
            return base + 17;
        if (small->lblSmall->caption() != s->lblScreen[0]->caption() || small->lblSmall->isHidden())
            return base + 18;
        // Its showing leaves the keyboard where it was, all along.
        QElapsedTimer kept;
        kept.start();
        while (kept.elapsed() < 400) {
            QTest::qWait(5);
            if (!projectionHasTheKeys())
                return base + 19;
        }
        // The operator's keys page the projection.
        const QString before = f.page();
        if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Down")})
            || !waitFor([&] { return f.page() != before; }))
            return base + 20;
        if (!waitFor([&] { return small->lblSmall->caption() == s->lblScreen[0]->caption(); }))
            return base + 21;
        // Esc: back to the list, the small monitor gone.
        if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")})
            || !waitFor([&] {
                   return !screen2Loaded() && QApplication::activeWindow() == m
                          && QApplication::focusWidget() == m->entryListPanel()->grid() && !frmSmallScreenLoaded();
               }))
            return base + 22;
        if (!waitFor([&] { return xtest::inputFocus() == m->winId(); }))
            return base + 23;
    }
    return 0;
}

// The sequence letters shown in `row`, each with its mark: "[shown]" on
// the step shown, "[last]" on it on its last page.
QStringList marks(const SequenceLetters::Row &row)
{
    QStringList out;
    for (int i = 1; i <= SequenceLetters::count(row); ++i) {
        const TwipsLabel *l = row[i];
        if (l->isHidden())
            continue;
        QString mark = l->caption();
        if (l->bordered())
            mark += l->opaque() ? QStringLiteral("[last]") : QStringLiteral("[shown]");
        out << mark;
    }
    return out;
}

// The small monitor is shown with the projection's page and marks the
// step the projection marks.
bool smallMonitorCopiesTheProjection()
{
    if (!frmSmallScreenLoaded() || !screen2Loaded())
        return false;
    FrmSmallScreen *small = frmSmallScreen();
    if (!waitFor([&] { return small->isVisible() && viewable(small); }))
        return false;
    const Screen2 *s = screen2();
    const bool same = small->lblSmall->caption() == s->lblScreen[0]->caption() && !small->lblSmall->isHidden()
                      && marks(small->lblSeq) == marks(s->lblSeq) && marks(s->lblSeq).join(QString()).contains('[');
    if (!same)
        qWarning() << "the small monitor shows" << small->lblSmall->caption() << marks(small->lblSeq)
                   << "and the projection" << s->lblScreen[0]->caption() << marks(s->lblSeq);
    return same;
}

// xdotool's click on the middle of `w`.
QStringList clickOn(const QWidget *w)
{
    const QPoint p = w->mapToGlobal(w->rect().center());
    return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
            QStringLiteral("1")};
}

bool mainWindowHasTheKeys(FrmChorus *m)
{
    return QApplication::activeWindow() == m && xtest::inputFocus() == m->winId();
}

// The main window has the keyboard, its list the focus, and no projection
// stands, for `ms` on end.
bool backAtTheList(MainWindowFixture &f, int ms)
{
    const auto back = [&] {
        return !(screen2Loaded() && screen2()->isVisible()) && mainWindowHasTheKeys(f.m)
               && QApplication::focusWidget() == f.m->entryListPanel()->grid();
    };
    if (!waitFor(back))
        return false;
    QElapsedTimer kept;
    kept.start();
    while (kept.elapsed() < ms) {
        QTest::qWait(10);
        if (!back())
            return false;
    }
    return true;
}

// The operator clicks the search box and types `text`; whether the search
// has run.
bool searchFor(MainWindowFixture &f, const QString &text)
{
    QLineEdit *box = controls::control<QLineEdit>(f.m, "txtSearch");
    return xtest::xdotool(clickOn(box)) && waitFor([&] { return QApplication::focusWidget() == box; })
           && xtest::xdotool({QStringLiteral("type"), text})
           && waitFor([&] { return box->text() == text && !controls::control<QTimer>(f.m, "Timer1")->isActive(); });
}

// Esc typed in the search box clears it, as it does with no Display.
bool escClearsTheSearchBox(MainWindowFixture &f)
{
    return searchFor(f, QStringLiteral("qqzz")) && xtest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")})
           && waitFor([&] { return controls::control<QLineEdit>(f.m, "txtSearch")->text().isEmpty(); });
}

// Display asked for by `ask` ("alt+d", "Return" or "click"), Esc typed at
// once (`late` false: xdotool types both before this program reads either)
// or once the projection has the keyboard: the projection goes and the
// list has the keyboard again. 0 when all held, else the failed check.
int runEscapeAtDisplay(MainWindowFixture &f, const QString &ask, bool late)
{
    FrmChorus *m = f.m;
    if (!waitFor([&] { return mainWindowHasTheKeys(m); }))
        return 11;
    // Whether the projection ever had the keyboard.
    bool projectionHadTheKeys = false;
    QObject watching;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &watching, [&](QWindow *window) {
        if (window && screen2Loaded() && window == screen2()->windowHandle())
            projectionHadTheKeys = true;
    });
    if (!f.moveTo(QStringLiteral("Hymn")))
        return 12;
    m->entryListPanel()->grid()->setFocus();
    QStringList asking;
    if (ask == QLatin1String("click"))
        asking = clickOn(controls::control<QPushButton>(m, "cmdDisplay"));
    else
        asking = QStringList{QStringLiteral("key"), ask};
    if (!late)
        asking << QStringLiteral("key") << QStringLiteral("Escape");
    if (!xtest::xdotool(asking))
        return 13;
    if (late) {
        if (!waitFor(projectionHasTheKeys))
            return 14;
        if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}))
            return 15;
    }
    // The projection went up, had the keyboard, and went with the Esc.
    if (!waitFor([&] { return projectionHadTheKeys; }))
        return 16;
    if (!backAtTheList(f, 500))
        return 17;
    if (!escClearsTheSearchBox(f))
        return 18;
    return 0;
}

// Whether a key reached the projection before its window was exposed
// (mapped, its first page sent): a page step then painted over the first
// page before the projector ever showed it.
class KeysBeforeThePage final : public QObject
{
public:
    KeysBeforeThePage() { qApp->installEventFilter(this); }
    ~KeysBeforeThePage() override { qApp->removeEventFilter(this); }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && screen2Loaded()) {
            const auto *w = qobject_cast<QWidget *>(watched);
            const QWindow *window = screen2()->windowHandle();
            if (w && w->window() == screen2() && !(window && window->isExposed()))
                m_seen = true;
        }
        return false;
    }

private:
    bool m_seen = false;
};

// Display asked for by `ask` ("alt+d", "Return" or "click") on Hymn and
// `keys` typed at once (xdotool types them before this program reads the
// ask): they page the projection as if typed there, once it has the
// keyboard, and not before its window shows its first page. `page` is the page the projection then shows, or empty when
// the keys end with the projection gone; `title` the entry the list is then
// on (a key typed after an Esc is the list's again; "<next>": the row after
// Hymn).
int runKeysAtDisplay(MainWindowFixture &f, const QString &ask, const QStringList &keys, const QString &page,
                     const QString &title)
{
    FrmChorus *m = f.m;
    settingsState().showMonitor = true;
    if (!waitFor([&] { return mainWindowHasTheKeys(m); }))
        return 11;
    if (!f.moveTo(QStringLiteral("Hymn")))
        return 12;
    const QStringList listed = listprobe::titles(m);
    const QString expected =
        title == QLatin1String("<next>") ? listed.value(listed.indexOf(QStringLiteral("Hymn")) + 1) : title;
    // Whether the projection ever had the keyboard.
    bool projectionHadTheKeys = false;
    QObject watching;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &watching, [&](QWindow *window) {
        if (window && screen2Loaded() && window == screen2()->windowHandle())
            projectionHadTheKeys = true;
    });
    m->entryListPanel()->grid()->setFocus();
    const KeysBeforeThePage early;
    QStringList typing = ask == QLatin1String("click") ? clickOn(controls::control<QPushButton>(m, "cmdDisplay")) : QStringList{QStringLiteral("key"), ask};
    typing << QStringLiteral("key") << keys;
    if (!xtest::xdotool(typing))
        return 13;
    if (page.isEmpty()) {
        if (!waitFor([&] { return projectionHadTheKeys; }))
            return 18;
        if (!backAtTheList(f, 300)) {
            qWarning() << "projection" << (screen2Loaded() && screen2()->isVisible()) << "page" << f.page()
                       << "active" << QApplication::activeWindow() << "focus" << QApplication::focusWidget();
            return 14;
        }
    } else {
        if (!waitFor([&] { return projectionHasTheKeys() && f.page() == page; })) {
            qWarning() << "the projection shows" << f.page() << "and the list is on" << editorControls(m).txtTitle->text();
            return 15;
        }
        // And it stays there: no key is left to come.
        QTest::qWait(300);
        if (f.page() != page || !projectionHasTheKeys())
            return 16;
        if (early.seen())
            return 19;
        if (!smallMonitorCopiesTheProjection())
            return 20;
    }
    if (expected.isEmpty() || editorControls(m).txtTitle->text() != expected)
        return 17;
    return 0;
}

// Sends a Down through the X server as soon as the projection's window is
// exposed with its first page (xdotool started then, not waited for).
class DownAtSight final : public QObject
{
public:
    DownAtSight() { qApp->installEventFilter(this); }
    ~DownAtSight() override { qApp->removeEventFilter(this); }
    bool sent() const { return m_sent; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_sent && event->type() == QEvent::Expose && screen2Loaded() && watched == screen2()->windowHandle()
            && screen2()->windowHandle()->isExposed())
            m_sent = QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
        return false;
    }

private:
    bool m_sent = false;
};

// Enter on Hymn and a Down typed as soon as the projection shows its first
// page: the projection shows the second page, and the small monitor, shown
// after the first page, ends on the projection's page and step.
int runDownAtSight(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    settingsState().showMonitor = true;
    if (!waitFor([&] { return mainWindowHasTheKeys(m); }))
        return 11;
    if (!f.moveTo(QStringLiteral("Hymn")))
        return 12;
    m->entryListPanel()->grid()->setFocus();
    const DownAtSight down;
    if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("Return")}))
        return 13;
    if (!waitFor([&] { return down.sent(); }))
        return 14;
    if (!waitFor([&] { return projectionHasTheKeys() && f.page() == QLatin1String("Line 4/Line 5"); })) {
        qWarning() << "the projection shows" << f.page();
        return 15;
    }
    QTest::qWait(300);
    if (f.page() != QLatin1String("Line 4/Line 5") || !projectionHasTheKeys())
        return 16;
    if (!smallMonitorCopiesTheProjection())
        return 17;
    if (editorControls(m).txtTitle->text() != QLatin1String("Hymn"))
        return 18;
    return 0;
}

// Alt+D on a presentation entry, whose Display puts no projection up (it
// starts the slide show instead), Esc typed at once in the search box: the
// Esc clears the box as it would with no Display, and a later Esc does too.
int runEscapeAtRefusedDisplay(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    QLineEdit *box = controls::control<QLineEdit>(m, "txtSearch");
    if (!waitFor([&] { return mainWindowHasTheKeys(m); }))
        return 11;
    if (!searchFor(f, QStringLiteral("Slides")) || !f.moveTo(QStringLiteral("Slides")))
        return 12;
    QSignalSpy clicked(controls::control<QPushButton>(m, "cmdDisplay"), &QPushButton::clicked);
    if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("alt+d"), QStringLiteral("Escape")}))
        return 13;
    if (!waitFor([&] { return clicked.count() == 1 && box->text().isEmpty(); }))
        return 14;
    QTest::qWait(300);
    if (screen2Loaded() && screen2()->isVisible())
        return 15;
    if (!escClearsTheSearchBox(f))
        return 16;
    return 0;
}

} // namespace

class TstDisplayX11 : public QObject
{
    Q_OBJECT

private slots:
    void displayWithTheSmallMonitor_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("projector right of the operator's monitor") << "right";
        QTest::newRow("projector left of the operator's monitor") << "left";
    }
    void displayWithTheSmallMonitor()
    {
        QFETCH(QString, side);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(side)))
            QCOMPARE(x.runChild({QStringLiteral("--child")}), 0);
    }

    void escTypedRightAfterDisplay_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::addColumn<bool>("late");
        QTest::newRow("Alt+D, Esc at once") << "alt+d" << false;
        QTest::newRow("Enter, Esc at once") << "Return" << false;
        QTest::newRow("button clicked, Esc at once") << "click" << false;
        QTest::newRow("Alt+D, Esc once the projection has the keys") << "alt+d" << true;
    }
    void escTypedRightAfterDisplay()
    {
        QFETCH(QString, ask);
        QFETCH(bool, late);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--escape"), ask, late ? QStringLiteral("late") : QString()}), 0);
    }

    // Keys typed before the projection has the keyboard are its own, in
    // the order typed: a Down no longer moves the list to the next entry
    // while the projection stays on its first page.
    void keysTypedRightAfterDisplay_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        // Verse 1 fills two pages.
        const QString second = QStringLiteral("Line 4/Line 5");
        QTest::newRow("Enter, Down") << "Return" << QStringList{"Down"} << second << "Hymn";
        QTest::newRow("Alt+D, Down Down") << "alt+d" << QStringList{"Down", "Down"} << "Chorus" << "Hymn";
        QTest::newRow("button clicked, Down") << "click" << QStringList{"Down"} << second << "Hymn";
        QTest::newRow("Enter, Down Up") << "Return" << QStringList{"Down", "Up"} << "Line 1/Line 2/Line 3" << "Hymn";
        QTest::newRow("Enter, Down Esc") << "Return" << QStringList{"Down", "Escape"} << QString() << "Hymn";
        QTest::newRow("Enter, Esc Down: the Down is the list's")
            << "Return" << QStringList{"Escape", "Down"} << QString() << "<next>";
    }
    void keysTypedRightAfterDisplay()
    {
        QFETCH(QString, ask);
        QFETCH(QStringList, keys);
        QFETCH(QString, page);
        QFETCH(QString, title);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild(QStringList{QStringLiteral("--keys"), ask, page, title} + keys), 0);
    }

    // A Down typed at the sight of the first page (it may come before the
    // small monitor is shown, or after).
    void downTypedAtTheSightOfThePage()
    {
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--at-sight")}), 0);
    }

    void escTypedRightAfterARefusedDisplay()
    {
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--refused")}), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstDisplayX11>(
        argc, argv,
        {{QStringLiteral("--child"),
          [](const QStringList &) {
              MainWindowFixture f;
              return f.runOnce([&] { return runDisplays(f); });
          }},
         {QStringLiteral("--escape"),
          [](const QStringList &args) {
              MainWindowFixture f;
              return f.runOnce([&] {
                  return runEscapeAtDisplay(f, args.value(0), args.value(1) == QLatin1String("late"));
              });
          }},
         {QStringLiteral("--keys"),
          [](const QStringList &args) {
              MainWindowFixture f;
              return f.runOnce(
                  [&] { return runKeysAtDisplay(f, args.value(0), args.mid(3), args.value(1), args.value(2)); });
          }},
         {QStringLiteral("--at-sight"),
          [](const QStringList &) {
              MainWindowFixture f;
              return f.runOnce([&] { return runDownAtSight(f); });
          }},
         {QStringLiteral("--refused"), [](const QStringList &) {
              MainWindowFixture f;
              return f.runOnce([&] { return runEscapeAtRefusedDisplay(f); });
          }}});
}

#include "tst_displayx11.moc"
