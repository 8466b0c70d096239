// The test platform gives two screens: the operator's and the projector.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TstScreens : public QObject
{
    Q_OBJECT
private slots:
    void twoScreens()
    {
        const auto screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(screens.at(1)->geometry(), QRect(1024, 0, 800, 600));
    }
};

QTEST_MAIN(TstScreens)
#include "tst_screens.moc"
