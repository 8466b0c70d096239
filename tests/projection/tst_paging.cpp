// Walking an entry on the projection with the keys: pages and steps
// forward and back by Defaults\Keys, a part out of sequence and resume, the
// end of the entry and what the next step does then, notice paging, and
// the size box that follows only the entry shown.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "core/screengeometry.h"
#include "live/livestate.h"
#include "common/listprobe.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"
#include "reports/reportsstate.h"
#include "settings/displaysettings.h"

#include "core/startupsettings.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"
#include "projection/screen2paging.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <limits>

class TstPaging : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

private slots:
    void initTestCase()
    {
        QVERIFY(f.bringUp());
    }

    void init() { f.beginTest(); }

    void cleanup()
    {
        QVERIFY2(f.endTest(), "no message box is shown");
        QVERIFY(f.clearPlan());
    }

    void cleanupTestCase()
    {
        f.tearDown();
    }

    // The whole walk of 1C2C3C whose first verse takes two pages, with the
    // next and previous keys that Defaults\Keys chooses; the other pair of
    // arrows does nothing.
    void walkWithTheConfiguredKeys_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("idle");
        QTest::newRow("DownUp") << "DownUp" << int(Vk::Down) << int(Vk::Up) << int(Vk::Right);
        QTest::newRow("RightLeft") << "RightLeft" << int(Vk::Right) << int(Vk::Left) << int(Vk::Down);
    }
    void walkWithTheConfiguredKeys()
    {
        QFETCH(QString, setting);
        QFETCH(int, next);
        QFETCH(int, previous);
        QFETCH(int, idle);
        SettingsStore::saveSetting(QStringLiteral("Defaults"), QStringLiteral("Keys"), setting);
        StartupSettings::readNavigationKeys();
        QCOMPARE(int(displaySettings().keyNext), next);
        QCOMPARE(int(displaySettings().keyPrev), previous);

        QVERIFY(f.display(QStringLiteral("Hymn")));
        QStringList forward{f.page()};
        for (int i = 0; i < 8; ++i) {
            f.key(next);
            forward << f.page();
        }
        QCOMPARE(forward, (QStringList{"Line 1/Line 2/Line 3", "Line 4/Line 5", "Chorus", "Two", "Chorus", "Three",
                                       "Chorus", "", ""}));
        QVERIFY(!projectionState().screenDriven);

        // After the end the way back starts at the last step's first page.
        QStringList back;
        for (int i = 0; i < 4; ++i) {
            f.key(previous);
            back << f.page();
        }
        QCOMPARE(back, (QStringList{"Chorus", "Three", "Chorus", "Two"}));

        f.key(idle);
        QCOMPARE(f.page(), QStringLiteral("Two"));
        // Enter is always a next key.
        f.key(Vk::Return);
        QCOMPARE(f.page(), QStringLiteral("Chorus"));
        SettingsStore::deleteSetting(QStringLiteral("Defaults"), QStringLiteral("Keys"));
        StartupSettings::readNavigationKeys();
    }

    // Real key presses reach the window's key handler.
    void keyPressesReachTheWindow()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QTest::keyClick(screen2(), Qt::Key_Down);
        QCOMPARE(f.page(), QStringLiteral("Line 4/Line 5"));
        QTest::keyClick(screen2(), Qt::Key_Return);
        QCOMPARE(f.page(), QStringLiteral("Chorus"));
        QTest::keyClick(screen2(), Qt::Key_Up);
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
    }

    // Back on the entry shown, the list marks the part on the projection
    // in green in the entry's boxes; another entry's boxes are all yellow.
    void listBackOnTheShownEntryMarksItsPart()
    {
        const auto marked = [this] {
            QList<int> green;
            for (std::size_t i = 0; i < editorControls(f.m).txtVerse.size(); ++i)
                if (editorControls(f.m).txtVerse[i]->palette().color(QPalette::Base) == QColor(0, 255, 0))
                    green << int(i);
            return green;
        };
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key(Vk::Down);
        f.key(Vk::Down);
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Two"));
        QCOMPARE(marked(), QList<int>{2});
        QVERIFY(listprobe::gridTo(f.m, QStringLiteral("Other")));
        QCOMPARE(marked(), QList<int>{});
        QVERIFY(listprobe::gridTo(f.m, QStringLiteral("Hymn")));
        QCOMPARE(marked(), QList<int>{2});
    }

    // One page of history within a part; a key during another command is
    // lost; a black screen refuses next and previous.
    void backwardAndRefusedKeys()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Line 4/Line 5"));
        f.key(Vk::Up);
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        QCOMPARE(projectionState().pageFirstLine, short(1));

        projectionState().screenDriven = true;
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        projectionState().screenDriven = false;

        projectionState().blackScreen = true;
        f.key(Vk::Down);
        f.key(Vk::Return);
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        QVERIFY(!projectionState().screenDriven);
        projectionState().blackScreen = false;
    }

    // From step 2 of 1C2C3C the operator jumps to verse 3 and then to verse
    // 2: the resume mark stays on step 2, and S goes on with step 3.
    void outOfSequenceAndResume()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key(Vk::Down);
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Chorus"));
        QCOMPARE(projectionState().seqPos, short(2));

        f.key(Vk::Key3);
        QCOMPARE(f.page(), QStringLiteral("Three"));
        QVERIFY(screen2()->bOutOfSeq);
        QCOMPARE(projectionState().resumePos, short(2));
        QCOMPARE(projectionState().sequence, QStringLiteral("3"));
        QCOMPARE(projectionState().seqLen, short(1));
        QCOMPARE(screen2()->sActualSequence, QStringLiteral("1C2C3C"));

        // The entry has no bridge: B does nothing.
        f.key(Vk::KeyB);
        QCOMPARE(f.page(), QStringLiteral("Three"));
        f.key(Vk::Key2);
        QCOMPARE(f.page(), QStringLiteral("Two"));
        QCOMPARE(projectionState().resumePos, short(2));

        f.key(Vk::KeyS);
        QCOMPARE(f.page(), QStringLiteral("Two"));
        QCOMPARE(projectionState().seqPos, short(3));
        QCOMPARE(projectionState().sequence, QStringLiteral("1C2C3C"));
        QCOMPARE(projectionState().seqLen, short(6));
        QVERIFY(!screen2()->bOutOfSeq);
        QCOMPARE(projectionState().resumePos, short(0));
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Chorus"));
        QCOMPARE(projectionState().seqPos, short(4));
    }

    // Without the sequence letters nothing marks the jump: S does nothing,
    // and the jumped part ends the walk.
    void outOfSequenceWithoutLetters()
    {
        displaySettings().sequenceVisible = false;
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key(Vk::KeyC);
        QCOMPARE(f.page(), QStringLiteral("Chorus"));
        QVERIFY(!screen2()->bOutOfSeq);
        QCOMPARE(projectionState().resumePos, short(1));
        f.key(Vk::KeyS);
        QCOMPARE(f.page(), QStringLiteral("Chorus"));
        f.key(Vk::Down);
        QCOMPARE(f.page(), QString());
        QCOMPARE(projectionState().resumePos, short(0));
    }

    // An entry stored without a display sequence plays the one a new
    // entry gets from its parts (a chorus alone: CC), then the end step.
    void emptySequence()
    {
        QVERIFY(f.display(QStringLiteral("Unsequenced")));
        QCOMPARE(projectionState().sequence, QStringLiteral("CC"));
        QCOMPARE(f.page(), QStringLiteral("Never shown"));
        QVERIFY(screen2()->lblScreen[0]->isVisible());
        f.key(Vk::Down);
        QCOMPARE(projectionState().seqPos, short(2));
        QCOMPARE(f.page(), QStringLiteral("Never shown"));
        f.key(Vk::Down);
        QCOMPARE(f.page(), QString());
        QVERIFY(editorControls(f.m).txtSequence->text().isEmpty());
    }

    // After the end has cleared the text, N shows the next plan entry with
    // the plan listed, and the same entry again from its start without a
    // plan; the entry left counts as used only after more than 50 seconds.
    void nextEntryAfterTheEnd_data()
    {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<int>("shownSecondsAgo");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("uses");
        QTest::newRow("plan, 60 s") << true << 60 << "Other" << "Other verse" << 1;
        QTest::newRow("plan, 10 s") << true << 10 << "Other" << "Other verse" << 0;
        QTest::newRow("no plan") << false << 60 << "Hymn" << "Line 1/Line 2/Line 3" << 1;
    }
    void nextEntryAfterTheEnd()
    {
        QFETCH(bool, plan);
        QFETCH(int, shownSecondsAgo);
        QFETCH(QString, next);
        QFETCH(QString, page);
        QFETCH(int, uses);
        if (plan)
            QVERIFY(f.listPlan({QStringLiteral("Hymn"), QStringLiteral("Other")}));
        QVERIFY(f.display(QStringLiteral("Hymn")));
        for (int i = 0; i < 8; ++i)
            f.key(Vk::Down);
        QCOMPARE(f.page(), QString());

        projectionState().shownSince = QDateTime::currentDateTime().addSecs(-shownSecondsAgo);
        f.key(Vk::KeyN);
        QCOMPARE(f.page(), page);
        QCOMPARE(projectionState().shownRef, f.refs[next]);
        QCOMPARE(f.m->datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt(), f.refs[next]);
        QCOMPARE(projectionState().seqPos, short(1));
        QCOMPARE(int(reportsState().useCount), uses);
        if (uses)
            QCOMPARE(reportsState().useRefs.value(1), f.refs["Hymn"]);
        QVERIFY(!projectionState().screenDriven);
    }

    // N onto a presentation records the use of the entry left; the time the
    // slide show then runs is no time of that entry, so the next N records
    // no second use of it.
    void planStepOverAPresentation()
    {
        QVERIFY(f.listPlan({QStringLiteral("Hymn"), QStringLiteral("Slides"), QStringLiteral("Other")}));
        presentationState().noPowerPoint = true;

        QVERIFY(f.display(QStringLiteral("Hymn")));
        projectionState().shownSince = QDateTime::currentDateTime().addSecs(-60);
        f.key(Vk::KeyN);
        QCOMPARE(f.m->datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt(), f.refs["Slides"]);
        QCOMPARE(f.m->SSTab1->currentIndex(), 2);
        QCOMPARE(int(reportsState().useCount), 1);
        QCOMPARE(reportsState().useRefs.value(1), f.refs["Hymn"]);

        // A minute of slide show.
        if (projectionState().shownSince.isValid())
            projectionState().shownSince = projectionState().shownSince.addSecs(-60);
        f.key(Vk::KeyN);
        QCOMPARE(projectionState().shownRef, f.refs["Other"]);
        QCOMPARE(f.page(), QStringLiteral("Other verse"));
        QCOMPARE(int(reportsState().useCount), 1);
    }

    // A notice turns its pages every Defaults\AutoPage seconds, starts again
    // after its last page without an empty screen, and stands still while
    // the screen is black.
    void noticePagesByItself()
    {
        SettingsStore::saveSetting(QStringLiteral("Defaults"), QStringLiteral("AutoPage"), QStringLiteral("7"));
        StartupSettings::readDisplayDefaults();
        QCOMPARE(displaySettings().autoPageSecs, 7);
        QVERIFY(f.display(QStringLiteral("Notice board")));
        QCOMPARE(projectionState().entryType, QStringLiteral("Notice"));
        Screen2 *w = screen2();
        w->Form_Activate();
        QCOMPARE(w->Timer1->interval(), 7000);
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(f.page(), QStringLiteral("First"));

        QStringList pages;
        for (int i = 0; i < 4; ++i) {
            w->Timer1_Timer();
            pages << f.page();
            QVERIFY(w->Timer1->isActive());
            QCOMPARE(w->Timer1->interval(), 7000);
        }
        QCOMPARE(pages, (QStringList{"Second", "First", "Second", "First"}));

        projectionState().blackScreen = true;
        w->Timer1_Timer();
        QCOMPARE(f.page(), QStringLiteral("First"));
        QVERIFY(w->Timer1->isActive());
        projectionState().blackScreen = false;

        // A forward key starts the paging interval again.
        w->Timer1->stop();
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Second"));
        QVERIFY(w->Timer1->isActive());
        SettingsStore::deleteSetting(QStringLiteral("Defaults"), QStringLiteral("AutoPage"));
    }

    // An AutoPage too large for milliseconds in a whole number is held at
    // the longest interval a timer takes instead of wrapping round.
    void longestPagingInterval_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("interval");
        QTest::newRow("largest that fits") << 2147483 << 2147483000;
        QTest::newRow("first that overflows") << 2147484 << std::numeric_limits<int>::max();
        QTest::newRow("largest whole number") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
        QTest::newRow("negative") << -2147484 << 0;
    }
    void longestPagingInterval()
    {
        QFETCH(int, seconds);
        QFETCH(int, interval);
        displaySettings().autoPageSecs = seconds;
        QCOMPARE(Paging::autoPageIntervalMs(), interval);
        QVERIFY(f.display(QStringLiteral("Notice board")));
        Screen2 *w = screen2();
        w->Form_Activate();
        QCOMPARE(w->Timer1->interval(), interval);
        QCOMPARE(w->Timer1->isActive(), interval > 0);
        displaySettings().autoPageSecs = 5;
    }

    // AutoPage 0 means no automatic paging (a 0 ms timer would turn pages
    // at every pass of the event loop); another entry stops the timer.
    void noPagingWithoutInterval()
    {
        displaySettings().autoPageSecs = 0;
        QVERIFY(f.display(QStringLiteral("Notice board")));
        Screen2 *w = screen2();
        w->Form_Activate();
        QVERIFY(!w->Timer1->isActive());
        f.key(Vk::Down);
        QVERIFY(!w->Timer1->isActive());

        displaySettings().autoPageSecs = 5;
        QVERIFY(f.display(QStringLiteral("Hymn")));
        w->Timer1->start();
        w->Timer1_Timer();
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
    }

    // The size shown follows into the size box, and Esc stores a changed
    // size, only while the list's current row is the entry on the screen.
    void sizeBoxFollowsOnlyTheEntryShown_data()
    {
        QTest::addColumn<bool>("listOnShownEntry");
        QTest::newRow("list on the entry shown") << true;
        QTest::newRow("list on another entry") << false;
    }
    void sizeBoxFollowsOnlyTheEntryShown()
    {
        QFETCH(bool, listOnShownEntry);
        QVERIFY(f.display(QStringLiteral("Shrinking")));
        QCOMPARE(projectionState().screenFontSize, short(40));
        QCOMPARE(f.page(), QStringLiteral("Line 1"));
        if (!listOnShownEntry)
            QVERIFY(f.moveTo(QStringLiteral("Other")));

        f.key(Vk::Down);
        QVERIFY(f.page().startsWith(QStringLiteral("A line far")));
        const short shown = projectionState().screenFontSize;
        QVERIFY(shown < 40);
        QCOMPARE(editorControls(f.m).txtFontSize->text(), listOnShownEntry ? QString::number(shown) : QStringLiteral("36"));
        f.key(Vk::Up);
        QCOMPARE(editorControls(f.m).txtFontSize->text(), listOnShownEntry ? QString::number(projectionState().screenFontSize)
                                                            : QStringLiteral("36"));
        f.key(Vk::Down);

        if (!listOnShownEntry) {
            // Whatever stands in the other entry's box, Esc leaves it unsaved.
            editorControls(f.m).txtFontSize->setText(QStringLiteral("33"));
        }
        f.key(Vk::Escape);
        QCOMPARE(f.storedSize(QStringLiteral("Shrinking")), listOnShownEntry ? int(shown) : 40);
        QCOMPARE(f.storedSize(QStringLiteral("Other")), 36);
        // The box goes back to the stored value before the next test.
        f.m->datPrimaryRS->updateControls();
        gDb->execute(QStringLiteral("Update Chorus set FontSize=40 where Title='Shrinking'"));
    }

    // Esc goes back to the main window: the projection goes, the list stays
    // on the entry, and the main window is no longer live.
    void escapeGoesBack()
    {
        screenGeometry().dualScreen = false;
        screenGeometry().screenW = screenGeometry().displayW = screenGeometry().primaryWidth;
        screenGeometry().screenH = screenGeometry().displayH = screenGeometry().primaryHeight;
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QVERIFY(!f.m->isVisible());
        f.m->Live(true);
        f.key(Vk::Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen2Loaded());
        QVERIFY(f.m->isVisible());
        QVERIFY(f.m->SSTab1->isVisible());
        QVERIFY(controls::control<QLabel>(f.m, "lblLive")->isHidden());
        QVERIFY(!liveState().displayShown);
        QCOMPARE(projectionState().shownRef, 0);
        QVERIFY(!projectionState().screenDriven);
        QCOMPARE(f.m->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(), QStringLiteral("Hymn"));
    }
};

QTEST_MAIN(TstPaging)
#include "tst_paging.moc"
