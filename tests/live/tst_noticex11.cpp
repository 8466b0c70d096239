// A notice on a real X server with a window manager (a private Xvfb with
// openbox and two monitors, the projector on either side of the
// operator's): the window manager stacks the notice above the projection
// and the projection above another program's window on the projector,
// and the notice's colour is what the server shows there, also after the
// operator goes back to the main window. Each case runs the main window in
// a child process of this test on the xcb platform.
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "core/shutdownsettings.h"
#include "live/noticepanel.h"
#include "library/entrylistpanel.h"
#include "common/xchild.h"
#include "common/xvfb.h"

#include "platform/windowmanager.h"
#include "projection/frmmessage.h"
#include "settings/projectionsize.h"

#include <QApplication>
#include <QTableView>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using xtest::waitFor;

// A window of another program, mapped over the projector's monitor.
Display *anotherWindowAt(const QRect &r)
{
    Display *other = XOpenDisplay(nullptr);
    if (!other)
        return nullptr;
    const Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), r.x(), r.y(), unsigned(r.width()),
                                         unsigned(r.height()), 0, 0, 0x00FF00);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = r.x();
    hints.y = r.y();
    hints.width = r.width();
    hints.height = r.height();
    XSetWMNormalHints(other, w, &hints);
    XMapRaised(other, w);
    XSync(other, False);
    return other;
}

// 0 when all held, else 10 + n when the n-th check failed.
int runNotice(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 12;
    Display *other = anotherWindowAt(projector->adjusted(50, 50, -50, -50));
    if (!other)
        return 13;
    QTest::qWait(300);
    if (!f.display(QStringLiteral("Hymn")) || !waitFor([&] { return QApplication::activeWindow() == screen2(); }))
        return 14;
    Screen2 *s = screen2();
    if (s->geometry() != *projector)
        return 15;
    // The operator's notice key on the projection.
    if (!xtest::xdotool({QStringLiteral("key"), QStringLiteral("m")})
        || !waitFor([] { return frmMessageLoaded() && frmMessage()->isVisible(); }))
        return 16;
    FrmMessage *n = frmMessage();
    // Slid in: its bottom edge on the projection's.
    if (!waitFor([&] { return frmMessageLoaded() && n->geometry().bottom() == projector->bottom(); }, 8000))
        return 17;
    const QRect notice = n->geometry();
    if (!projector->contains(notice))
        return 18;
    const int back = m->noticePanel()->settings().backColour;
    const long rgb = ((back & 0xFF) << 16) | (back & 0xFF00) | ((back >> 16) & 0xFF);
    const QPoint inNotice(notice.right() - 3, notice.bottom() - 2);
    const QPoint inProjection(projector->center().x(), projector->top() + 60);
    int result = 0;
    for (int round = 0; round < 2 && result == 0; ++round) {
        if (round == 1) {
            // The operator goes back to the main window.
            WindowManager::activate(m, m->entryListPanel()->grid());
            if (!waitFor([&] { return QApplication::activeWindow() == m; })) {
                result = 19;
                break;
            }
            QTest::qWait(300);
        }
        if (!waitFor([&] { return xtest::topmostAt(inNotice) == xtest::frameOf(n->winId()); }, 3000))
            result = 20; // the notice is the topmost window there
        else if (!waitFor([&] { return xtest::topmostAt(inProjection) == xtest::frameOf(s->winId()); }, 3000))
            result = 21; // the projection is above the other program's window
        else if (!waitFor([&] { return xtest::pixelAt(inNotice) == rgb; }, 3000))
            result = 22; // and the notice's colour is what the projector shows
    }
    if (frmMessageLoaded())
        m->noticePanel()->cmdRemove_Click();
    XCloseDisplay(other);
    return result;
}

// Whether the notice stands at `notice`, where it slid in, and is the
// topmost window there on the projector, and the projection on the rest of
// the projector, once the window manager has done with them: on a busy
// machine the projection mapped can lie over the notice for a moment
// before it goes back on top, and the window manager carries out the
// slide's last moves seconds late, while the notice's geometry in the
// program goes back to places its replies name.
bool noticeOnTop(Screen2 *s, const QRect &projector, const QRect &notice)
{
    if (!frmMessageLoaded() || !frmMessage()->isVisible())
        return false;
    FrmMessage *n = frmMessage();
    if (!waitFor([&] { return xtest::placeOnServer(n->winId()) == notice; })) {
        const QRect at = xtest::placeOnServer(n->winId());
        qWarning("the notice stands at %d,%d %dx%d, not where it slid in", at.x(), at.y(), at.width(), at.height());
        return false;
    }
    const QPoint inNotice(notice.right() - 3, notice.bottom() - 2);
    const QPoint inProjection(projector.center().x(), projector.top() + 60);
    const auto onTop = [&] {
        return xtest::topmostAt(inNotice) == xtest::frameOf(n->winId())
               && xtest::topmostAt(inProjection) == xtest::frameOf(s->winId());
    };
    if (waitFor(onTop, 3000)) {
        QTest::qWait(300);
        if (waitFor(onTop, 3000))
            return true;
    }
    qWarning("on top at the notice %lx (the notice's frame %lx), at the projection %lx (its frame %lx)",
             xtest::topmostAt(inNotice), xtest::frameOf(n->winId()), xtest::topmostAt(inProjection),
             xtest::frameOf(s->winId()));
    return false;
}

