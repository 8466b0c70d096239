// A full search shows its list and the found entry whole: the record
// change after the rows were read (a tab following the entry repaints the
// window there and then) never gives way to the window in the middle of
// that paint, which would paint the window again inside it.
#include "common/windowcontrols.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/servedevents.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/maintabs.h"
#include "core/module1.h"
#include "platform/datacontrol.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

class TstSearchRepaint : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        // More liturgy entries holding the word than a page of the list:
        // painting the list reads the values of many rows.
        for (int i = 1; i <= 150; ++i)
            QVERIFY(fx.ownDb->addEntry(QStringLiteral("Litany %1").arg(i, 3, 10, QLatin1Char('0')), QString(),
                                  {{"TitleX", QStringLiteral("Litany %1").arg(i, 3, 10, QLatin1Char('0'))},
                                   {"Verse1", "We light the lantern of evening"},
                                   {"Liturgy", -1}})
                    > 0);
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Amazing Grace"), QString(), {{"Verse1", "How sweet the sound"}}) > 0);
        QVERIFY(fx.bringUp());
        QVERIFY(mainwindow::activate(fx.m));
    }
    void cleanupTestCase() { fx.tearDown(); }

    // The found entry is a liturgy entry: the window goes to its tab, and
    // the window is painted there and then (the list's rows read in that
    // paint). On a busy machine the search has run past its first moment
    // by then: nothing gives way to the window any more once the rows are
    // read, so nothing posted meanwhile is served before the search ends,
    // and the window is never painted inside its own paint.
    void searchGoingToAnotherTabPaintsOnce_data()
    {
        QTest::addColumn<int>("busyMs");
        QTest::newRow("quick") << 0;
        QTest::newRow("busy machine") << 30;
    }
    void searchGoingToAnotherTabPaintsOnce()
    {
        QFETCH(int, busyMs);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("endPaint|[Rr]ecursive repaint")));
        appState().mainWindowActive = true;
        fx.m->entryListPanel()->cmdShowAll_Click();
        fx.m->SSTab1->setCurrentIndex(MainTabs::Songs);
        QCOMPARE(fx.m->SSTab1->currentIndex(), int(MainTabs::Songs));
        ServedEvents served;
        const auto busy = connect(fx.m->datPrimaryRS, &DataControl::rowsAboutToReset, this, [&] {
            QCoreApplication::postEvent(&served, new QEvent(QEvent::User));
            if (busyMs > 0)
                QTest::qSleep(busyMs);
        });
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("lantern"));
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isActive());
        controls::tick(fx.m, "Timer1");
        disconnect(busy);
        QCOMPARE(served.count, 0);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 150 ) - Selection -"));
        QCOMPARE(fx.m->SSTab1->currentIndex(), int(MainTabs::Liturgy));
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QTRY_COMPARE(served.count, 1);
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
    }
};

QTEST_MAIN(TstSearchRepaint)
#include "tst_searchrepaint.moc"
