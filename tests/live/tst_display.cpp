// The Display button on the main window: the states it resets, the
// sequence it hands over, the window it shows on which screen, the
// presentation road, the 50-second use rule, ending a running show, Enter
// in the list; and the live switch with its three indicators, the HOME PAGE
// and LIVE labels' clicks and the status bar.
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "library/entrylistpanel.h"
#include "common/mainwindowfixture.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "live/livestate.h"
#include "core/startupgeometry.h"
#include "platform/twips.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"
#include "reports/reportsstate.h"

#include "core/maintabs.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/frmsmallscreen.h"

#include <cmath>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

class TstDisplay : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // Calls of the guarded links, by name and argument.
    QStringList m_calls;
    // The slide show's links as the main window wired them, put back after
    // each test.
    LiveLinks::Hooks m_wired;

    void recordLinks()
    {
        LiveLinks::Hooks &h = LiveLinks::hooks();
        m_wired = h;
        h.runPowerPoint = [this] { m_calls << QStringLiteral("runPowerPoint"); };
        h.exitSlideShow = [this] { m_calls << QStringLiteral("exitSlideShow"); };
    }

    void putBackLinks()
    {
        LiveLinks::Hooks &h = LiveLinks::hooks();
        h.runPowerPoint = m_wired.runPowerPoint;
        h.exitSlideShow = m_wired.exitSlideShow;
    }

    void singleScreen()
    {
        screenGeometry().dualScreen = false;
        screenGeometry().screenW = screenGeometry().displayW = screenGeometry().primaryWidth;
        screenGeometry().screenH = screenGeometry().displayH = screenGeometry().primaryHeight;
        screenGeometry().fontScale = 0.74f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.bringUp());
    }

    void init()
    {
        f.beginTest();
        m_calls.clear();
        recordLinks();
    }

    void cleanup()
    {
        putBackLinks();
        QVERIFY2(f.endTest(), "no message box is shown");
        // The screens as the stored options give them, after a test on one
        // screen.
        StartupGeometry::SetUpProjectionGeometry();
    }

    void cleanupTestCase()
    {
        f.tearDown();
    }

    // Display resets the walk and the screen states, hands the display
    // sequence over, loads the first page and shows the window on the
    // projection's screen; in single-screen mode the main window goes.
    void displayShowsTheEntry_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QRect>("place");
        QTest::newRow("dual screen") << true << "Projector" << QRect(1024, 0, 800, 600);
        QTest::newRow("single screen") << false << "Operator" << QRect(0, 0, 1024, 768);
    }
    void displayShowsTheEntry()
    {
        QFETCH(bool, dual);
        QFETCH(QString, screen);
        QFETCH(QRect, place);
        if (!dual)
            singleScreen();
        projectionState().blackScreen = projectionState().homePageOn = projectionState().textCleared = true;
        Screen2State &st = screen2State();
        st.bOutOfSeq = st.bNoMoreLines = st.bDontShowCopyright = true;
        projectionState().seqPos = 4;
        projectionState().seqLen = 9;
        projectionState().verseDone = true;
        controls::control<QLabel>(f.m, "lblHome")->show();
        controls::control<QTimer>(f.m, "Timer5")->start();
        controls::control<QTimer>(f.m, "Timer1")->start();
        editorControls(f.m).Timer3->start();

        QVERIFY(f.display(QStringLiteral("Hymn")));
        Screen2 *w = screen2();
        QVERIFY(!projectionState().blackScreen && !projectionState().homePageOn && !projectionState().textCleared);
        QVERIFY(!st.bOutOfSeq && !st.bDontShowCopyright);
        QCOMPARE(projectionState().sequence, QStringLiteral("1C2C3C"));
        QCOMPARE(st.sActualSequence, QStringLiteral("1C2C3C"));
        QCOMPARE(projectionState().seqPos, short(1));
        QCOMPARE(projectionState().seqLen, short(6));
        QCOMPARE(MainWindowFixture::page(), QStringLiteral("Line 1/Line 2/Line 3"));
        QVERIFY(w->lblScreen[0]->isVisible());
        QCOMPARE(w->screen()->name(), screen);
        QCOMPARE(w->geometry(), place);
        QCOMPARE(w->parentWidget(), static_cast<QWidget *>(f.m));
        QVERIFY(controls::control<QLabel>(f.m, "lblHome")->isHidden());
        for (QTimer *t : {controls::control<QTimer>(f.m, "Timer5"), controls::control<QTimer>(f.m, "Timer1")})
            QVERIFY(!t->isActive());
        // The preview's tick that waited runs after Display, not during it.
        QVERIFY(editorControls(f.m).Timer3->isActive());
        QVERIFY(editorControls(f.m).lblTest2->isHidden());
        QCOMPARE(projectionState().shownRef, f.refs["Hymn"]);
        QVERIFY(liveState().displayShown);
        QVERIFY(liveState().endShowOnDisplay);
        QCOMPARE(w->lblCopyright->font().pointSizeF(), 10.0);
        QCOMPARE(w->lblCantiva->font().pointSizeF(), 12.0);
        // Display does not switch LIVE on.
        QVERIFY(controls::control<QLabel>(f.m, "lblLive")->isHidden() || dual);
        QCOMPARE(f.m->isVisible(), dual);
        QCOMPARE(f.m->SSTab1->isVisible(), dual);
    }

    // Update from the projection's side stores the entry's boxes; a change
    // that cannot be stored is reported and the boxes keep what was typed.
    void updateThatCannotBeStoredIsReported()
    {
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        f.m->editorPanel()->cmdEdit_Click();
        editorControls(f.m).txtTitle->setText(QStringLiteral("Hymn")); // Title and Author of another entry
        f.m->editorPanel()->cmdUpdate_Click();
        QCOMPARE(f.boxes->boxes.size(), 1);
        QCOMPARE(f.boxes->boxes.first().icon, MsgIcon::Exclamation);
        QCOMPARE(editorControls(f.m).txtTitle->text(), QStringLiteral("Hymn"));
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where Title = ?"), {QStringLiteral("Hymn")})
                     .toInt(),
                 1);
        f.boxes->boxes.clear();
        f.m->editorPanel()->cmdCancel_Click();
        QCOMPARE(editorControls(f.m).txtTitle->text(), QStringLiteral("Other"));
    }

    // Events that run inside Display can take the projection away (an Esc
    // typed ahead): Display then ends without building it again.
    void projectionGoneWhileEventsRun()
    {
        singleScreen();
        QVERIFY(f.moveTo(QStringLiteral("Hymn")));
        QMetaObject::invokeMethod(f.m, [] {
            int esc = 27, shift = 0;
            screen2()->Form_KeyDown(esc, shift);
        }, Qt::QueuedConnection);
        f.m->displayPanel()->cmdDisplay_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen2Loaded());
        QVERIFY(!liveState().displayShown);
        QVERIFY(f.m->isVisible());
        QCOMPARE(projectionState().shownRef, 0);
    }

    // A list past its last row: nothing happens, no state is reset.
    void pastTheLastRowDoesNothing()
    {
        jet::Recordset &rs = f.m->datPrimaryRS->recordset();
        rs.moveLast();
        rs.moveNext();
        QVERIFY(f.m->entryListPanel()->gridPastLastRow());
        projectionState().blackScreen = true;
        projectionState().shownSince = QDateTime::currentDateTime().addSecs(-100);
        projectionState().shownRef = f.refs["Other"];
        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(projectionState().blackScreen);
        QCOMPARE(int(reportsState().useCount), 0);
        QVERIFY(!screen2Loaded());
        QVERIFY(!liveState().displayShown);
    }

    // Only a non-empty PowerPointFile makes a presentation: it starts the
    // slide show (unless the presentation program is unusable) after the
    // first steps, and nothing goes onto the projection.
    void presentationRoad_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("noPowerPoint");
        QTest::addColumn<bool>("presentation");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("presentation") << "Slides" << false << true << QStringList{"runPowerPoint"};
        QTest::newRow("presentation, no program") << "Slides" << true << true << QStringList{};
        QTest::newRow("empty file name") << "Slides without a file" << false << false << QStringList{};
    }
    void presentationRoad()
    {
        QFETCH(QString, title);
        QFETCH(bool, noPowerPoint);
        QFETCH(bool, presentation);
        QFETCH(QStringList, calls);
        presentationState().noPowerPoint = noPowerPoint;
        projectionState().blackScreen = true;
        liveState().endShowOnDisplay = false;
        projectionState().shownRef = f.refs["Other"];
        projectionState().shownSince = QDateTime::currentDateTime().addSecs(-60);
        controls::control<QLabel>(f.m, "lblHome")->show();
        controls::control<QTimer>(f.m, "Timer5")->start();
        QVERIFY(f.moveTo(title));
        m_calls.clear();
        f.m->displayPanel()->cmdDisplay_Click();
        QCOMPARE(m_calls.filter(QStringLiteral("runPowerPoint")), calls);
        QVERIFY(!projectionState().blackScreen);
        QCOMPARE(int(reportsState().useCount), 1);
        QVERIFY(controls::control<QLabel>(f.m, "lblHome")->isHidden());
        QVERIFY(!controls::control<QTimer>(f.m, "Timer5")->isActive());
        QCOMPARE(screen2Loaded() && screen2()->isVisible(), !presentation);
        QCOMPARE(liveState().endShowOnDisplay, !presentation);
        if (!presentation)
            QCOMPARE(MainWindowFixture::page(), QStringLiteral("Slide text"));
    }

    // Display of a presentation records the use of the entry shown before;
    // pressing Display again (or Esc on the projection) a minute later
    // records no second use of that one showing.
    void presentationRecordsTheUseOnce_data()
    {
        QTest::addColumn<bool>("noPowerPoint");
        QTest::addColumn<bool>("thenEsc");
        QTest::newRow("Display twice") << false << false;
        QTest::newRow("Display twice, no program") << true << false;
        QTest::newRow("then Esc") << true << true;
    }
    void presentationRecordsTheUseOnce()
    {
        QFETCH(bool, noPowerPoint);
        QFETCH(bool, thenEsc);
        presentationState().noPowerPoint = noPowerPoint;
        QVERIFY(f.display(QStringLiteral("Hymn")));
        projectionState().shownSince = QDateTime::currentDateTime().addSecs(-60);
        QVERIFY(f.moveTo(QStringLiteral("Slides")));
        f.m->displayPanel()->cmdDisplay_Click();
        QCOMPARE(int(reportsState().useCount), 1);
        QCOMPARE(reportsState().useRefs.value(1), f.refs["Hymn"]);

        // A minute later.
        if (projectionState().shownSince.isValid())
            projectionState().shownSince = projectionState().shownSince.addSecs(-60);
        if (thenEsc) {
            QVERIFY(screen2Loaded());
            MainWindowFixture::key(Vk::Escape);
        } else {
            f.m->displayPanel()->cmdDisplay_Click();
        }
        QCOMPARE(int(reportsState().useCount), 1);
    }

    // The entry shown before counts as used only after more than 50
    // seconds, measured on full dates and times.
    void useOfThePreviousEntry_data()
    {
        QTest::addColumn<qint64>("secondsAgo"); // -1: nothing shown yet
        QTest::addColumn<int>("uses");
        QTest::newRow("first Display") << qint64(-1) << 0;
        QTest::newRow("10 s") << qint64(10) << 0;
        QTest::newRow("50 s") << qint64(50) << 0;
        QTest::newRow("51 s") << qint64(51) << 1;
        QTest::newRow("a day less 10 s") << qint64(86400 - 10) << 1;
    }
    void useOfThePreviousEntry()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(int, uses);
        if (secondsAgo >= 0) {
            projectionState().shownRef = f.refs["Other"];
            projectionState().shownSince = QDateTime::currentDateTime().addSecs(-secondsAgo);
        }
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QCOMPARE(int(reportsState().useCount), uses);
        if (uses) {
            QCOMPARE(reportsState().useRefs.value(1), f.refs["Other"]);
            QVERIFY(reportsState().useDates.value(1) >= before);
        }
        // The entry now shown starts its own time.
        QVERIFY(projectionState().shownSince >= before);
        QCOMPARE(projectionState().shownRef, f.refs["Hymn"]);
    }

    // A song displayed while a slide show runs ends the show (and its Esc
    // hot key: tst_hotkeysx11, where keys can be grabbed).
    void displayEndsARunningShow()
    {
        presentationState().showRunning = true;
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QVERIFY(!presentationState().showRunning);
        QVERIFY(m_calls.contains(QStringLiteral("exitSlideShow")));
        QVERIFY(!controls::control<QTimer>(f.m, "Timer5")->isActive());
    }

    // Enter in the list presses the default button Display; without the
    // default role it does nothing.
    void enterInTheListDisplays_data()
    {
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("Display is the default") << true;
        QTest::newRow("default taken away") << false;
    }
    void enterInTheListDisplays()
    {
        QFETCH(bool, isDefault);
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        controls::control<QPushButton>(f.m, "cmdDisplay")->setDefault(isDefault);
        f.m->entryListPanel()->grid()->setFocus();
        QTest::keyClick(f.m->entryListPanel()->grid(), Qt::Key_Return);
        QCOMPARE(screen2Loaded() && screen2()->isVisible(), isDefault);
        if (isDefault)
            QCOMPARE(MainWindowFixture::page(), QStringLiteral("Other verse"));
        controls::control<QPushButton>(f.m, "cmdDisplay")->setDefault(true);
    }

    // Enter on a focused push button presses that button, never Display:
    // Alt+V (which gives the Favourites button the focus) then Enter must
    // not put the entry on the projection over the operator's screen.
    void enterOnAFocusedButtonPressesIt()
    {
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        f.m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.m));
        // A button of the main window's own kind (not default, not auto
        // default), which does nothing else here.
        int pressed = 0;
        auto *button = new QPushButton(QStringLiteral("Probe"), f.m->centralWidget());
        button->setAutoDefault(false);
        button->show();
        connect(button, &QPushButton::clicked, this, [&pressed] { ++pressed; });
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        delete button;
        QCOMPARE(pressed, 1);
        QVERIFY(!(screen2Loaded() && screen2()->isVisible()));
        // With the focus back in the list, Enter displays again.
        f.m->entryListPanel()->grid()->setFocus();
        QTest::keyClick(f.m->entryListPanel()->grid(), Qt::Key_Return);
        QVERIFY(screen2Loaded() && screen2()->isVisible());
    }

    // A press of Display that ends without a click holds no Esc: Esc in the
    // search box clears it at once, as with no press.
    void pressWithoutAClickHoldsNoEsc_data()
    {
        QTest::addColumn<bool>("releasedOff");
        QTest::newRow("released off the button") << true;
        QTest::newRow("the focus taken while it is held") << false;
    }
    void pressWithoutAClickHoldsNoEsc()
    {
        QFETCH(bool, releasedOff);
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        f.m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.m));
        QPushButton *display = controls::control<QPushButton>(f.m, "cmdDisplay");
        QTest::mousePress(display, Qt::LeftButton);
        QVERIFY(display->isDown());
        if (releasedOff)
            QTest::mouseRelease(display, Qt::LeftButton, {}, QPoint(-5, -5));
        controls::control<QLineEdit>(f.m, "txtSearch")->setFocus();
        QVERIFY(!display->isDown());
        QTest::keyClicks(controls::control<QLineEdit>(f.m, "txtSearch"), QStringLiteral("qqzz"));
        QTest::keyClick(controls::control<QLineEdit>(f.m, "txtSearch"), Qt::Key_Escape);
        QCOMPARE(controls::control<QLineEdit>(f.m, "txtSearch")->text(), QString());
        QVERIFY(!(screen2Loaded() && screen2()->isVisible()));
        if (!releasedOff)
            QTest::mouseRelease(display, Qt::LeftButton, {}, QPoint(-5, -5));
    }

    // The button's own texts.
    void buttonTexts()
    {
        QCOMPARE(controls::control<QPushButton>(f.m, "cmdDisplay")->text(), QStringLiteral("&Display"));
        QCOMPARE(controls::control<QPushButton>(f.m, "cmdDisplay")->toolTip(), QStringLiteral("Send the current item to the display screen."));
        QCOMPARE(controls::control<QLabel>(f.m, "lblLive")->text(), QStringLiteral("LIVE                        LIVE                      LIVE"));
        QCOMPARE(controls::control<QLabel>(f.m, "lblHome")->text(), QStringLiteral("HOME PAGE"));
        // Both indicators stand on one line under the command buttons.
        QCOMPARE(controls::control<QLabel>(f.m, "lblLive")->pos(), QPoint(Twips::toPixelsXRounded(59), Twips::toPixelsYRounded(7380)));
        QCOMPARE(controls::control<QLabel>(f.m, "lblHome")->pos(), QPoint(Twips::toPixelsXRounded(1881), Twips::toPixelsYRounded(7380)));
    }

    // ---- The live switch ---------------------------------------------------

    // The LIVE strip follows the state; during a show Timer5 follows it too
    // (and the N and P hot keys: tst_hotkeysx11, where keys can be grabbed),
    // otherwise Timer5 is left alone. The small monitor's LIVE label follows
    // only while it is shown.
    void liveSwitch_data()
    {
        QTest::addColumn<bool>("state");
        QTest::addColumn<bool>("showRunning");
        QTest::addColumn<bool>("smallScreen");
        QTest::addColumn<bool>("timer5");
        QTest::newRow("on, no show") << true << false << false << true;
        QTest::newRow("off, no show") << false << false << false << true;
        QTest::newRow("on, show") << true << true << false << true;
        QTest::newRow("off, show") << false << true << false << false;
        QTest::newRow("on, small monitor") << true << false << true << true;
        QTest::newRow("off, small monitor") << false << false << true << true;
    }
    void liveSwitch()
    {
        QFETCH(bool, state);
        QFETCH(bool, showRunning);
        QFETCH(bool, smallScreen);
        QFETCH(bool, timer5);
        presentationState().showRunning = showRunning;
        // A small monitor that is loaded but not flagged as shown is left
        // alone.
        FrmSmallScreen *small = frmSmallScreen();
        projectionState().smallScreenShown = smallScreen;
        small->lblActive->setVisible(!state);
        controls::control<QLabel>(f.m, "lblLive")->setVisible(!state);
        controls::control<QTimer>(f.m, "Timer5")->start();
        f.m->Live(state);
        QCOMPARE(!controls::control<QLabel>(f.m, "lblLive")->isHidden(), state);
        QCOMPARE(!small->lblActive->isHidden(), smallScreen ? state : !state);
        QCOMPARE(controls::control<QTimer>(f.m, "Timer5")->isActive(), timer5);
        controls::control<QTimer>(f.m, "Timer5")->stop();
        presentationState().showRunning = false;
        unloadFrmSmallScreen();
        projectionState().smallScreenShown = false;
    }

    // The caption tells the state only while the window is minimised.
    void minimisedCaption()
    {
        f.m->setWindowTitle(MainTabs::kCaption);
        f.m->Live(true);
        QCOMPARE(f.m->windowTitle(), MainTabs::kCaption);
        f.m->setWindowState(Qt::WindowMinimized);
        QVERIFY(f.m->isMinimized());
        f.m->Live(true);
        QCOMPARE(f.m->windowTitle(), MainTabs::kLiveCaption);
        f.m->Live(false);
        QCOMPARE(f.m->windowTitle(), MainTabs::kCaption);
    }

    // The strip's and the label's clicks give the projection the keyboard
    // without changing the state.
    void indicatorClicksFocusTheProjection()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        for (QLabel *label : {controls::control<QLabel>(f.m, "lblLive"), controls::control<QLabel>(f.m, "lblHome")}) {
            f.m->activateWindow();
            QCoreApplication::processEvents();
            f.m->entryListPanel()->grid()->setFocus();
            QVERIFY(!screen2()->hasFocus());
            label->show();
            QTest::mouseClick(label, Qt::LeftButton);
            QCoreApplication::processEvents();
            QVERIFY(screen2()->hasFocus());
            label->hide();
        }
    }

    // The projection's focus in dual-screen mode puts the main window live
    // and shows the HOME PAGE label exactly while the home page is on.
    void projectionFocusShowsHomePageLabel_data()
    {
        QTest::addColumn<bool>("homePage");
        QTest::newRow("home page") << true;
        QTest::newRow("entry") << false;
    }
    void projectionFocusShowsHomePageLabel()
    {
        QFETCH(bool, homePage);
        projectionState().homePageOn = homePage;
        controls::control<QLabel>(f.m, "lblHome")->setVisible(!homePage);
        screen2()->Form_GotFocus();
        QCOMPARE(!controls::control<QLabel>(f.m, "lblHome")->isHidden(), homePage);
        QVERIFY(!controls::control<QLabel>(f.m, "lblLive")->isHidden());
        controls::control<QLabel>(f.m, "lblHome")->hide();
        projectionState().homePageOn = false;
    }

    // ---- The status bar ------------------------------------------------------

    // The pointer over the status bar, on either side of 760 twips from its
    // left edge: the pixel that holds 760 twips, and the next.
    void statusBarTip_data()
    {
        QTest::addColumn<int>("pastBoundary");
        QTest::addColumn<QString>("tip");
        const QString date = QLatin1Char(' ') + QLocale().toString(QDate::currentDate(), QLocale::LongFormat)
                             + QLatin1Char(' ');
        QTest::newRow("up to 760") << 0 << date;
        QTest::newRow("past 760") << 1 << " Display mode background setting. (Click to change) ";
    }
    void statusBarTip()
    {
        QFETCH(int, pastBoundary);
        QFETCH(QString, tip);
        auto *bar = controls::control<QStatusBar>(f.m, "StatusBar1");
        const int x = int(std::floor(Twips::toPixelsX(760))) + pastBoundary;
        const QPointF local(x, bar->height() / 2);
        QMouseEvent move(QEvent::MouseMove, local, bar->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        QCOMPARE(bar->toolTip(), tip);
    }

    // With no projection shown, a click on the display-mode panel switches
    // the video background itself; other panels do nothing.
    void displayModePanel()
    {
        QLabel *panel = f.m->displayPanel()->statusPanel(2);
        QCOMPARE(panel->text(), QStringLiteral("Display: normal"));
        QTest::mouseClick(panel, Qt::LeftButton);
        QVERIFY(projectionState().videoBackground);
        QCOMPARE(panel->text(), QStringLiteral("Display: video background enabled"));
        QTest::mouseClick(f.m->displayPanel()->statusPanel(1), Qt::LeftButton);
        QVERIFY(projectionState().videoBackground);
        QTest::mouseClick(panel, Qt::LeftButton);
        QVERIFY(!projectionState().videoBackground);
        QCOMPARE(panel->text(), QStringLiteral("Display: normal"));
    }
};

QTEST_MAIN(TstDisplay)
#include "tst_display.moc"
