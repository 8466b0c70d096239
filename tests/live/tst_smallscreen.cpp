// The operator's small monitor "Display Screen": shown by Display only in
// dual-screen mode with Show Monitor on; the scaled copy of the projected
// page; its place kept in Small Screen\Top and Left from Esc to the next
// Display; the keyboard handed back to the projection; its indicators.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/mainwindowfixture.h"
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "core/screengeometry.h"
#include "core/startupgeometry.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"
#include "settings/settingsstate.h"

#include "platform/settingsstore.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/displaypreview.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectioncolour.h"
#include "settings/optionsvalues.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

class TstSmallScreen : public QObject
{
    Q_OBJECT
    MainWindowFixture f;
    QStringList m_calls;
    // The slide show's focus link as the main window wired it.
    std::function<void()> m_ppFocus;

    static void forgetPlace()
    {
        SettingsStore::deleteSetting(QStringLiteral("Small Screen"));
    }

private slots:
    void initTestCase()
    {
        f.showMonitor = true;
        QVERIFY(f.bringUp());
    }

    void init()
    {
        f.beginTest();
        forgetPlace();
        m_calls.clear();
        m_ppFocus = LiveLinks::hooks().ppFocus;
        LiveLinks::hooks().ppFocus = [this] { m_calls << QStringLiteral("ppFocus"); };
    }

    void cleanup()
    {
        LiveLinks::hooks().ppFocus = m_ppFocus;
        presentationState().showRunning = false;
        QVERIFY2(f.endTest(), "no message box is shown");
        // The options and the screens as stored, after a test that set
        // them by hand.
        LoadOptionValues();
        StartupGeometry::SetUpProjectionGeometry();
    }

    void cleanupTestCase()
    {
        f.tearDown();
    }

    // Once the list rests before the first Display, the small monitor's
    // window is made where its settings place it, with its native window
    // (never shown) and its pixels, and set aside unloaded, and made again
    // where they place it after a change; the first Display shows that very
    // window there, as a new one. (First here: no case has shown the small
    // monitor yet.)
    void firstDisplayInTheWindowMadeBefore()
    {
        SaveSetting(QStringLiteral("Small Screen"), QStringLiteral("Top"), QStringLiteral("1500"));
        SaveSetting(QStringLiteral("Small Screen"), QStringLiteral("Left"), QStringLiteral("3000"));
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        QTRY_VERIFY(!f.m->displayPanel()->preview()->pending());
        QVERIFY(!frmSmallScreenLoaded());
        QVERIFY(!projectionState().smallScreenShown);
        const QList<FrmSmallScreen *> made = f.m->findChildren<FrmSmallScreen *>();
        QCOMPARE(made.size(), 1);
        FrmSmallScreen *s = made.first();
        QVERIFY(s->isHidden());
        QVERIFY(smallScreenMadeAhead());
        const WId native = s->internalWinId();
        QVERIFY(native);
        QVERIFY(!s->windowHandle()->isVisible());
        QCOMPARE(s->pos(), QPoint(200, 100));
        QCOMPARE(s->backingStore()->size(), s->size());

        // Its place changed in the settings: it no longer counts as made
        // ahead, and the list's next rest makes it again there.
        SaveSetting(QStringLiteral("Small Screen"), QStringLiteral("Top"), QStringLiteral("2250"));
        SaveSetting(QStringLiteral("Small Screen"), QStringLiteral("Left"), QStringLiteral("4500"));
        QVERIFY(!smallScreenMadeAhead());
        QVERIFY(f.moveTo(QStringLiteral("Hymn")));
        QTRY_VERIFY(!f.m->displayPanel()->preview()->pending());
        QVERIFY(smallScreenMadeAhead());
        QVERIFY(s->isHidden());
        QCOMPARE(s->pos(), QPoint(300, 150));
        QVERIFY(s->internalWinId() && s->internalWinId() != native);
        const WId madeAgain = s->internalWinId();
        QCOMPARE(s->backingStore()->size(), s->size());

        QVERIFY(f.display(QStringLiteral("Hymn")));
        QCOMPARE(frmSmallScreen(), s);
        QTRY_VERIFY(s->isVisible());
        QCOMPARE(s->internalWinId(), madeAgain);
        QCOMPARE(s->pos(), QPoint(300, 150));
        QVERIFY(!smallScreenMadeAhead());
        QVERIFY(projectionState().smallScreenShown);
        QCOMPARE(s->parentWidget(), static_cast<QWidget *>(f.m));
        QCOMPARE(s->lblSmall->caption(), QStringLiteral("Line 1\r\nLine 2\r\nLine 3"));
        QCOMPARE(SequenceLetters::count(s->lblSeq), 7);
        QCOMPARE(s->findChildren<QWidget *>().size(), 15);
    }

