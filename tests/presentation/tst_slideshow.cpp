// The presentation engine's show: the walk over the range's shown slides
// (next, previous, go to, black, white, done, looping), the timed slides,
// and the application seeing a show's end at once.
#include "deckfixture.h"

#include "presentation/presentationengine.h"
#include "presentation/slidefiles.h"
#include "presentation/slideshowview.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Slides 1-6; slide 2 hidden; slide 3 moves on after 3 s, slide 5 after 1.5 s.
SlideDeck sixSlides()
{
    SlideDeck d;
    d.count = 6;
    d.hidden = {false, true, false, false, false, false};
    d.advanceMs = {0, 0, 3000, 0, 1500, 0};
    return d;
}

SlideShowSettings range(int first, int last, bool loop, int advance = SlideShowSettings::ManualAdvance)
{
    SlideShowSettings s;
    s.rangeType = 2;
    s.startingSlide = first;
    s.endingSlide = last;
    s.loopUntilStopped = loop;
    s.advanceMode = advance;
    return s;
}

} // namespace

class TestSlideShow : public QObject
{
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void blackAndWhite();
    void timedSlides();
    void endSeenAtOnce();
    void showWindowOnTheDeck();
};

void TestSlideShow::walk_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("steps");      // n next, p previous, g<d> go to position d, x exit
    QTest::addColumn<QList<int>>("slides");  // slide shown after each step (0: done)
    QTest::addColumn<int>("state");          // state after the last step

    QTest::newRow("hidden slide skipped") << 1 << 6 << true << "nnp" << QList<int>{3, 4, 3} << 1;
    QTest::newRow("loop back to the first") << 4 << 6 << true << "nnn" << QList<int>{5, 6, 4} << 1;
    QTest::newRow("previous at the first loops") << 4 << 6 << true << "p" << QList<int>{6} << 1;
    QTest::newRow("no loop: past the last is done") << 5 << 6 << false << "nn" << QList<int>{6, 0} << 5;
    QTest::newRow("go to a position") << 1 << 6 << true << "g4g1" << QList<int>{5, 1} << 1;
    QTest::newRow("go to outside the range stays") << 3 << 4 << true << "g9" << QList<int>{3} << 1;
    QTest::newRow("exit") << 1 << 6 << true << "nx" << QList<int>{3, 0} << 5;
    QTest::newRow("range past the deck is cut") << 5 << 12 << false << "nn" << QList<int>{6, 0} << 5;
}

void TestSlideShow::walk()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, loop);
    QFETCH(QString, steps);
    QFETCH(QList<int>, slides);
    QFETCH(int, state);

    SlideShowView v(sixSlides(), range(first, last, loop));
    QCOMPARE(v.state(), int(SlideShowView::Running));
    QList<int> seen;
    for (int i = 0; i < steps.size(); ++i) {
        const QChar c = steps[i];
        if (c == QLatin1Char('n'))
            v.next();
        else if (c == QLatin1Char('p'))
            v.previous();
        else if (c == QLatin1Char('x'))
            v.exit();
        else if (c == QLatin1Char('g'))
            v.gotoSlide(steps[++i].digitValue());
        seen << (v.state() == SlideShowView::Done ? 0 : v.currentSlide());
    }
    QCOMPARE(seen, slides);
    QCOMPARE(v.state(), state);
}

void TestSlideShow::blackAndWhite()
{
    SlideShowView v(sixSlides(), range(1, 6, true));
    QSignalSpy changed(&v, &SlideShowView::changed);
    v.setState(SlideShowView::BlackScreen);
    QCOMPARE(v.state(), int(SlideShowView::BlackScreen));
    v.setState(SlideShowView::WhiteScreen);
    QCOMPARE(v.state(), int(SlideShowView::WhiteScreen));
    // A step leaves the white screen and shows the next slide.
    v.next();
    QCOMPARE(v.state(), int(SlideShowView::Running));
    QCOMPARE(v.currentShowPosition(), 2);
    QCOMPARE(v.currentSlide(), 3);
    v.setState(SlideShowView::Paused);
    QCOMPARE(v.state(), int(SlideShowView::Paused));
    QVERIFY(changed.count() >= 4);
    // Done is final.
    v.setState(SlideShowView::Done);
    v.setState(SlideShowView::Running);
    v.next();
    QCOMPARE(v.state(), int(SlideShowView::Done));
}

