// The main window's activation, deactivation and resizing: the working
// height, the keyboard flags, steering a running slide show, the captions
// and the list's focus when minimised, and the task bar on a desktop 600
// pixels high.
#include "common/windowcontrols.h"
#include "common/fakepresentation.h"
#include "library/entrylistpanel.h"
#include "common/mainwindowfixture.h"
#include "core/appstate.h"
#include "core/maintabs.h"
#include "platform/desktophelper.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "presentation/presentationstate.h"
#include "projection/screen2.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace MainTabs;
using Request = DesktopHelper::Request;

class TstMainActivation : public QObject
{
    Q_OBJECT

    MainWindowRun m_run;
    FrmChorus *w = nullptr;

    std::shared_ptr<FakePresentation> runShow(int state)
    {
        auto p = std::make_shared<FakePresentation>(QStringLiteral("/home/op/Cantiva/PowerPoint"),
                                                    QStringLiteral("Easter.ppt"), state);
        gPresentation = p;
        presentationState().showRunning = true;
        return p;
    }

    int workingHeightPixels() const { return Twips::toPixelsYRounded(kWorkingHeight); }

    // Puts the focus in the search box without its own focus handling
    // steering the show or marking the window active: only the activation
    // is looked at.
    void focusSearchBoxQuietly()
    {
        const bool running = presentationState().showRunning;
        presentationState().showRunning = false;
        controls::control<QLineEdit>(w, "txtSearch")->setFocus();
        presentationState().showRunning = running;
        appState().mainWindowActive = false;
    }

private slots:
    void init()
    {
        w = m_run.start();
        QVERIFY(w);
        w->Info1->clearRequests();
        appState().mainWindowActive = false;
        w->activation.bActive = false;
    }

    void cleanup()
    {
        w = nullptr;
        QCOMPARE(m_run.finish(), QStringList());
    }

    // ---- Activation ---------------------------------------------------------

    // After a show or a notice the activation only clears the mark: height,
    // focus, keyboard flags and the show stay as they were left.
    void activationAfterAShowOrNotice()
    {
        auto show = runShow(RunningPresentation::Paused);
        presentationState().showPaused = false;
        w->resize(w->width(), workingHeightPixels() + 40);
        const QSize size = w->size();
        focusSearchBoxQuietly();
        w->activation.Tag = QStringLiteral("from PP");

        w->Form_Activate();

        QCOMPARE(w->activation.Tag, QString());
        QCOMPARE(w->size(), size);
        QCOMPARE(w->focusWidget(), controls::control<QLineEdit>(w, "txtSearch"));
        QVERIFY(!appState().mainWindowActive);
        QVERIFY(!w->activation.bActive);
        QCOMPARE(show->sets, QList<int>());

        // The next activation is an ordinary one again.
        w->Form_Activate();
        QVERIFY(appState().mainWindowActive);
        QCOMPARE(w->focusWidget(), w->entryListPanel()->grid());
    }

    // While a show is being started, activation restores the caption only;
    // a mark left for the next activation stays for it.
    void activationWhileAShowStarts()
    {
        auto show = runShow(RunningPresentation::Paused);
        presentationState().showPaused = false;
        w->setWindowTitle(QStringLiteral("Loading PowerPoint"));
        w->activation.Tag = QStringLiteral("from PP");
        focusSearchBoxQuietly();

        w->Form_Activate();

        QCOMPARE(w->windowTitle(), QStringLiteral("Cantiva"));
        QCOMPARE(w->activation.Tag, QStringLiteral("from PP"));
        QCOMPARE(w->focusWidget(), controls::control<QLineEdit>(w, "txtSearch"));
        QVERIFY(!appState().mainWindowActive);
        QCOMPARE(show->sets, QList<int>());
    }

