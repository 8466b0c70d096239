// The busy pointer is one state, not a stack; twips follow the screen's DPI.
#include "platform/busycursor.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TstBusyCursor : public QObject
{
    Q_OBJECT
private slots:
    void busyIsNotAStack()
    {
        BusyCursor::setBusy();
        BusyCursor::setBusy();
        QVERIFY(BusyCursor::isBusy());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        BusyCursor::setNormal();
        QVERIFY(!BusyCursor::isBusy());
        QVERIFY(!QGuiApplication::overrideCursor());
        // Normal again is harmless and leaves other code's pointer alone.
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        BusyCursor::setNormal();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
    }

    void twipsAt96Dpi()
    {
        // The test screens are 96 DPI: 15 twips per pixel.
        QCOMPARE(Twips::perPixelX(), 15.0);
        QCOMPARE(Twips::perPixelY(QGuiApplication::screens().at(1)), 15.0);
        QCOMPARE(Twips::fromPixelsX(800), 12000.0);
        QCOMPARE(Twips::fromPixelsY(768), 11520.0);
        QCOMPARE(Twips::toPixelsX(50.5), 50.5 / 15.0);
        QCOMPARE(Twips::toPixelsYRounded(-7320), -488);
        QCOMPARE(Twips::toPixelsXRounded(22.5), 2);
    }
};

QTEST_MAIN(TstBusyCursor)
#include "tst_busycursor.moc"
