// The hot keys' commands on the main window: N and P step the plan while
// the operator is live, and do nothing outside plan mode or when the keys
// belong to the main window; Pause typed into a text box hands the keys
// back to the projection.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/mainwindowfixture.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"

#include "bible/biblepanel.h"
#include "platform/globalhotkey.h"
#include "platform/vkeys.h"
#include "platform/windowmanager.h"

#include <QLabel>
#include <QLineEdit>

class TstHotKeys : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    void listPlan() { f.listPlan({QStringLiteral("Hymn"), QStringLiteral("Other")}); }

private slots:
    void initTestCase() { QVERIFY(f.bringUp()); }
    void init() { f.beginTest(); }
    void cleanup()
    {
        gDb->execute(QStringLiteral("Delete from Plan"));
        QVERIFY2(f.endTest(), "no message box is shown");
    }
    void cleanupTestCase() { f.tearDown(); }

    void planStep_data()
    {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("N, live, plan") << true << true << int(Vk::KeyN) << "Other verse";
        QTest::newRow("P, live, plan") << true << true << int(Vk::KeyP) << "Line 1/Line 2/Line 3";
        QTest::newRow("N, not live") << true << false << int(Vk::KeyN) << "Line 1/Line 2/Line 3";
        QTest::newRow("N, no plan") << false << true << int(Vk::KeyN) << "Line 1/Line 2/Line 3";
    }
    void planStep()
    {
        QFETCH(bool, plan);
        QFETCH(bool, live);
        QFETCH(int, key);
        QFETCH(QString, page);
        if (plan)
            listPlan();
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.m->Live(live);
        f.m->activation.Tag.clear();
        if (key == Vk::KeyN)
            emit controls::control<GlobalHotKey>(f.m, "VBHotKey3")->keyPressed();
        else
            emit controls::control<GlobalHotKey>(f.m, "VBHotKey4")->keyPressed();
        QCOMPARE(f.page(), page);
        QCOMPARE(f.m->activation.Tag, plan && live ? QStringLiteral("from PP") : QString());
        if (plan && live)
            QCOMPARE(projectionState().shownRef, f.m->datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt());
        QVERIFY(!presentationState().showRunning);
        QVERIFY(!controls::control<GlobalHotKey>(f.m, "VBHotKey2")->isActive());
    }

    // Offscreen nothing can be grabbed: every hot key stays inactive, and
    // the Pause and Esc handlers do nothing then.
    void inactiveKeysDoNothing()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.m->Live(true);
        controls::control<GlobalHotKey>(f.m, "VBHotKey1")->setActive(true);
        QVERIFY(!controls::control<GlobalHotKey>(f.m, "VBHotKey1")->isActive());
        emit controls::control<GlobalHotKey>(f.m, "VBHotKey1")->keyPressed();
        QVERIFY(controls::control<QLabel>(f.m, "lblLive")->isVisibleTo(f.m));
        emit controls::control<GlobalHotKey>(f.m, "VBHotKey2")->keyPressed();
        QVERIFY(screen2()->isVisible());
    }

    void pauseInATextBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("notice delay") << "txtSeconds";
        QTest::newRow("sequence") << "txtSequence";
        QTest::newRow("title") << "txtTitle";
        QTest::newRow("Bible search") << "txtSearchBible";
        QTest::newRow("Bible reference") << "txtSetBible";
        QTest::newRow("slide start") << "txtSlideStart";
        QTest::newRow("slide end") << "txtSlideEnd";
        QTest::newRow("verse") << "txtVerse";
    }
    // The main window has the keys: Pause typed into a box hands them to
    // the projection.
    void pauseInATextBox()
    {
        QFETCH(QString, box);
        const QMap<QString, QWidget *> boxes = {
            {"txtSeconds", controls::control<QLineEdit>(f.m, "txtSeconds")},         {"txtSequence", editorControls(f.m).txtSequence},
            {"txtTitle", editorControls(f.m).txtTitle},             {"txtSearchBible", f.m->biblePanel()->findChild<QLineEdit *>(QStringLiteral("txtSearchBible"))},
            {"txtSetBible", f.m->biblePanel()->findChild<QLineEdit *>(QStringLiteral("txtSetBible"))},       {"txtSlideStart", controls::control<QLineEdit>(f.m, "txtSlideStart")},
            {"txtSlideEnd", controls::control<QLineEdit>(f.m, "txtSlideEnd")},       {"txtVerse", editorControls(f.m).txtVerse[0]}};
        QWidget *typedInto = boxes[box];
        QVERIFY(typedInto);
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QVERIFY(screen2()->isVisible());
        WindowManager::activate(f.m);
        QTRY_COMPARE(QApplication::activeWindow(), f.m);

        QKeyEvent press(QEvent::KeyPress, Qt::Key_Pause, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(typedInto, &press));
        QTRY_COMPARE(QApplication::activeWindow(), screen2());
    }
};

QTEST_MAIN(TstHotKeys)
#include "tst_hotkeys.moc"
