// The plan steps of the projection after the main list has left the plan
// (a quick find or a search typed while an entry is shown): N lists the
// plan again and goes on from the plan row the operator displayed, Esc
// puts the list back on that row. An entry planned twice comes back to
// the row it was shown from, not to its first row in the plan. Keys the
// operator types while Esc takes the projection away (on a machine slow to
// end the show, the Enter for the next plan entry comes before the Esc is
// done) reach the main window once it is back, as if the Esc had ended
// first; the page being taken away never takes them.
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "common/mainwindowfixture.h"
#include "core/appstate.h"
#include "library/entrylistpanel.h"
#include "plan/planstate.h"

#include "common/listprobe.h"
#include "library/entrylistmodel.h"
#include "platform/vkeys.h"

#include <QKeyEvent>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

class TstPlanReturn : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // The operator puts the keyboard into the main window's search box
    // while the projection is up (its own activation may still be on the
    // way: the main window is made active until it stays so).
    bool intoSearchBox()
    {
        FrmChorus *m = f.m;
        for (int i = 0; i < 100; ++i) {
            if (QApplication::activeWindow() != m)
                QApplication::setActiveWindow(m);
            controls::control<QLineEdit>(m, "txtSearch")->setFocus();
            QTest::qWait(10);
            if (QApplication::activeWindow() == m && controls::control<QLineEdit>(m, "txtSearch")->hasFocus() && appState().mainWindowActive)
                return true;
        }
        return false;
    }

    jet::Recordset &list() { return f.m->datPrimaryRS->recordset(); }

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
    }

    void cleanup()
    {
        controls::control<QLineEdit>(f.m, "txtSearch")->clear();
        QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
        QVERIFY(f.clearPlan());
    }

    void cleanupTestCase() { f.tearDown(); }

    void backToTheRowShown_data()
    {
        QTest::addColumn<QString>("typed");  // into the search box while the entry is shown
        QTest::addColumn<QString>("key");    // on the projection
        QTest::addColumn<bool>("gone");      // the shown plan row is taken out of the plan meanwhile
        QTest::addColumn<int>("row");        // the plan row the list ends on
        QTest::addColumn<QString>("page");   // on the projection after the key
        // The quick find moves the list to "Sending" in the plan; the
        // search lists "Gathering" with its first plan number.
        QTest::newRow("quick find, N") << "Sen" << "N" << false << 3 << "Sending words";
        QTest::newRow("search, N") << "Gathering" << "N" << false << 3 << "Sending words";
        QTest::newRow("search, P") << "Gathering" << "P" << false << 3 << "Sending words";
        QTest::newRow("quick find, Esc") << "Sen" << "Esc" << false << 2 << "";
        QTest::newRow("search, Esc") << "Gathering" << "Esc" << false << 2 << "";
        // Without its row the entry's first row in the plan stands for it.
        QTest::newRow("row gone, N") << "Sen" << "N" << true << 1 << "Reading words";
        QTest::newRow("row gone, Esc") << "Gathering" << "Esc" << true << 0 << "";
    }
    void backToTheRowShown()
    {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(bool, gone);
        QFETCH(int, row);
        QFETCH(QString, page);
        FrmChorus *m = f.m;
        QVERIFY(f.planByAdding({QStringLiteral("Gathering"), QStringLiteral("Reading"), QStringLiteral("Gathering"),
                                QStringLiteral("Sending")}));
        // The operator clicks the second "Gathering" and displays it.
        QVERIFY(m->entryListPanel()->grid()->isEnabled());
        m->entryListPanel()->grid()->setCurrentIndex(m->entryListPanel()->model()->index(2, 0));
        QCOMPARE(list().absolutePosition(), 2);
        const qint64 shownRow = list().value(QStringLiteral("PlanID")).toLongLong();
        m->displayPanel()->cmdDisplay_Click();
        QVERIFY(screen2Loaded() && screen2()->isVisible());
        QCOMPARE(f.page(), QStringLiteral("Gathering words"));

        if (gone)
            gDb->execute(QStringLiteral("Delete from Plan where PlanID=?"), {shownRow});
        // Typing in the main window takes the list off the plan.
        QVERIFY(intoSearchBox());
        controls::control<QLineEdit>(m, "txtSearch")->setText(typed);
        if (controls::control<QTimer>(m, "Timer1")->isActive())
            controls::tick(m, "Timer1");
        QVERIFY(!planState().planListed);
        QVERIFY(planState().planMode);

        f.key(key == QLatin1String("Esc") ? int(Vk::Escape) : int(key.at(0).toLatin1()));
        QVERIFY(planState().planListed);
        QStringList planned{QStringLiteral("Gathering"), QStringLiteral("Reading"), QStringLiteral("Gathering"),
                            QStringLiteral("Sending")};
        if (gone)
            planned.removeAt(2);
        QCOMPARE(listprobe::titles(m), planned);
        QVERIFY(list().hasCurrent());
        QCOMPARE(list().absolutePosition(), row);
        if (row == 2 && !gone)
            QCOMPARE(list().value(QStringLiteral("PlanID")).toLongLong(), shownRow);
        if (!page.isEmpty()) {
            QVERIFY(screen2Loaded() && screen2()->isVisible());
            QCOMPARE(f.page(), page);
        } else {
            QVERIFY(!screen2Loaded() || !screen2()->isVisible());
        }
    }

    // Esc on the first plan entry moves the list on to the second; keys
    // typed meanwhile act on the main window from there.
    void keysTypedDuringEscGoToTheMainWindow_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<QString>("page"); // on the projection afterwards; empty: none
        QTest::addColumn<QString>("row");  // the list's current entry
        QTest::newRow("Enter: the next plan entry is displayed") << int(Qt::Key_Return) << "Reading words" << "Reading";
        QTest::newRow("Down: the list moves on, nothing is shown") << int(Qt::Key_Down) << "" << "Sending";
    }
    void keysTypedDuringEscGoToTheMainWindow()
    {
        QFETCH(int, typed);
        QFETCH(QString, page);
        QFETCH(QString, row);
        QVERIFY(f.listPlan({QStringLiteral("Gathering"), QStringLiteral("Reading"), QStringLiteral("Sending")}));
        QVERIFY(f.display(QStringLiteral("Gathering")));
        QCOMPARE(f.page(), QStringLiteral("Gathering words"));
        // Waiting in the queue: Esc runs the events while it takes the
        // window away.
        QCoreApplication::postEvent(screen2(), new QKeyEvent(QEvent::KeyPress, typed, Qt::NoModifier));
        QTest::keyClick(screen2(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(listprobe::currentTitle(f.m), row);
        if (!page.isEmpty()) {
            QVERIFY(screen2Loaded() && screen2()->isVisible());
            QCOMPARE(f.page(), page);
            f.key(Vk::Escape);
        } else {
            QVERIFY(!screen2Loaded() || !screen2()->isVisible());
        }
    }
};

QTEST_MAIN(TstPlanReturn)
#include "tst_planreturn.moc"
