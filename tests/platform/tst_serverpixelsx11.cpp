// The X server reads a window's new pixels once before the window is
// shown, on a real X server (a private Xvfb): the segment it reads is the
// window's (the one segment made with its pixels), nothing is shown and
// no pixel changes, and the window shows its paint when it is shown. The
// X case runs in a child process of this test on the xcb platform.
#include "common/serverwait.h"
#include "common/xchild.h"
#include "common/xvfb.h"
#include "platform/serverpixels.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// X errors sent to the program's connection.
class ErrorCount : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type == "xcb_generic_event_t" && static_cast<xcb_generic_event_t *>(message)->response_type == 0)
            ++errors;
        return false;
    }
    int errors = 0;
};

class Filled : public QWidget
{
public:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(30, 140, 200)); }
};

using xtest::connection;
using xtest::roundTrip;

// Exit codes: 0 all held; 10 + n the n-th check failed.
int runChild(const QStringList &args)
{
    const QSize size(args.value(0).toInt(), args.value(1).toInt());
    ErrorCount errors;
    qApp->installNativeEventFilter(&errors);
    Filled w;
    w.setWindowFlags(Qt::FramelessWindowHint);
    w.setGeometry(QRect(QPoint(20, 30), size));
    w.winId();
    QBackingStore *store = w.backingStore();
    if (!store)
        return 11;

    const QList<quint32> before = ServerPixels::sharedSegments(&w);
    store->resize(size);
    const QList<quint32> after = ServerPixels::sharedSegments(&w);
    if (after.size() != before.size() + 1)
        return 12;
    // The pixels painted before the server reads them.
    auto *image = dynamic_cast<QImage *>(store->paintDevice());
    if (!image || image->size() != size)
        return 13;
    image->fill(QColor(200, 40, 90));
    const QImage painted = image->copy();

    // Read once: the window's new segment, and only a new one.
    if (!ServerPixels::readAhead(&w, before, image->sizeInBytes()))
        return 14;
    if (ServerPixels::readAhead(&w, after, image->sizeInBytes()))
        return 15;
    roundTrip();
    if (errors.errors != 0)
        return 16;
    if (*image != painted)
        return 17;
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        connection(), xcb_get_window_attributes(connection(), xcb_window_t(w.winId())), nullptr);
    const bool unmapped = attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED;
    std::free(attributes);
    if (!unmapped)
        return 18;

    // Shown, the window shows its paint.
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 19;
    const QPoint middle = w.mapToGlobal(QPoint(size.width() / 2, size.height() / 2));
    bool shown = false;
    QElapsedTimer waited;
    waited.start();
    while (!shown && waited.elapsed() < 5000) {
        roundTrip();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
        xcb_get_image_reply_t *pixel = xcb_get_image_reply(
            connection(),
            xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(middle.x()), int16_t(middle.y()), 1, 1,
                          ~0u),
            nullptr);
        if (pixel && xcb_get_image_data_length(pixel) >= 4) {
            const uint8_t *b = xcb_get_image_data(pixel);
            shown = b[0] == 200 && b[1] == 140 && b[2] == 30;
        }
        std::free(pixel);
    }
    if (!shown)
        return 20;
    if (errors.errors != 0)
        return 21;
    return 0;
}

} // namespace

class TstServerPixelsX11 : public QObject
{
    Q_OBJECT
    PrivateXServer m_x;

private slots:
    void initTestCase()
    {
        xtest::started(m_x.start());
    }

    void readOnceBeforeShown_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("whole pages") << 640 << 480;
        QTest::newRow("a part of a page at the end") << 333 << 77;
    }
    void readOnceBeforeShown()
    {
#ifndef CANTIVA_XCB_SHM
        QSKIP("built without the MIT-SHM and X-Resource headers");
#endif
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(m_x.runChild({QStringLiteral("--child"), QString::number(width), QString::number(height)}, 60000), 0);
    }
};

int main(int argc, char *argv[])
{
    return xtest::testMain<TstServerPixelsX11>(argc, argv, {{QStringLiteral("--child"), runChild}});
}

#include "tst_serverpixelsx11.moc"
