// Presentation entries on the main window: adding a presentation (copied
// in, never over another entry's file), its thumbnails, a missing file,
// and the slide show run by Display: the walk with the show buttons and
// the stepper, a range too large, the end seen at once, the notice key M,
// Done, and N onto the next plan entry.
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "core/screengeometry.h"
#include "editor/editorpanel.h"
#include "deckfixture.h"
#include "live/livestate.h"
#include "showfixture.h"
#include "presentation/presentationstate.h"
#include "projection/frmmessage.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include "core/startupgeometry.h"
#include "presentation/presentationengine.h"
#include "presentation/presentationpanel.h"
#include "presentation/slideexports.h"
#include "presentation/slidefiles.h"
#include "presentation/slidestepper.h"
#include "presentation/slidethumbnails.h"
#include "platform/globalhotkey.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "settings/projectionsize.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

class TstPresentationShow : public QObject
{
    Q_OBJECT
    MainWindowFixture f;
    bool m_decks = false;
    int m_ranges = 0;

    QString programFile(const QString &relative) const { return f.folder.filePath(relative); }

    EnginePresentation *show() const { return dynamic_cast<EnginePresentation *>(gPresentation.get()); }

    bool startDeck(const QString &title = QStringLiteral("Deck")) { return showfixture::startShow(f, title); }
    // The tip of the first thumbnail as the pointer moves over it.
    QString thumbnailTip()
    {
        QLabel *thumb = controls::control<SlideThumbnails>(f.m, "slideThumbnails")->ImageSlide[0];
        QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), thumb->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(thumb, &hover);
        return thumb->toolTip();
    }