// A notice shown on the projector while nothing is displayed (before the
// service, or after Esc) stays above the projection when Display then shows
// it, and when the operator goes back to the main window and the projection
// is made live again; Esc on the projection takes it away. 0 when all held,
// else 10 + n.
int runNoticeBeforeDisplay(MainWindowFixture &f)
{
    FrmChorus *m = f.m;
    const auto projector = ProjectionSize::projectorScreen();
    if (!projector)
        return 12;
    controls::control<QLineEdit>(m, "txtSeconds")->setText(QStringLiteral("0"));
    for (int display = 0; display < 2; ++display) {
        m->SSTab1->setCurrentIndex(4);
        m->noticePanel()->cmdNotify_Click();
        if (!waitFor([&] { return frmMessageLoaded() && frmMessage()->isVisible()
                                  && frmMessage()->geometry().bottom() == projector->bottom(); }, 8000))
            return 13;
        FrmMessage *n = frmMessage();
        // Where the program put it; the server has it there once the window
        // manager has carried out the slide.
        const QRect notice = n->geometry();
        const QPoint inNotice(notice.right() - 3, notice.bottom() - 2);
        if (!waitFor([&] { return xtest::placeOnServer(n->winId()) == notice; })
            || !waitFor([&] { return xtest::topmostAt(inNotice) == xtest::frameOf(n->winId()); }, 3000))
            return 14;
        if (!f.display(QStringLiteral("Hymn")) || !waitFor([] { return screen2()->isVisible(); }))
            return 15;
        if (!noticeOnTop(screen2(), *projector, notice))
            return 16; // covered by the projection shown after it
        if (display == 1) {
            // Back at the main window, then live on the projection again.
            WindowManager::activate(m, m->entryListPanel()->grid());
            if (!waitFor([&] { return QApplication::activeWindow() == m; }))
                return 17;
            WindowManager::activate(screen2());
            m->Live(true);
            QTest::qWait(300);
            if (!noticeOnTop(screen2(), *projector, notice))
                return 18;
            const int back = m->noticePanel()->settings().backColour;
            const long rgb = ((back & 0xFF) << 16) | (back & 0xFF00) | ((back >> 16) & 0xFF);
            if (!waitFor([&] { return xtest::pixelAt(inNotice) == rgb; }, 3000))
                return 19; // the projector shows the notice's colour
        }
        // The operator leaves the projection with Esc, which takes the
        // notice away with it.
        f.key(27);
        if (!waitFor([] { return !screen2()->isVisible() && !frmMessageLoaded(); }))
            return 20;
    }
    return 0;
}

} // namespace

class TstNoticeX11 : public QObject
{
    Q_OBJECT

private slots:
    void noticeAboveTheProjection_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("projector right of the operator's monitor") << "right";
        QTest::newRow("projector left of the operator's monitor") << "left";
    }
    void noticeAboveTheProjection()
    {
        QFETCH(QString, side);
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(side)))
            QCOMPARE(x.runChild({QStringLiteral("--child")}), 0);
    }
    void noticeShownBeforeDisplayStaysAbove()
    {
        PrivateXServer x;
        if (xtest::started(x.startWithProjector(QStringLiteral("right"))))
            QCOMPARE(x.runChild({QStringLiteral("--before-display")}), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstNoticeX11>(argc, argv, {{QStringLiteral("--child"), [](const QStringList &) {
                                                           MainWindowFixture f;
                                                           return f.runOnce([&] { return runNotice(f); });
                                                       }},
                                                      {QStringLiteral("--before-display"), [](const QStringList &) {
                                                           MainWindowFixture f;
                                                           return f.runOnce([&] { return runNoticeBeforeDisplay(f); });
                                                       }}});
}

#include "tst_noticex11.moc"