    void steeringTheShow_data()
    {
        QTest::addColumn<bool>("running"); // presentationState().showRunning
        QTest::addColumn<bool>("timed");
        QTest::addColumn<bool>("held");    // presentationState().showPaused
        QTest::addColumn<int>("state");    // the view state before; 0: the show's window is gone
        QTest::addColumn<QList<int>>("sets");
        QTest::addColumn<bool>("active");  // the main window keeps the keyboard

        using L = QList<int>;
        QTest::newRow("manual show running: paused") << true << false << false << 1 << L{2} << true;
        QTest::newRow("manual show paused: restarted, then paused") << true << false << false << 2 << L{3, 1, 2}
                                                                    << true;
        QTest::newRow("manual show done: restarted, then paused") << true << false << false << 5 << L{3, 1, 2}
                                                                  << true;
        QTest::newRow("manual show held: paused only") << true << false << true << 2 << L{2} << true;
        QTest::newRow("timed show running: left alone") << true << true << false << 1 << L{} << true;
        QTest::newRow("timed show paused: black, then running") << true << true << false << 2 << L{3, 1} << true;
        QTest::newRow("timed show done: black, then running") << true << true << false << 5 << L{3, 1} << true;
        QTest::newRow("timed show held: left alone") << true << true << true << 2 << L{} << true;
        QTest::newRow("manual show blacked") << true << false << false << 3 << L{} << false;
        QTest::newRow("timed show whited") << true << true << false << 4 << L{} << false;
        QTest::newRow("show window gone") << true << true << false << 0 << L{} << false;
        QTest::newRow("no show running") << false << false << false << 2 << L{} << true;
    }

    void steeringTheShow()
    {
        QFETCH(bool, running);
        QFETCH(bool, timed);
        QFETCH(bool, held);
        QFETCH(int, state);
        QFETCH(QList<int>, sets);
        QFETCH(bool, active);

        auto show = runShow(state == 0 ? 1 : state);
        show->gone = state == 0;
        presentationState().showRunning = running;
        presentationState().timedSlides = timed;
        presentationState().showPaused = held;
        // Already at its working height (frame included), so activation
        // does not resize the window, which would move the focus itself.
        w->resize(w->width(), workingHeightPixels() - (w->frameGeometry().height() - w->height()));
        focusSearchBoxQuietly();

        w->Form_Activate();

        QCOMPARE(show->sets, sets);
        QCOMPARE(appState().mainWindowActive, active);
        QCOMPARE(w->activation.bActive, active);
        QCOMPARE(w->focusWidget(), active ? static_cast<QWidget *>(w->entryListPanel()->grid()) : controls::control<QLineEdit>(w, "txtSearch"));
    }

    void workingHeight()
    {
        w->showNormal();
        w->resize(w->width(), workingHeightPixels() + 50);
        QCOMPARE(w->height(), workingHeightPixels() + 50);
        w->Form_Activate();
        // The window cannot be made lower than its controls need.
        const int frame = w->frameGeometry().height() - w->height();
        QCOMPARE(w->frameGeometry().height(), qMax(workingHeightPixels(), w->minimumSizeHint().height() + frame));

        w->showMaximized();
        QTRY_VERIFY(w->isMaximized());
        const QSize maximised = w->size();
        w->Form_Activate();
        QCOMPARE(w->size(), maximised);
        QVERIFY(w->isMaximized());
    }

    // The window's own activation events run the handlers.
    void activationAndDeactivation()
    {
        appState().mainWindowActive = true;
        w->activation.bActive = true;
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!appState().mainWindowActive);
        QVERIFY(!w->activation.bActive);