private slots:
    void initTestCase()
    {
        m_decks = deckfixture::toolsPresent() && !deckfixture::exportedSlides().isEmpty();
        f.moreEntries = [this](MainWindowFixture &fx, const QString &db) {
            if (!m_decks)
                return;
            const QVariantMap deck = deckfixture::installDeck(fx.folder.path(), QStringLiteral("deck.pptx"));
            // A second presentation with its pictures made, and one whose
            // pictures are still to be made.
            fx.addEntry(db, QStringLiteral("Spare"), deckfixture::installDeck(fx.folder.path(), QStringLiteral("spare.pptx")));
            QFile::copy(deckfixture::pptx(), fx.folder.filePath(QStringLiteral("PowerPoint/fresh.pptx")));
            fx.addEntry(db, QStringLiteral("Fresh"), {{"PowerPointFile", "fresh.pptx"}, {"StartSlide", 1}, {"EndSlide", 1}});
            fx.addEntry(db, QStringLiteral("Deck"), deck);
        };
        QVERIFY(f.bringUp());
    }
    void init()
    {
        if (!m_decks)
            QSKIP("soffice (libreoffice-impress) or pdftoppm (poppler-utils) is not installed: no slide pictures");
        f.beginTest();
        // The show's range, on the deck's own row.
        QVERIFY(f.moveTo(QStringLiteral("Deck")));
        controls::control<QLineEdit>(f.m, "txtSlideStart")->setText(QStringLiteral("1"));
        controls::control<QLineEdit>(f.m, "txtSlideEnd")->setText(QStringLiteral("4"));
    }
    void cleanup()
    {
        controls::control<SlideExports>(f.m, "slideExports")->cancelAll();
        showfixture::endShow(f);
        f.boxes->boxes.clear();
        f.endTest();
        // The options and the screens as stored, after a test that chose
        // or set others.
        f.chooseShowMonitor(f.showMonitor);
        StartupGeometry::SetUpProjectionGeometry();
    }
    void cleanupTestCase() { f.tearDown(); }

    // Add on the PowerPoint tab copies the chosen file into the PowerPoint
    // folder under its stored name and shows its first two thumbnails.
    void addCopiesThePresentation()
    {
        QTemporaryDir outside;
        const QString chosen = outside.filePath(QStringLiteral("Harvest.Festival.pptx"));
        QVERIFY(QFile::copy(deckfixture::pptx(), chosen));
        // Its pictures are already made, so no export runs here.
        QVERIFY(deckfixture::copySlides(SlideFiles::slideFolder(f.folder.path(), QStringLiteral("Harvest,Festival.pptx"))));
        PresentationPanel::choosePresentationFile = [&](QWidget *, const QString &) { return chosen; };
        f.m->SSTab1->setCurrentIndex(2);
        f.m->editorPanel()->cmdAdd_Click();
        QVERIFY(QFile::exists(programFile(QStringLiteral("PowerPoint/Harvest,Festival.pptx"))));
        QVERIFY(QFile::exists(chosen));
        QCOMPARE(controls::control<QLineEdit>(f.m, "txtFile")->text(), QStringLiteral("Harvest,Festival"));
        QCOMPARE(f.m->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(),
                 QStringLiteral("Harvest,Festival"));
        QCOMPARE(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->count(), 2);
        QVERIFY(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->ImageSlide[1]->pixmap().isNull() == false);
        QCOMPARE(controls::control<QLineEdit>(f.m, "txtSlideStart")->text(), QStringLiteral("1"));
        QCOMPARE(controls::control<QLineEdit>(f.m, "txtSlideEnd")->text(), QStringLiteral("4"));
        QCOMPARE(f.boxes->boxes.size(), 1);
        QVERIFY(f.boxes->boxes[0].text.startsWith(QStringLiteral("Please Note:\r\nPowerPoint file was copied to ")));
        f.m->editorPanel()->cmdCancel_Click();
    }

    // A file named like another entry's file never replaces it.
    void addNeverOverwrites()
    {
        QTemporaryDir outside;
        const QString theirs = programFile(QStringLiteral("PowerPoint/Easter.ppt"));
        QFile mine(theirs);
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("the other entry's file");
        mine.close();
        const QString chosen = outside.filePath(QStringLiteral("Easter.ppt"));
        QVERIFY(QFile::copy(deckfixture::pptx(), chosen));
        QVERIFY(deckfixture::copySlides(SlideFiles::slideFolder(f.folder.path(), QStringLiteral("Easter (2).ppt"))));
        PresentationPanel::choosePresentationFile = [&](QWidget *, const QString &) { return chosen; };
        f.m->SSTab1->setCurrentIndex(2);
        f.m->editorPanel()->cmdAdd_Click();
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("the other entry's file"));
        mine.close();
        QVERIFY(QFile::exists(programFile(QStringLiteral("PowerPoint/Easter (2).ppt"))));
        QCOMPARE(f.m->datPrimaryRS->recordset().value(QStringLiteral("PowerPointFile")).toString(),
                 QStringLiteral("Easter (2).ppt"));
        f.m->editorPanel()->cmdCancel_Click();
        QFile::remove(theirs);
    }

    // Cancel in the open dialog adds nothing.
    void addCancelled()
    {
        PresentationPanel::choosePresentationFile = [](QWidget *, const QString &) { return QString(); };
        f.m->SSTab1->setCurrentIndex(2);
        const int rows = int(gDb->scalar(QStringLiteral("Select count(*) from Chorus")).toInt());
        f.m->editorPanel()->cmdAdd_Click();
        QVERIFY(!f.m->editorPanel()->adding());
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus")).toInt(), rows);
        QVERIFY(f.boxes->boxes.isEmpty());
    }

    // A missing presentation file leaves no thumbnails and its entry
    // stays; the move onto it says nothing (Display, Preview and Edit do).
    void missingFileKeepsTheEntry()
    {
        QVERIFY(!QFile::exists(programFile(QStringLiteral("PowerPoint/Easter.ppt"))));
        QVERIFY(f.moveTo(QStringLiteral("Slides")));
        f.m->presentationPanel->LoadImages(programFile(QStringLiteral("PowerPoint/Easter.ppt")));
        QVERIFY(f.boxes->boxes.isEmpty());
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where Title='Slides'")).toInt(), 1);
        controls::click(f.m, "cmdShowPreview");
        QCOMPARE(f.boxes->boxes.size(), 1);
        QVERIFY(f.boxes->boxes[0].text.startsWith(QStringLiteral("Cannot open ")));
        f.boxes->boxes.clear();
    }

    // Preview makes the thumbnails of the entry's file in the PowerPoint
    // folder, with nothing to say.
    void previewOpensThePresentation()
    {
        f.m->SSTab1->setCurrentIndex(2);
        QVERIFY(f.moveTo(QStringLiteral("Deck")));
        controls::control<SlideThumbnails>(f.m, "slideThumbnails")->clear();
        QVERIFY(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->ImageSlide[0]->pixmap().isNull());
        controls::click(f.m, "cmdShowPreview");
        QVERIFY2(f.boxes->boxes.isEmpty(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
        QVERIFY(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->count() > 0);
        QVERIFY(!controls::control<SlideThumbnails>(f.m, "slideThumbnails")->ImageSlide[0]->pixmap().isNull());

        // The wheel over a thumbnail scrolls the strip a thumbnail a notch.
        SlideThumbnails *strip = controls::control<SlideThumbnails>(f.m, "slideThumbnails");
        QVERIFY(strip->count() > 2);
        const auto wheel = [&](int delta) {
            // Over the first thumbnail; a thumbnail leaves the wheel to the
            // strip.
            QLabel *thumb = strip->ImageSlide[0];
            const QPointF at = thumb->mapTo(strip, QPointF(thumb->width() / 2.0, thumb->height() / 2.0));
            QWheelEvent e(at, strip->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(strip, &e);
        };
        wheel(-120);
        QCOMPARE(strip->VScroll2->value(), 1);
        QVERIFY(qAbs(strip->frameTop() + SlideThumbnails::kStep) < 20);
        wheel(120);
        QCOMPARE(strip->VScroll2->value(), 0);
        QVERIFY(qAbs(strip->frameTop()) < 20);
    }

    // Display runs the show on the projector's screen; the buttons, the
    // stepper and the thumbnails walk it; Done brings the projection back
    // black.
    void displayRunsTheShow()
    {
        QVERIFY(startDeck());
        EnginePresentation *p = show();
        QVERIFY(p);
        SlideShowWindow *w = p->slideShowWindow();
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), QRect(1024, 0, 800, 600));
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("PowerPoint Slide Show")));
        QVERIFY(controls::control<QTimer>(f.m, "Timer5")->isActive());
        QVERIFY(controls::control<QPushButton>(f.m, "cmdBlack")->isEnabled() && controls::control<QPushButton>(f.m, "cmdDone")->isEnabled());
        QVERIFY(!controls::control<QRadioButton>(f.m, "optTimed")->isEnabled()
                && !editorControls(f.m).cmdAdd->isEnabled()
                && !editorControls(f.m).cmdEdit->isEnabled());
        QVERIFY(!screen2Loaded() || !screen2()->isVisible());
        QCOMPARE(p->view()->currentSlide(), 1);

        controls::control<SlideStepper>(f.m, "UpDown1")->stepBy(1);                 // next: the hidden slide 2 is passed
        QCOMPARE(p->view()->currentSlide(), 3);
        QVERIFY(presentationState().showPaused);
        controls::control<SlideStepper>(f.m, "UpDown1")->stepBy(-1);
        QCOMPARE(p->view()->currentSlide(), 1);
        controls::click(f.m, "cmdBlack");
        QCOMPARE(p->viewState(), int(SlideShowView::BlackScreen));
        controls::click(f.m, "cmdContinue");                // manual: on to the next slide, running
        QCOMPARE(p->viewState(), int(SlideShowView::Running));
        QCOMPARE(p->view()->currentSlide(), 3);
        // Preview lays out the thumbnails; a click on one jumps there.
        auto *strip = controls::control<SlideThumbnails>(f.m, "slideThumbnails");
        controls::click(f.m, "cmdShowPreview");
        QVERIFY(strip->count() >= 4);
        QTest::mouseRelease(strip->ImageSlide[3], Qt::LeftButton);
        QCOMPARE(p->view()->currentSlide(), 4);
        QCOMPARE(p->viewState(), int(SlideShowView::Paused));
        controls::tick(f.m, "Timer5");
        // The thumbnails' tip names the show and the slide it is on.
        QCOMPARE(thumbnailTip(), QStringLiteral(" Last viewed: deck (Slide:4) "));
        // Past the range's last slide the stepper ends the show.
        controls::control<SlideStepper>(f.m, "UpDown1")->stepBy(1);
        QVERIFY(!presentationState().showRunning);
        QCOMPARE(gPPApp->presentationsCount(), 0);
        QVERIFY(screen2()->isVisible());
        QVERIFY(projectionState().blackScreen);
        QVERIFY(liveState().displayShown);
        QVERIFY(!controls::control<QPushButton>(f.m, "cmdDone")->isEnabled());
        QVERIFY(controls::control<QRadioButton>(f.m, "optTimed")->isEnabled());
    }

    // After Done the small monitor follows the projection again at the
    // next entry, shown by Display or by N in the plan.
    void smallMonitorAfterDone_data()
    {
        QTest::addColumn<bool>("plan");
        QTest::newRow("Display") << false;
        QTest::newRow("N in the plan") << true;
    }
    void smallMonitorAfterDone()
    {
        QFETCH(bool, plan);
        f.chooseShowMonitor(true);
        if (plan)
            QVERIFY(f.listPlan({QStringLiteral("Deck"), QStringLiteral("Hymn")}));
        QVERIFY(startDeck());
        QVERIFY(frmSmallScreenLoaded());
        controls::tick(f.m, "Timer5");
        QVERIFY(frmSmallScreen()->Timer1->isActive());
        QVERIFY(QMetaObject::invokeMethod(frmSmallScreen()->Timer1, "timeout"));
        controls::click(f.m, "cmdDone");
        QVERIFY(!presentationState().showRunning);
        if (plan) {
            f.m->SSTab1->setCurrentIndex(0);
            MainWindowFixture::key(Vk::KeyN);
        } else {
            f.m->SSTab1->setCurrentIndex(0);
            QVERIFY(f.display(QStringLiteral("Hymn")));
        }
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        FrmSmallScreen *s = frmSmallScreen();
        QVERIFY(s->isVisible());
        QCOMPARE(s->lblSmall->caption(), screen2()->lblScreen[0]->caption());
        QVERIFY(!s->lblSmall->isHidden());
        QVERIFY(s->lblBlack->isHidden());
        QVERIFY(s->lblSlide->isHidden());
        QVERIFY(!projectionState().blackScreen);
    }

    // The end of a show in its own window is seen within 300 ms: the show
    // is over for the main window, whose search box has the keys.
    void endSeenAtOnce()
    {
        QVERIFY(startDeck());
        SlideShowWindow *w = show()->slideShowWindow();
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!presentationState().showRunning, 300);
        QVERIFY(!controls::control<QTimer>(f.m, "Timer5")->isActive());
        QVERIFY(!controls::control<QLabel>(f.m, "lblLive")->isVisible());
        QVERIFY(!controls::control<QPushButton>(f.m, "cmdDone")->isEnabled());
    }

    // M in a running show slides the notice in over it, and M again slides
    // it out; the show runs on.
    void noticeKeyInTheShow()
    {
        QVERIFY(startDeck());
        SlideShowWindow *w = show()->slideShowWindow();
        const auto pressM = [&] {
            QTest::keyPress(w, Qt::Key_M);
            controls::tick(f.m, "Timer5");
            QTest::keyRelease(w, Qt::Key_M);
        };
        pressM();
        QTRY_VERIFY_WITH_TIMEOUT(frmMessageLoaded() && frmMessage()->isVisible(), 3000);
        QVERIFY(presentationState().showRunning);
        pressM();
        QTRY_VERIFY_WITH_TIMEOUT(!frmMessageLoaded(), 3000);
        QVERIFY(presentationState().showRunning);
    }

    // A range past the presentation's last slide, or one that starts after
    // its end, starts nothing: no running show, LIVE stays off.
    void rangeRefused_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("said");
        QTest::newRow("end past the last slide")
            << "1" << "12" << "Slide Range incorrect, maximum slide number for this show is 4";
        QTest::newRow("start after the end")
            << "3" << "2" << "Slide Range incorrect, the range starts at slide 3 after its last slide 2";
    }
    void rangeRefused()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, said);
        f.m->SSTab1->setCurrentIndex(2);
        QVERIFY(f.moveTo(QStringLiteral("Deck")));
        controls::control<QLineEdit>(f.m, "txtSlideStart")->setText(start);
        controls::control<QLineEdit>(f.m, "txtSlideEnd")->setText(end);
        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(!presentationState().showRunning);
        QVERIFY(!gPresentation || !show()->view());
        QVERIFY(!controls::control<QLabel>(f.m, "lblLive")->isVisible());
        QCOMPARE(f.boxes->boxes.size(), 1);
        QCOMPARE(f.boxes->boxes[0].text, said);
        QVERIFY(!controls::control<QTimer>(f.m, "Timer6")->isActive());
        QVERIFY(!controls::control<GlobalHotKey>(f.m, "VBHotKey2")->isActive());
        QCOMPARE(gPPApp->presentationsCount(), 0);
        QVERIFY(f.m->isVisible());
        QVERIFY(controls::control<QRadioButton>(f.m, "optTimed")->isEnabled());
    }

    // A timed show moves on by the slide's own timing.
    void timedShow()
    {
        f.m->SSTab1->setCurrentIndex(2);
        QVERIFY(f.moveTo(QStringLiteral("Deck")));
        controls::control<QRadioButton>(f.m, "optTimed")->setChecked(true);
        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(presentationState().showRunning);
        QVERIFY(presentationState().timedSlides);
        QVERIFY(!presentationState().showPaused);
        SlideShowView *v = show()->view();
        v->next();
        QCOMPARE(v->currentSlide(), 3);
        QCOMPARE(v->advanceTimer()->interval(), 3000);
        v->advanceTimeout();
        QCOMPARE(v->currentSlide(), 4);
        controls::control<QRadioButton>(f.m, "optManual")->setChecked(true);
    }

    // In a service plan, N during the show goes on to the next entry: the
    // show ends and the entry is on the projection.
    void nextPlanEntryAfterTheShow()
    {
        QVERIFY(f.listPlan({QStringLiteral("Deck"), QStringLiteral("Other")}));
        QVERIFY(f.moveTo(QStringLiteral("Deck")));
        QVERIFY(startDeck());
        f.m->Live(true);
        emit controls::control<GlobalHotKey>(f.m, "VBHotKey3")->keyPressed();
        QVERIFY(!presentationState().showRunning);
        QCOMPARE(gPPApp->presentationsCount(), 0);
        QVERIFY(screen2()->isVisible());
        QCOMPARE(f.page(), QStringLiteral("Other verse"));
        QCOMPARE(projectionState().shownRef, f.refs["Other"]);
    }

    // A list that opens on a presentation entry shows its thumbnails at
    // once, as does a plan step onto one.
    void thumbnailsOfANewList()
    {
        controls::control<SlideThumbnails>(f.m, "slideThumbnails")->clear();
        QVERIFY(f.listPlan({QStringLiteral("Deck"), QStringLiteral("Other")}));
        QCOMPARE(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->path(), programFile(QStringLiteral("PowerPoint/deck.pptx")));
        QCOMPARE(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->count(), 2);
        QVERIFY(!controls::control<SlideThumbnails>(f.m, "slideThumbnails")->ImageSlide[0]->pixmap().isNull());
        QCOMPARE(controls::control<QLineEdit>(f.m, "txtFile")->text(), QStringLiteral("deck"));
    }

    // The export of a presentation whose pictures are missing runs while
    // the window goes on: the loading label shows, Display starts no show
    // meanwhile, and the end brings the thumbnails and the slide range.
    void exportRunsInTheBackground()
    {
        const QString path = programFile(QStringLiteral("PowerPoint/fresh.pptx"));
        f.m->SSTab1->setCurrentIndex(2);
        QVERIFY(f.moveTo(QStringLiteral("Fresh")));
        QVERIFY(controls::control<SlideExports>(f.m, "slideExports")->running(path));
        QVERIFY(controls::control<QLabel>(f.m, "lblPPLoading")->isVisibleTo(f.m));
        QCOMPARE(controls::control<QLabel>(f.m, "lblPPLoading")->text(), QStringLiteral("Loading images, please wait"));
        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(!presentationState().showRunning);
        QVERIFY(f.m->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!controls::control<SlideExports>(f.m, "slideExports")->running(path), 240000);
        QVERIFY(!controls::control<QLabel>(f.m, "lblPPLoading")->isVisibleTo(f.m));
        QCOMPARE(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->path(), path);
        QCOMPARE(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->count(), 2);
        QVERIFY(!controls::control<SlideThumbnails>(f.m, "slideThumbnails")->ImageSlide[1]->pixmap().isNull());
        QCOMPARE(controls::control<QLineEdit>(f.m, "txtSlideEnd")->text(), QStringLiteral("4"));
        QCOMPARE(gDb->scalar(QStringLiteral("Select EndSlide from Chorus where Title='Fresh'")).toInt(), 4);
        QCOMPARE(gDb->scalar(QStringLiteral("Select PPdate from Chorus where Title='Fresh'")).toDateTime(),
                 SlideFiles::fileDate(path));
        // Its show now starts.
        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(presentationState().showRunning);
    }

    // Done at the end of the range brings the projection back black; N on
    // it goes on to the next plan entry.
    void walkGoesOnAfterTheShow()
    {
        QVERIFY(f.listPlan({QStringLiteral("Deck"), QStringLiteral("Other")}));
        QVERIFY(startDeck());
        for (int i = 0; i < 3 && presentationState().showRunning; ++i)
            controls::control<SlideStepper>(f.m, "UpDown1")->stepBy(1);
        QVERIFY(!presentationState().showRunning);
        QVERIFY(screen2()->isVisible());
        QCOMPARE(f.page(), QString());
        QVERIFY(projectionState().blackScreen);
        f.key(Vk::KeyN);
        QCOMPARE(f.page(), QStringLiteral("Other verse"));
        QCOMPARE(projectionState().shownRef, f.refs["Other"]);
    }

    // After Done the projection is black and empty: the next forward step
    // (a key or a click) takes the black away and leaves the screen
    // cleared, the one after moves on to the next plan entry. With the
    // black already gone (Z) the first step moves on.
    void forwardStepsAfterTheShow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("z");
        QTest::newRow("next key") << "next" << false;
        QTest::newRow("Enter") << "enter" << false;
        QTest::newRow("click") << "click" << false;
        QTest::newRow("Z, then the next key") << "next" << true;
        QTest::newRow("Z, then a click") << "click" << true;
    }
    void forwardStepsAfterTheShow()
    {
        QFETCH(QString, how);
        QFETCH(bool, z);
        settingsState().mouseNav = true;
        QVERIFY(f.listPlan({QStringLiteral("Deck"), QStringLiteral("Other")}));
        QVERIFY(startDeck());
        controls::click(f.m, "cmdDone");
        QVERIFY(!presentationState().showRunning);
        QVERIFY(screen2()->isVisible());
        QVERIFY(projectionState().blackScreen);
        QCOMPARE(f.page(), QString());
        // The projection has the keyboard, as after Display.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(screen2()));
        QVERIFY(controls::control<QLabel>(f.m, "lblLive")->isVisible());
        const auto forward = [&] {
            if (how == QLatin1String("click"))
                QTest::mouseClick(screen2(), Qt::LeftButton, {}, QPoint(3, 300));
            else
                f.key(how == QLatin1String("enter") ? int(Vk::Return) : int(displaySettings().keyNext));
        };
        if (z) {
            f.key(Vk::KeyZ);
            QVERIFY(!projectionState().blackScreen);
        } else {
            forward();
            QVERIFY(!projectionState().blackScreen);
            QCOMPARE(f.page(), QString());
            QCOMPARE(f.m->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(), QStringLiteral("Deck"));
        }
        forward();
        QCOMPARE(f.page(), QStringLiteral("Other verse"));
        QVERIFY(controls::control<QLabel>(f.m, "lblLive")->isVisible());
        QCOMPARE(projectionState().shownRef, f.refs["Other"]);
        QVERIFY(screen2()->isVisible());
        QVERIFY(!projectionState().screenDriven);
        // The new entry walks as usual: its end step clears it.
        f.key(displaySettings().keyNext);
        QCOMPARE(f.page(), QString());
    }

    // N during a show onto another presentation starts its show over the
    // running one, whose presentation closes.
    void nextPlanEntryIsAnotherShow()
    {
        QVERIFY(f.listPlan({QStringLiteral("Deck"), QStringLiteral("Spare")}));
        QVERIFY(f.moveTo(QStringLiteral("Deck")));
        QVERIFY(startDeck());
        f.m->Live(true);
        emit controls::control<GlobalHotKey>(f.m, "VBHotKey3")->keyPressed();
        QVERIFY(presentationState().showRunning);
        QCOMPARE(show()->name(), QStringLiteral("spare.pptx"));
        QCOMPARE(gPPApp->presentationsCount(), 1);
        QVERIFY2(thumbnailTip().startsWith(QStringLiteral(" Last viewed: spare (Slide:")), qPrintable(thumbnailTip()));
        QCOMPARE(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->path(), programFile(QStringLiteral("PowerPoint/spare.pptx")));
    }



    // After a show the backward steps find nothing to go back to: the
    // entry shown before the show does not come back.
    void backAfterTheShow()
    {
        settingsState().mouseNav = true;
        QVERIFY(f.listPlan({QStringLiteral("Hymn"), QStringLiteral("Deck"), QStringLiteral("Other")}));
        f.m->SSTab1->setCurrentIndex(0);
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key(Vk::KeyN);
        QVERIFY(presentationState().showRunning);
        controls::click(f.m, "cmdDone");
        f.key(Vk::KeyZ);
        QVERIFY(!projectionState().blackScreen);
        f.key(displaySettings().keyPrev);
        QCOMPARE(f.page(), QString());
        QTest::mouseClick(screen2(), Qt::RightButton, {}, QPoint(3, 300));
        QCOMPARE(f.page(), QString());
        QVERIFY(!projectionState().screenDriven);
        // Forward still goes on to the next plan entry.
        f.key(displaySettings().keyNext);
        QCOMPARE(f.page(), QStringLiteral("Other verse"));
    }

    // A step on the projection that reaches a presentation entry of the
    // plan runs its show with the list on that entry: the show's buttons
    // are its own and work, and stay so while the show is watched.
    void stepOntoAShow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("dual");
        QTest::newRow("click after the end") << "click" << true;
        QTest::newRow("N") << "N" << true;
        QTest::newRow("Ctrl+2") << "ctrl" << true;
        QTest::newRow("forward after a show") << "after show" << true;
        QTest::newRow("click after the end, one screen") << "click" << false;
        QTest::newRow("forward after a show, one screen") << "after show" << false;
    }
    void stepOntoAShow()
    {
        QFETCH(QString, how);
        QFETCH(bool, dual);
        screenGeometry().dualScreen = dual;
        settingsState().mouseNav = true;
        QString target = QStringLiteral("Deck");
        if (how == QLatin1String("after show")) {
            target = QStringLiteral("Spare");
            QVERIFY(f.listPlan({QStringLiteral("Deck"), target, QStringLiteral("Hymn")}));
            QVERIFY(startDeck());
            controls::click(f.m, "cmdDone");
            f.key(displaySettings().keyNext);
            f.key(displaySettings().keyNext);
        } else {
            QVERIFY(f.listPlan({QStringLiteral("Other"), target, QStringLiteral("Hymn")}));
            f.m->SSTab1->setCurrentIndex(0);
            QVERIFY(f.display(QStringLiteral("Other")));
            f.key(displaySettings().keyNext);
            QCOMPARE(f.page(), QString());
            if (how == QLatin1String("click")) {
                QTest::mouseClick(screen2(), Qt::LeftButton, {}, QPoint(3, 300));
            } else if (how == QLatin1String("N")) {
                f.key(Vk::KeyN);
            } else {
                int key = Vk::Key2;
                int shift = 2;
                screen2()->Form_KeyDown(key, shift);
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(presentationState().showRunning);
        QCOMPARE(show()->name(), target.toLower() + QStringLiteral(".pptx"));
        const auto listed = [&] { return f.m->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(); };
        QCOMPARE(listed(), target);
        QVERIFY(controls::control<QPushButton>(f.m, "cmdDone")->isEnabled() && controls::control<QPushButton>(f.m, "cmdBlack")->isEnabled() && controls::control<SlideStepper>(f.m, "UpDown1")->isEnabled());
        controls::tick(f.m, "Timer5");
        QCOMPARE(listed(), target);
        QVERIFY(controls::control<QPushButton>(f.m, "cmdDone")->isEnabled());
        controls::click(f.m, "cmdBlack");
        QCOMPARE(show()->viewState(), int(SlideShowView::BlackScreen));
        controls::click(f.m, "cmdDone");
        QVERIFY(!presentationState().showRunning);
        QCOMPARE(listed(), target);
    }

    // Pictures made again for a bigger projector keep the slide range the
    // operator chose; a changed file resets it to all its slides only when
    // the range no longer lies within them.
    void slideRangeAcrossAnExport_data()
    {
        QTest::addColumn<bool>("biggerProjector");
        QTest::addColumn<bool>("fileChanged");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("startAfter");
        QTest::addColumn<int>("endAfter");
        QTest::newRow("4K projector, 2-4") << true << false << "2" << "4" << 2 << 4;
        QTest::newRow("4K projector, range past the end") << true << false << "3" << "9" << 3 << 9;
        QTest::newRow("changed file, 2-4 still fits") << false << true << "2" << "4" << 2 << 4;
        QTest::newRow("changed file, range past the end") << false << true << "3" << "9" << 1 << 4;
        QTest::newRow("changed file, end before start") << true << true << "4" << "2" << 1 << 4;
    }
    void slideRangeAcrossAnExport()
    {
        QFETCH(bool, biggerProjector);
        QFETCH(bool, fileChanged);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, startAfter);
        QFETCH(int, endAfter);
        const QString title = QStringLiteral("Range") + QString::number(++m_ranges);
        const QString stored = title + QStringLiteral(".pptx");
        const QString path = programFile(QStringLiteral("PowerPoint/") + stored);
        QTemporaryDir outside;
        const QString chosen = outside.filePath(stored);
        QVERIFY(QFile::copy(deckfixture::pptx(), chosen));
        // Pictures made for a 1920 x 1080 projection.
        QVERIFY(deckfixture::copySlides(SlideFiles::slideFolder(f.folder.path(), stored)));
        PresentationPanel::choosePresentationFile = [&](QWidget *, const QString &) { return chosen; };
        f.m->SSTab1->setCurrentIndex(2);
        f.m->editorPanel()->cmdAdd_Click();
        QVERIFY(f.m->editorPanel()->adding());
        f.m->editorPanel()->cmdUpdate_Click();
        QVERIFY(!f.m->editorPanel()->adding());
        QVERIFY(!controls::control<SlideExports>(f.m, "slideExports")->running(path));
        QCOMPARE(f.boxes->boxes.size(), 1);   // the file was copied in
        f.boxes->boxes.clear();
        const auto range = [&] {
            const QVariantList by{title};
            return QPair<int, int>(
                gDb->scalar(QStringLiteral("Select StartSlide from Chorus where Title=?"), by).toInt(),
                gDb->scalar(QStringLiteral("Select EndSlide from Chorus where Title=?"), by).toInt());
        };
        QCOMPARE(range(), qMakePair(1, 4));

        // The operator's range: Edit, the two boxes typed, Update.
        f.m->editorPanel()->cmdEdit_Click();
        for (auto [box, text] : {std::pair{controls::control<QLineEdit>(f.m, "txtSlideStart"), start}, std::pair{controls::control<QLineEdit>(f.m, "txtSlideEnd"), end}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        f.m->editorPanel()->cmdUpdate_Click();
        QVERIFY(f.boxes->boxes.isEmpty());
        QCOMPARE(range(), qMakePair(start.toInt(), end.toInt()));

        if (biggerProjector)
            ProjectionSize::applyPixels(QSize(3840, 2160));
        if (fileChanged) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(3600),
                                     QFileDevice::FileModificationTime));
        }
        // The list comes back to the entry: its pictures are made again.
        f.listAll();
        QVERIFY(f.moveTo(title));
        QVERIFY(controls::control<SlideExports>(f.m, "slideExports")->running(path));
        QTRY_VERIFY_WITH_TIMEOUT(!controls::control<SlideExports>(f.m, "slideExports")->running(path), 240000);
        QCOMPARE(controls::control<QLineEdit>(f.m, "txtSlideStart")->text(), QString::number(startAfter));
        QCOMPARE(controls::control<QLineEdit>(f.m, "txtSlideEnd")->text(), QString::number(endAfter));
        QCOMPARE(range(), qMakePair(startAfter, endAfter));
        QCOMPARE(gDb->scalar(QStringLiteral("Select PPdate from Chorus where Title=?"), {title}).toDateTime(),
                 SlideFiles::fileDate(path));
        QVERIFY(!editorControls(f.m).cmdUpdate->isEnabled());
    }

    // Deleting a presentation entry takes its slide pictures and empties
    // the thumbnail strip of them.
    void deleteClearsTheThumbnails()
    {
        displaySettings().applyToAll = false;
        const QString path = programFile(QStringLiteral("PowerPoint/spare.pptx"));
        f.m->SSTab1->setCurrentIndex(2);
        QVERIFY(f.moveTo(QStringLiteral("Spare")));
        QCOMPARE(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->path(), path);
        f.boxes->queueAnswer(MsgResult::Yes);
        f.m->editorPanel()->mnuDeleteSong_Click();
        QCOMPARE(f.boxes->boxes.size(), 1);
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where Title='Spare'")).toInt(), 0);
        QVERIFY(!QFileInfo::exists(SlideFiles::slideFolder(f.folder.path(), QStringLiteral("spare.pptx"))));
        QVERIFY(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->path() != path);
        // A presentation the list lands on shows its own.
        const QString current = f.m->datPrimaryRS->recordset().value(QStringLiteral("PowerPointFile")).toString();
        if (!current.isEmpty())
            QCOMPARE(controls::control<SlideThumbnails>(f.m, "slideThumbnails")->path(), programFile(QStringLiteral("PowerPoint/") + current));
        f.boxes->boxes.clear();
    }
};

QTEST_MAIN(TstPresentationShow)
#include "tst_presentationshow.moc"
