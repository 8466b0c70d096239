// A window's paint settled ahead (WindowSurface::settlePaint), on a real X
// server (a private Xvfb): once the server has taken a paint, settling
// paints nothing, changes no pixel and asks the server one question; the
// window's next paint over the same part then goes out without asking
// first, where a paint not settled asks, and the server shows each paint.
// The X case runs in a child process of this test on the xcb platform.
#include "common/serverwait.h"
#include "common/xchild.h"
#include "common/xvfb.h"
#include "platform/windowsurface.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

class Filled : public QWidget
{
public:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), colour);
    }
    QColor colour = QColor(30, 140, 200);
    int paints = 0;
};

using xtest::connection;
using xtest::roundTrip;

// The number of the program's next request to the server: the requests
// sent between two of these are their difference less one.
unsigned int nextRequest()
{
    return xcb_no_operation(connection()).sequence;
}

// The requests `work` sends the server.
template<typename Work>
unsigned int requestsOf(Work work)
{
    const unsigned int before = nextRequest();
    work();
    return nextRequest() - before - 1;
}

// The pixel the server shows at `global` on the screen.
QRgb shownAt(const QPoint &global)
{
    roundTrip();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    xcb_get_image_reply_t *pixel = xcb_get_image_reply(
        connection(),
        xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(global.x()), int16_t(global.y()), 1, 1,
                      ~0u),
        nullptr);
    QRgb rgb = 0;
    if (pixel && xcb_get_image_data_length(pixel) >= 4) {
        const uint8_t *b = xcb_get_image_data(pixel);
        rgb = qRgb(b[2], b[1], b[0]);
    }
    std::free(pixel);
    return rgb;
}

// Exit codes: 0 all held; 10 + n the n-th check failed.
int runChild(const QStringList &)
{
    Filled w;
    w.setWindowFlags(Qt::FramelessWindowHint);
    w.setGeometry(QRect(QPoint(20, 30), QSize(400, 300)));
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 11;
    const QRect part(10, 10, 50, 40);
    const QPoint inPart = w.mapToGlobal(part.center());
    // Painted whole, and taken by the server.
    w.repaint();
    roundTrip();
    auto *image = w.backingStore() ? dynamic_cast<QImage *>(w.backingStore()->paintDevice()) : nullptr;
    if (!image || image->size() != w.size())
        return 12;

    // Settling paints nothing and asks one question.
    const QImage painted = image->copy();
    const int paints = w.paints;
    const unsigned int settling = requestsOf([&] { WindowSurface::settlePaint(&w); });
    if (settling != 1)
        return 13;
    if (w.paints != paints || *image != painted)
        return 14;

    // The next paint of the part, settled, does not ask the server first.
    w.colour = QColor(200, 40, 90);
    const unsigned int settled = requestsOf([&] { w.repaint(part); });
    if (w.paints != paints + 1)
        return 15;
    if (shownAt(inPart) != w.colour.rgb())
        return 16;
    // Not settled, a paint over the same part does: one request more.
    w.colour = QColor(60, 180, 40);
    const unsigned int unsettled = requestsOf([&] { w.repaint(part); });
    if (unsettled != settled + 1)
        return 17;
    if (shownAt(inPart) != w.colour.rgb())
        return 18;
    // Outside the part the first paint stays.
    if (shownAt(w.mapToGlobal(QPoint(200, 200))) != QColor(30, 140, 200).rgb())
        return 19;
    return 0;
}

} // namespace

class TstWindowSurfaceX11 : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        xtest::started(m_x.start());
    }

    void settledPaint()
    {
        QCOMPARE(m_x.runChild({QStringLiteral("--child")}, 60000), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstWindowSurfaceX11>(argc, argv, {{QStringLiteral("--child"), runChild}});
}

#include "tst_windowsurfacex11.moc"