        controls::control<QLineEdit>(w, "txtSearch")->setFocus();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_VERIFY(appState().mainWindowActive);
        QVERIFY(w->activation.bActive);
        QCOMPARE(QApplication::focusWidget(), w->entryListPanel()->grid());
    }

    // Unloading the window: its controls still send events and signals
    // while they are destroyed, and none may reach the window's handlers,
    // which would work on a window that is gone.
    void unloadingRunsNoHandler()
    {
        QWidget *window = w;
        QPointer<QLineEdit> search = controls::control<QLineEdit>(w, "txtSearch");
        QPointer<QTimer> timer1 = controls::control<QTimer>(w, "Timer1");
        timer1->stop();
        bool reached = false, deactivated = false, searched = false;
        // The tab control is the first of the window's controls to go; the
        // others are still there.
        connect(w->SSTab1, &QObject::destroyed, this, [&] {
            reached = true;
            appState().mainWindowActive = true;
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(window, &deactivate);
            deactivated = !appState().mainWindowActive;
            if (search && timer1) {
                search->setText(QStringLiteral("grace"));
                searched = timer1->isActive();
            }
        });
        w = nullptr;
        unloadFrmChorus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(reached);
        QVERIFY(!frmChorusLoaded());
        QVERIFY(!deactivated);
        QVERIFY(!searched);
    }

    // ---- Resizing -----------------------------------------------------------

    // Minimising without a projection shown by Display, and during a
    // slide show (tst_mainactivationx11 minimises and restores the window
    // over the real projection, on an X server with a window manager).
    void minimising_data()
    {
        QTest::addColumn<bool>("showRunning");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("focus"); // "grid" or "kept"
        QTest::addColumn<QString>("caption");

        QTest::newRow("not live, nothing displayed") << false << false << "grid" << "Cantiva";
        QTest::newRow("live, nothing displayed") << false << true << "grid" << "Cantiva";
        QTest::newRow("show running, live") << true << true << "kept" << "Cantiva  [LIVE]";
        QTest::newRow("show running, not live") << true << false << "kept" << "Cantiva";
    }

    void minimising()
    {
        QFETCH(bool, showRunning);
        QFETCH(bool, live);
        QFETCH(QString, focus);
        QFETCH(QString, caption);

        presentationState().showRunning = showRunning;
        // The search box's own focus handling turns live off: the label is
        // set after it.
        controls::control<QLineEdit>(w, "txtSearch")->setFocus();
        controls::control<QLabel>(w, "lblLive")->setVisible(live);

        w->showMinimized();

        QVERIFY(w->isMinimized());
        QVERIFY(!screen2Loaded());
        QCOMPARE(w->focusWidget(), focus == "grid" ? static_cast<QWidget *>(w->entryListPanel()->grid()) : controls::control<QLineEdit>(w, "txtSearch"));
        QCOMPARE(w->windowTitle(), caption);
        // The primary screen is 768 pixels high: the task bar is left alone.
        QCOMPARE(w->Info1->requests(), QList<Request>());
    }

    // ---- The task bar ---------------------------------------------------------

    void taskBarRequest_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("showTaskBar");
        QTest::addColumn<int>("request"); // TaskBarRequest

        const int none = int(TaskBarRequest::None), show = int(TaskBarRequest::Show), hide = int(TaskBarRequest::Hide);
        QTest::newRow("600, minimised") << true << false << 600 << false << show;
        QTest::newRow("600, minimised, task bar kept") << true << false << 600 << true << show;
        QTest::newRow("600, maximised") << false << true << 600 << false << hide;
        QTest::newRow("600, maximised, task bar kept") << false << true << 600 << true << none;
        QTest::newRow("600, normal") << false << false << 600 << false << none;
        QTest::newRow("599, minimised") << true << false << 599 << false << none;
        QTest::newRow("601, maximised") << false << true << 601 << false << none;
        QTest::newRow("768, minimised") << true << false << 768 << false << none;
        QTest::newRow("768, maximised") << false << true << 768 << false << none;
    }

    void taskBarRequest()
    {
        QFETCH(bool, minimised);
        QFETCH(bool, maximised);
        QFETCH(int, height);
        QFETCH(bool, showTaskBar);
        QFETCH(int, request);
        QCOMPARE(int(taskBarOnResize(minimised, maximised, height, showTaskBar)), request);
    }
};

QTEST_MAIN(TstMainActivation)
#include "tst_mainactivation.moc"