void TestSlideShow::timedSlides()
{
    SlideShowView v(sixSlides(), range(3, 6, true, SlideShowSettings::UseSlideTimings));
    // Slide 3 moves on after its 3 s.
    QVERIFY(v.advanceTimer()->isActive());
    QCOMPARE(v.advanceTimer()->interval(), 3000);
    v.advanceTimeout();
    QCOMPARE(v.currentSlide(), 4);
    // Slide 4 has no timing: it waits for the operator.
    QVERIFY(!v.advanceTimer()->isActive());
    v.next();
    QCOMPARE(v.advanceTimer()->interval(), 1500);
    // Paused or black, nothing moves on; running again starts its time afresh.
    v.setState(SlideShowView::Paused);
    QVERIFY(!v.advanceTimer()->isActive());
    v.advanceTimeout();
    QCOMPARE(v.currentSlide(), 5);
    v.setState(SlideShowView::BlackScreen);
    QVERIFY(!v.advanceTimer()->isActive());
    v.setState(SlideShowView::Running);
    QVERIFY(v.advanceTimer()->isActive());

    // A manual show ignores the timings.
    SlideShowView manual(sixSlides(), range(3, 6, true));
    QVERIFY(!manual.advanceTimer()->isActive());
}

void TestSlideShow::endSeenAtOnce()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PowerPoint/Deck.ppt"));
    QDir().mkpath(dir.filePath(QStringLiteral("PowerPoint")));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString folder = SlideFiles::slideFolder(dir.path(), QStringLiteral("Deck.ppt"));
    QDir().mkpath(folder);
    for (int i = 1; i <= 3; ++i) {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 90, 200, 200));
        QVERIFY(img.save(SlideFiles::slidePicture(folder, i)));
    }
    PresentationApp app;
    QSignalSpy closed(&app, &PresentationApp::presentationClosed);
    auto p = app.open(file, folder);
    QVERIFY(p);
    QCOMPARE(app.presentationsCount(), 1);
    QCOMPARE(p->slidesCount(), 3);
    QCOMPARE(p->name(), QStringLiteral("Deck.ppt"));
    // No show yet: the view cannot be reached.
    QVERIFY_THROWS_EXCEPTION(PresentationGone, p->viewState());

    SlideShowWindow *w = p->run();
    QVERIFY(w->windowTitle().startsWith(SlideShowWindow::kTitle));
    QCOMPARE(p->viewState(), int(SlideShowView::Running));
    // Esc in the show window ends it: the presentation closes and the
    // application says so before the key handling returns.
    QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(w->view()->currentSlide(), 2);
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(app.presentationsCount(), 0);
    QVERIFY(!p->isOpen());
    QVERIFY_THROWS_EXCEPTION(PresentationGone, p->viewState());

    // A missing file opens nothing.
    QVERIFY(!app.open(dir.filePath(QStringLiteral("PowerPoint/None.ppt")), folder));
}

void TestSlideShow::showWindowOnTheDeck()
{
    if (!deckfixture::toolsPresent())
        QSKIP("soffice (libreoffice-impress) or pdftoppm (poppler-utils) is not installed: no slide export");
    const QString slides = deckfixture::exportedSlides();
    QVERIFY2(!slides.isEmpty(), "the test deck could not be exported");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Slides/deck.pptx"));
    QVERIFY(deckfixture::copySlides(folder));
    PresentationApp app;
    auto p = app.open(deckfixture::pptx(), folder);
    QVERIFY(p);
    p->settings.advanceMode = SlideShowSettings::UseSlideTimings;
    SlideShowWindow *w = p->run();
    w->resize(400, 300);
    // Slide 1, then the hidden slide 2 is passed and slide 3 runs on its
    // own timing.
    QCOMPARE(w->view()->currentSlide(), 1);
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(w->view()->currentSlide(), 3);
    QCOMPARE(w->view()->advanceTimer()->interval(), 3000);
    // The window paints the slide's picture: white paper with black text,
    // not the black of a black screen.
    QImage shot = w->grab().toImage();
    QCOMPARE(QColor(shot.pixel(200, 40)), QColor(Qt::white));
    QTest::keyClick(w, Qt::Key_B);
    QCOMPARE(p->viewState(), int(SlideShowView::BlackScreen));
    shot = w->grab().toImage();
    QCOMPARE(QColor(shot.pixel(200, 40)), QColor(Qt::black));
    QTest::keyClick(w, Qt::Key_W);
    QCOMPARE(QColor(w->grab().toImage().pixel(5, 5)), QColor(Qt::white));
    p->close();
    QCOMPARE(app.presentationsCount(), 0);
}

QTEST_MAIN(TestSlideShow)
#include "tst_slideshow.moc"
