// Display with the small monitor on, on a real X server with a window
// manager (a private Xvfb with openbox and two monitors): the first
// Display and each one after Esc leave the keyboard with the projection
// (in the program and on the server) and the operator live, the
// projection on the projector above the rest and the small monitor shown
// on the operator's monitor with the projection's page; the operator's
// keys page the projection; Esc gives the main window's list the keyboard
// and takes the small monitor away. Each case runs the main window in a
// child process of this test on the xcb platform.
#include "common/mainwindowfixture.h"
#include "common/xchild.h"
#include "common/xvfb.h"

#include "platform/twipslabel.h"
#include "projection/frmsmallscreen.h"
#include "settings/projectionsize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <X11/Xlib.h>

namespace {

using xtest::waitFor;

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
    gShowMonitor = true;
    for (int round = 0; round < 3; ++round) {
        const int base = 20 * round;
        if (!f.display(QStringLiteral("Hymn")))
            return base + 12;
        if (!waitFor([&] { return projectionHasTheKeys() && m->lblLive->isVisible(); }))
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
                          && QApplication::focusWidget() == m->TDBGrid1 && !frmSmallScreenLoaded();
               }))
            return base + 22;
        if (!waitFor([&] { return xtest::inputFocus() == m->winId(); }))
            return base + 23;
    }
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
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstDisplayX11>(argc, argv, {{QStringLiteral("--child"), [](const QStringList &) {
                                                            MainWindowFixture f;
                                                            return f.runOnce([&] { return runDisplays(f); });
                                                        }}});
}

#include "tst_displayx11.moc"
