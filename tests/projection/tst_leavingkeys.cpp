// Keys the operator types while Esc takes the projection away (on a
// machine slow to end the show, the Enter for the next Display comes
// before the Esc is done) are the main window's: they reach it once it is
// back, as if the Esc had ended first. Before, the page being taken away
// took them: the Enter stepped it and was lost as a Display.
#include "common/listprobe.h"
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "library/entrylistpanel.h"
#include "platform/vkeys.h"

#include <QKeyEvent>
#include <QTableView>

class TstLeavingKeys : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    bool projectionUp() const { return screen2Loaded() && screen2()->isVisible(); }

private slots:
    void initTestCase()
    {
        QVERIFY(f.bringUp());
        f.beginTest();
        QVERIFY(f.makeSong(QStringLiteral("Gathering"), QStringLiteral("Gathering words")));
        QVERIFY(f.makeSong(QStringLiteral("Reading"), QStringLiteral("Reading words")));
        QVERIFY(f.makeSong(QStringLiteral("Sending"), QStringLiteral("Sending words")));
        QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
    }

    void init()
    {
        f.beginTest();
        QVERIFY(f.listPlan({QStringLiteral("Gathering"), QStringLiteral("Reading"), QStringLiteral("Sending")}));
    }

    void cleanup()
    {
        if (projectionUp())
            f.key(Vk::Escape);
        QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
        QVERIFY(f.clearPlan());
    }

    void cleanupTestCase() { f.tearDown(); }

    // Esc on the first plan entry moves the list on to the second; the
    // keys typed meanwhile act on the main window from there.
    void keysTypedDuringEscGoToTheMainWindow_data()
    {
        QTest::addColumn<QList<int>>("typed");
        QTest::addColumn<bool>("shown");   // the projection is up afterwards
        QTest::addColumn<QString>("page"); // what it shows
        QTest::addColumn<QString>("row");  // the list's current entry
        QTest::newRow("Enter: the next plan entry is displayed")
            << QList<int>{Qt::Key_Return} << true << "Reading words" << "Reading";
        QTest::newRow("Down: the list moves on, nothing is shown")
            << QList<int>{Qt::Key_Down} << false << "" << "Sending";
    }
    void keysTypedDuringEscGoToTheMainWindow()
    {
        QFETCH(QList<int>, typed);
        QFETCH(bool, shown);
        QFETCH(QString, page);
        QFETCH(QString, row);
        QVERIFY(f.display(QStringLiteral("Gathering")));
        QCOMPARE(MainWindowFixture::page(), QStringLiteral("Gathering words"));
        // Waiting in the queue: Esc runs the events while it takes the
        // window away.
        for (int key : typed)
            QCoreApplication::postEvent(screen2(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QTest::keyClick(screen2(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(projectionUp(), shown);
        if (!page.isEmpty())
            QCOMPARE(MainWindowFixture::page(), page);
        QCOMPARE(listprobe::currentTitle(f.m), row);
    }
};

QTEST_MAIN(TstLeavingKeys)
#include "tst_leavingkeys.moc"