    // Display shows the small monitor only when it is in use, on the
    // operator's screen, owned by the main window, with its indicators
    // reset.
    void displayShowsItOnlyInUse_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<bool>("showMonitor");
        QTest::newRow("dual, Show Monitor") << true << true;
        QTest::newRow("dual, no Show Monitor") << true << false;
        QTest::newRow("single screen") << false << true;
    }
    void displayShowsItOnlyInUse()
    {
        QFETCH(bool, dual);
        QFETCH(bool, showMonitor);
        settingsState().showMonitor = showMonitor;
        if (!dual) {
            screenGeometry().dualScreen = false;
            screenGeometry().screenW = screenGeometry().displayW = screenGeometry().primaryWidth;
            screenGeometry().screenH = screenGeometry().displayH = screenGeometry().primaryHeight;
            screenGeometry().fontScale = 0.74f;
        }
        QVERIFY(f.display(QStringLiteral("Hymn")));
        const bool inUse = dual && showMonitor;
        QCOMPARE(frmSmallScreenLoaded(), inUse);
        QCOMPARE(projectionState().smallScreenShown, inUse);
        LiveLinks::UpdateSmallScreen(); // does nothing when not in use
        QCOMPARE(frmSmallScreenLoaded(), inUse);
        if (!inUse)
            return;
        FrmSmallScreen *s = frmSmallScreen();
        QTRY_VERIFY(s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("Display Screen"));
        QCOMPARE(s->screen()->name(), QStringLiteral("Operator"));
        QCOMPARE(s->parentWidget(), static_cast<QWidget *>(f.m));
        QVERIFY(s->windowFlags() & Qt::Tool);
        QVERIFY(!(s->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(s->minimumSize(), s->maximumSize());
        QCOMPARE(s->lblSmall->caption(), QStringLiteral("Line 1\r\nLine 2\r\nLine 3"));
        QVERIFY(!s->lblSmall->isHidden());

        // The next Display resets the slide, black and home indicators.
        for (QWidget *l : std::initializer_list<QWidget *>{s->lblSlide, s->lblBlack, s->lblHome})
            l->show();
        s->Timer1->start();
        QVERIFY(f.display(QStringLiteral("Other")));
        QCOMPARE(frmSmallScreen(), s);
        for (QWidget *l : std::initializer_list<QWidget *>{s->lblSlide, s->lblBlack, s->lblHome})
            QVERIFY(l->isHidden());
        QVERIFY(!s->Timer1->isActive());
        QCOMPARE(s->Timer1->interval(), 900);
    }

    // Esc sets the window aside and the next Display shows it again as a
    // new one: the same native window (showing it only maps it), nothing
    // of the last showing left on it.
    void nextDisplayShowsItAsNew()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QPointer<FrmSmallScreen> s = frmSmallScreen();
        const WId native = s->winId();
        QCOMPARE(SequenceLetters::count(s->lblSeq), 7);
        // What a showing leaves: indicators, a Bible reference, a running
        // slide timer, the window's colour.
        for (QWidget *l : std::initializer_list<QWidget *>{s->lblSlide, s->lblBlack, s->lblHome})
            l->show();
        s->lblBible->setCaption(QStringLiteral("John 3:16"));
        s->lblBible->show();
        s->setBackColor(0x0000FF);
        s->Timer1->setProperty("slideTick", true);
        s->Timer1->start();

        MainWindowFixture::key(Vk::Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmSmallScreenLoaded());
        QVERIFY(!s || s->isHidden());

        QVERIFY(f.display(QStringLiteral("Other")));
        FrmSmallScreen *t = frmSmallScreen();
        QTRY_VERIFY(t->isVisible());
        for (QWidget *l : std::initializer_list<QWidget *>{t->lblSlide, t->lblBlack, t->lblHome, t->lblBible})
            QVERIFY(l->isHidden());
        QCOMPARE(t->lblBible->caption(), QString());
        QVERIFY(!t->Timer1->isActive());
        QCOMPARE(t->Timer1->interval(), 900);
        QVERIFY(!t->Timer1->property("slideTick").isValid());
        QCOMPARE(SequenceLetters::count(t->lblSeq), 2);
        QCOMPARE(t->backColor(), screen2()->backColor());
        QCOMPARE(t->lblSmall->caption(), QStringLiteral("Other verse"));
        QCOMPARE(t->findChildren<QWidget *>().size(), 10);
        QCOMPARE(t, s.data());
        QCOMPARE(t->winId(), native);
    }

    // The copy of the page, scaled by the picture's width over the
    // projection window's width: a page label at 5220 and 36525 twips wide
    // on 12000 twips copies to 1160.1 and 12176.5; size 40 gives about
    // 12.32 points at 800 x 600 and 13.0 at 1024 x 768 (font scale 0.74).
    void copyOfThePage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<float>("fontScale");
        QTest::addColumn<double>("points");
        QTest::newRow("800 x 600") << 800 << 1.0f << 12.32;
        QTest::newRow("1024 x 768") << 1024 << 0.74f << 13.01;
    }
    void copyOfThePage()
    {
        QFETCH(int, width);
        QFETCH(float, fontScale);
        QFETCH(double, points);
        QVERIFY(f.display(QStringLiteral("Hymn")));
        Screen2 *w = screen2();
        FrmSmallScreen *s = frmSmallScreen();
        w->resize(width, width * 3 / 4);
        screenGeometry().fontScale = fontScale;
        OutlineControl *page = w->lblScreen[0];
        page->setLeft(5220);
        page->setWidth(36525);
        page->setAlignment(1);
        page->setForeColor(outline::OleColor(0x123456));
        w->setBackColor(0x00FF00);
        QPixmap pic(40, 30);
        pic.fill(Qt::red);
        w->Image1->setPixmap(pic);
        s->lblBible->show();

        LiveLinks::UpdateSmallScreen();
        const double sc = 3810.0 / (width * 15.0);
        QVERIFY(qAbs(s->lblSmall->font().pointSizeF() - points) < 0.01);
        QVERIFY(s->lblSmall->font().bold());
        QVERIFY(!s->lblSmall->font().italic());
        QCOMPARE(s->lblSmall->font().family(), editorControls(f.m).txtFont->text());
        QVERIFY(qAbs(s->lblSmall->leftTwips() - 5220 * sc * 0.7) < 1e-6);
        QVERIFY(qAbs(s->lblSmall->widthTwips() - 36525 * sc * 1.05) < 1e-6);
        QVERIFY(qAbs(s->lblSmall->topTwips() - page->top() * sc) < 1e-6);
        QVERIFY(qAbs(s->lblSmall->heightTwips() - page->height() * sc * 1.33) < 1e-6);
        if (width == 800) {
            QVERIFY(qAbs(s->lblSmall->leftTwips() - 1160.1) < 0.1);
            QVERIFY(qAbs(s->lblSmall->widthTwips() - 12176.5) < 0.1);
        }
        QCOMPARE(s->lblSmall->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
        QCOMPARE(s->lblSmall->foreColour(), 0x123456);
        QCOMPARE(s->backColor(), 0x00FF00);
        QCOMPARE(s->Image1->pixmap().size(), QSize(40, 30));
        QCOMPARE(s->Image1->size(), QSize(254, 189));
        QVERIFY(s->lblBible->isHidden());
    }

    // The text-off state copies the picture without text; on the home page
    // nothing changes; on the Bible tab the reference label stays.
    void whatTheCopyLeavesAlone()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        FrmSmallScreen *s = frmSmallScreen();
        projectionState().textCleared = true;
        LiveLinks::UpdateSmallScreen();
        QCOMPARE(s->lblSmall->caption(), QString());
        QVERIFY(!s->lblSmall->isHidden());
        projectionState().textCleared = false;

        projectionState().homePageOn = true;
        LiveLinks::UpdateSmallScreen();
        QCOMPARE(s->lblSmall->caption(), QString());
        projectionState().homePageOn = false;

        s->lblBible->show();
        projectionState().bibleOnScreen = true;
        LiveLinks::UpdateSmallScreen();
        projectionState().bibleOnScreen = false;
        QCOMPARE(s->lblSmall->caption(), QStringLiteral("Line 1\r\nLine 2\r\nLine 3"));
        QVERIFY(!s->lblBible->isHidden());
    }

    // The page commands bring the copy up to date.
    void pageCommandsUpdateTheCopy()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        MainWindowFixture::key(Vk::Down);
        QCOMPARE(frmSmallScreen()->lblSmall->caption(), QStringLiteral("Line 4\r\nLine 5"));
        MainWindowFixture::key(Vk::Up);
        QCOMPARE(frmSmallScreen()->lblSmall->caption(), QStringLiteral("Line 1\r\nLine 2\r\nLine 3"));
    }

    // Display shows the small monitor once the projection has painted its
    // first page; keys typed before then act in their order: a page step
    // is on the copy it shows, and after Esc (or Esc and another Display)
    // it is not shown for the Display that went.
    void keysBeforeItIsShown_data()
    {
        QTest::addColumn<QString>("keys"); // D: Down, E: Esc, S: Display "Other"
        QTest::addColumn<QString>("copy"); // the page on the small monitor shown, or none
        QTest::newRow("none") << "" << "Line 1\r\nLine 2\r\nLine 3";
        QTest::newRow("Down") << "D" << "Line 4\r\nLine 5";
        QTest::newRow("Down, Down") << "DD" << "Chorus";
        QTest::newRow("Esc") << "E" << QString();
        QTest::newRow("Down, Esc") << "DE" << QString();
        QTest::newRow("Esc, Display") << "ES" << "Other verse";
    }
    void keysBeforeItIsShown()
    {
        QFETCH(QString, keys);
        QFETCH(QString, copy);
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QPointer<FrmSmallScreen> s = frmSmallScreen();
        QPointer<Screen2> w = screen2();
        // The projection has not been exposed yet.
        QVERIFY(LiveLinks::smallScreenShowWaiting());
        QVERIFY(s->isHidden());
        for (const QChar k : keys) {
            if (k == QLatin1Char('D')) {
                MainWindowFixture::key(Vk::Down);
            } else if (k == QLatin1Char('E')) {
                MainWindowFixture::key(Vk::Escape);
            } else {
                QVERIFY(f.display(QStringLiteral("Other")));
                QVERIFY(LiveLinks::smallScreenShowWaiting());
            }
            QVERIFY(s->isHidden());
        }
        if (copy.isNull()) {
            // Past the projection's expose and the longest wait.
            QTest::qWait(1000);
            QVERIFY(!LiveLinks::smallScreenShowWaiting());
            QVERIFY(s->isHidden());
            QVERIFY(!frmSmallScreenLoaded());
            QVERIFY(!projectionState().smallScreenShown);
            return;
        }
        QTRY_VERIFY(s->isVisible());
        QVERIFY(!LiveLinks::smallScreenShowWaiting());
        QCOMPARE(frmSmallScreen(), s.data());
        QCOMPARE(s->parentWidget(), static_cast<QWidget *>(f.m));
        QCOMPARE(s->lblSmall->caption(), copy);
        QCOMPARE(s->lblSmall->caption(), screen2()->lblScreen[0]->caption());
        QVERIFY(w->isVisible());
        // The projection keeps the keyboard.
        QTRY_VERIFY(w->hasFocus());
    }

    // The place: read at load (a text that is no number reads as its
    // leading number, or 0), written at Esc, used by the next Display.
    void placeIsKept_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QPoint>("opensAt");
        QTest::newRow("nothing stored") << QString() << QString() << QPoint(0, 0);
        QTest::newRow("stored") << "2190" << "4335" << QPoint(289, 146);
        QTest::newRow("not numbers") << "x" << "300abc" << QPoint(20, 0);
    }
    void placeIsKept()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(QPoint, opensAt);
        if (!top.isNull()) {
            SaveSetting(QStringLiteral("Small Screen"), QStringLiteral("Top"), top);
            SaveSetting(QStringLiteral("Small Screen"), QStringLiteral("Left"), left);
        }
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QCOMPARE(frmSmallScreen()->pos(), opensAt);

        // The operator drags it to 4335, 2190 and ends with Esc.
        frmSmallScreen()->move(289, 146);
        MainWindowFixture::key(Vk::Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmSmallScreenLoaded());
        QVERIFY(!projectionState().smallScreenShown);
        QCOMPARE(GetSetting(QStringLiteral("Small Screen"), QStringLiteral("Top")), QStringLiteral("2190"));
        QCOMPARE(GetSetting(QStringLiteral("Small Screen"), QStringLiteral("Left")), QStringLiteral("4335"));

        QVERIFY(f.display(QStringLiteral("Hymn")));
        QCOMPARE(frmSmallScreen()->pos(), QPoint(289, 146));
        QVERIFY(projectionState().smallScreenShown);
    }

    // Activating the window or clicking its picture or text gives the
    // keyboard back to the projection with the live state on.
    void keyboardGoesBackToTheProjection()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        FrmSmallScreen *s = frmSmallScreen();
        Screen2 *w = screen2();
        QTRY_VERIFY(s->isVisible());

        s->activateWindow();
        QCoreApplication::processEvents();
        QVERIFY(w->hasFocus());
        QVERIFY(!controls::control<QLabel>(f.m, "lblLive")->isHidden());
        QVERIFY(!s->lblActive->isHidden());

        for (QWidget *target : std::initializer_list<QWidget *>{s->Image1, s->lblSmall}) {
            f.m->activateWindow();
            QCoreApplication::processEvents();
            f.m->Live(false);
            QVERIFY(!w->hasFocus());
            QVERIFY(s->lblActive->isHidden());
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
            QCoreApplication::processEvents();
            QVERIFY(w->hasFocus());
            QVERIFY(!controls::control<QLabel>(f.m, "lblLive")->isHidden());
            QVERIFY(!s->lblActive->isHidden());
        }
        QVERIFY(projectionState().smallScreenShown);
    }

    // During a slide show: the picture's click hands the keys to the show,
    // the text's click does not; activation removes the letters.
    void slideShowTakesTheKeys()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        FrmSmallScreen *s = frmSmallScreen();
        presentationState().showRunning = true;
        s->lblSmall_Click();
        QCOMPARE(m_calls, QStringList());
        s->Image1_Click();
        QCOMPARE(m_calls, QStringList{"ppFocus"});
        m_calls.clear();

        QCOMPARE(SequenceLetters::count(s->lblSeq), 7);
        projectionState().smallScreenShown = false;
        s->Form_Activate();
        QCOMPARE(m_calls, QStringList{"ppFocus"});
        QCOMPARE(SequenceLetters::count(s->lblSeq), 1);
        QVERIFY(s->lblSeq[1]->isHidden());
        QVERIFY(projectionState().smallScreenShown);
    }

    // The window has no control box: a close asked for by the window
    // manager is refused, and the copy stays with the projection.
    void windowManagerCannotCloseIt()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        FrmSmallScreen *s = frmSmallScreen();
        QVERIFY(!(s->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
        QTRY_VERIFY(s->isVisible());
        QVERIFY(!s->close());
        QVERIFY(s->isVisible());
        QVERIFY(projectionState().smallScreenShown);
        QVERIFY(frmSmallScreenLoaded());
        // Page commands still reach the copy.
        MainWindowFixture::key(Vk::Down);
        QCOMPARE(s->lblSmall->caption(), QStringLiteral("Line 4\r\nLine 5"));
    }

    // The indicators lie on the strip under the picture.
    void designOfTheStrip()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        FrmSmallScreen *s = frmSmallScreen();
        QCOMPARE(s->lblActive->caption(), QStringLiteral("LIVE"));
        QCOMPARE(s->lblActive->backColour(), 0x00FFFF);
        QVERIFY(s->lblActive->font().bold());
        QCOMPARE(s->lblHome->caption(), QStringLiteral("HOME PAGE"));
        QCOMPARE(s->lblHome->backColour(), 0xFFFF00);
        QCOMPARE(s->lblBlack->backColour(), 0);
        QVERIFY(s->lblBlack->opaque());
        QCOMPARE(s->lblActive->topTwips(), 3240.0);
        QCOMPARE(s->lblHome->topTwips(), 2940.0);
        QVERIFY(s->rect().contains(s->lblActive->geometry()));
        QVERIFY(s->rect().contains(s->lblBlank->geometry()));
    }
};

QTEST_MAIN(TstSmallScreen)
#include "tst_smallscreen.moc"
