// The next forward step's page made ready while a page is read: the page
// worked out ahead is the one the step then shows (the rest of a part, the
// next step, a notice's next page, a line that must shrink), working it
// out leaves the walk and the screen as they were, the end of an entry has
// none, and it is made ready by itself once the page on the screen has
// painted. So is the page a step back shows (the page before in the part,
// the part before, the part's first page after a step back). And what a step leaves on the screen is what a full repaint
// paints, on the projection and on the small monitor.
#include "editor/editorpanel.h"
#include "common/mainwindowfixture.h"
#include "common/walkstate.h"
#include "projection/projectionstate.h"
#include "settings/settingsstate.h"

#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/pagepreview.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPaintEvent>
#include <QScreen>
#include <QSet>
#include <QWindow>

namespace {

// What the walk and the page on the screen are.
struct Walk
{
    WalkState state;
    QString caption;
    QRect box;
    int textWidth = 0;
    int lastFitWidth = 0;
    QString widowPage;
    bool operator==(const Walk &) const = default;
};

Walk walk()
{
    Screen2 *w = screen2();
    const PageFitter &fitter = w->pageFitter();
    return Walk{WalkState::now(),
                w->lblScreen[0]->caption(),
                w->lblScreen[0]->widget()->geometry(),
                fitter.lTextWidth,
                fitter.lLastFitWidth,
                fitter.sWidowPage};
}

char *toString(const Walk &w)
{
    return qstrdup(qPrintable(QStringLiteral("%1 [%2] %3,%4 %5x%6 fit %7/%8 widow [%9]")
                                  .arg(w.state.describe())
                                  .arg(w.caption)
                                  .arg(w.box.x())
                                  .arg(w.box.y())
                                  .arg(w.box.width())
                                  .arg(w.box.height())
                                  .arg(w.textWidth)
                                  .arg(w.lastFitWidth)
                                  .arg(w.widowPage)));
}

// What a window shows on its screen: the pixels it has painted there.
QImage onScreen(QWidget *window)
{
    QCoreApplication::sendPostedEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
}

QString rects(const QRegion &r)
{
    QStringList out;
    for (const QRect &rect : r)
        out << QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    return out.join(QLatin1Char(' '));
}

// What a window has painted, as the paint events of the window and of the
// widgets on it give it (over a background picture the picture's label
// paints where the window would), in the window's coordinates.
class PaintedRegion : public QObject
{
public:
    explicit PaintedRegion(QWidget *window) : m_window(window)
    {
        window->installEventFilter(this);
        for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->installEventFilter(this);
    }
    ~PaintedRegion() override
    {
        if (!m_window)
            return;
        m_window->removeEventFilter(this);
        for (QWidget *child : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->removeEventFilter(this);
    }
    void clear()
    {
        m_region = QRegion();
        m_byWidget.clear();
        m_twice.clear();
    }
    QRegion region() const { return m_region; }
    // Where the window, or the widget `page` on it, was painted more than
    // once since clear(), in the window's coordinates.
    QRegion twice(const QObject *page) const
    {
        return m_twice.value(m_window.data()) + m_twice.value(page);
    }
    // Every widget painted more than once since clear(), with where.
    QString paintedTwice() const
    {
        QStringList out;
        for (auto it = m_twice.cbegin(); it != m_twice.cend(); ++it)
            if (!it.value().isEmpty())
                out << QStringLiteral("%1 at %2")
                           .arg(QString::fromLatin1(it.key()->metaObject()->className()), rects(it.value()));
        return out.join(QLatin1String("; "));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || !m_window)
            return false;
        QRegion r = static_cast<QPaintEvent *>(e)->region();
        if (auto *child = qobject_cast<QWidget *>(watched); child && child->parentWidget() == m_window)
            r.translate(child->pos());
        else if (watched != m_window)
            return false;
        m_region += r;
        QRegion &own = m_byWidget[watched];
        m_twice[watched] += own & r;
        own += r;
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QRegion m_region;
    QHash<const QObject *, QRegion> m_byWidget;
    QHash<const QObject *, QRegion> m_twice;
};

// How many times a widget was shown: the small monitor hides its copy of
// the page and shows it again at each copy of the projection.
class ShownCount : public QObject
{
public:
    explicit ShownCount(QWidget *widget, QEvent::Type type = QEvent::Show) : m_widget(widget), m_type(type)
    {
        widget->installEventFilter(this);
    }
    ~ShownCount() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    void clear() { m_count = 0; }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_widget && e->type() == m_type)
            ++m_count;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    QEvent::Type m_type;
    int m_count = 0;
};

// The parts of the projection a step may change: the lines of the page of
// text (or the whole place of the label, `wholePage`), the labels over the
// picture that are shown (the footers) and the sequence letters (a step
// may show the row and hide it again).
QRegion changingParts(Screen2 *w, bool wholePage)
{
    QRegion r;
    if (w->lblScreen[0] && w->lblScreen[0]->isVisible()) {
        QWidget *page = w->lblScreen[0]->widget();
        r += wholePage ? QRegion(page->geometry()) : w->lblScreen[0]->textArea().translated(page->pos());
    }
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child != w->Image1 && qobject_cast<QLabel *>(child))
            r += child->geometry();
    }
    for (int i = 1; i < w->lblSeq.size(); ++i)
        if (w->lblSeq[i])
            r += w->lblSeq[i]->geometry();
    return r;
}

} // namespace

class TstPagePreview : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // `prepare` works out a page on the preview's control `ahead`: nothing
    // of the walk or the screen moves, and the control is never shown.
    // Then the key `vk` shows `page`, the very page made ready: text,
    // place, size and pixels.
    void shownAsMadeReady(PagePreview *preview, bool (PagePreview::*prepare)(), OutlineControl *ahead, int vk,
                          const QString &page)
    {
        Screen2 *w = screen2();
        const Walk walked = walk();
        const QImage shown = w->grab().toImage();
        QVERIFY((preview->*prepare)());
        QCOMPARE(walk(), walked);
        QCOMPARE(w->grab().toImage(), shown);
        QVERIFY(ahead->widget()->isHidden());

        const QString caption = ahead->caption();
        const QRect box = ahead->widget()->geometry();
        const QImage pixels = ahead->widget()->grab().toImage();

        f.key(vk);
        QCOMPARE(f.page(), page);
        OutlineControl *onScreen = w->lblScreen[0];
        QCOMPARE(caption, onScreen->caption());
        QCOMPARE(box, onScreen->widget()->geometry());
        QCOMPARE(pixels, onScreen->widget()->grab().toImage());
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            fx.addEntry(db, QStringLiteral("Long verse"),
                        {{"Sequence", "C1"},
                         {"Chorus", "Chorus"},
                         {"Verse1", MainWindowFixture::crlf("Line 1\nLine 2\nLine 3\nLine 4\nLine 5\nLine 6\nLine 7\n"
                                                            "Line 8\nLine 9\nLine 10\nLine 11\nLine 12\nLine 13\nLine 14")}});
            fx.addEntry(db, QStringLiteral("Outlined"),
                        {{"Sequence", "1C"},
                         {"Outline", -1},
                         {"Chorus", "Chorus"},
                         {"Verse1", MainWindowFixture::crlf("Line 1\nLine 2\nLine 3\nLine 4\nLine 5")}});
            // A photo behind the text.
            const QString pictures = fx.folder.filePath(QStringLiteral("Pictures/Favourites"));
            QDir().mkpath(pictures);
            QImage photo(1200, 900, QImage::Format_RGB32);
            for (int y = 0; y < photo.height(); ++y)
                for (int x = 0; x < photo.width(); ++x)
                    photo.setPixel(x, y, qRgb(40 + x / 8, 60 + y / 6, 30 + (x + y) / 16));
            photo.save(pictures + QStringLiteral("/Photo.jpg"), "jpeg", 90);
            for (const bool outlined : {false, true})
                fx.addEntry(db, outlined ? QStringLiteral("Outlined photo hymn") : QStringLiteral("Photo hymn"),
                            {{"Sequence", "1C2"},
                             {"picturefile", "Favourites\\Photo.jpg"},
                             {"Outline", outlined ? -1 : 0},
                             {"Chorus", "Chorus"},
                             {"Verse1", MainWindowFixture::crlf("Line 1\nLine 2\nLine 3\nLine 4\nLine 5")},
                             {"Verse2", "Two"}});
        };
        QVERIFY(f.bringUp());
    }

    void init() { f.beginTest(); }

    void cleanup() { QVERIFY2(f.endTest(), "no message box is shown"); }

    void cleanupTestCase() { f.tearDown(); }

    // The page worked out ahead, from the page after `steps` forward steps,
    // is the very page the next step shows: text, place, size and pixels.
    void nextPageIsTheStepsPage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("next");
        QTest::newRow("rest of the part") << "Hymn" << 0 << "Line 4/Line 5";
        QTest::newRow("next step") << "Hymn" << 1 << "Chorus";
        QTest::newRow("next verse") << "Hymn" << 2 << "Two";
        QTest::newRow("outlined") << "Outlined" << 0 << "Line 4/Line 5";
        QTest::newRow("notice") << "Notice board" << 0 << "Second";
        QTest::newRow("shrinking line") << "Shrinking" << 0
                                        << "A line far too long to stand on one line of the projection at forty "
                                           "points, so that the text must become smaller before it fits the "
                                           "region at all, whatever the region";
    }
    void nextPageIsTheStepsPage()
    {
        QFETCH(QString, title);
        QFETCH(int, steps);
        QFETCH(QString, next);

        QVERIFY(f.display(title));
        for (int i = 0; i < steps; ++i)
            f.key(Vk::Down);
        PagePreview *preview = screen2()->pagePreview();
        QVERIFY(preview && preview->control());
        const short sizeBefore = projectionState().screenFontSize;
        shownAsMadeReady(preview, &PagePreview::prepareNextPage, preview->control(), Vk::Down, next);
        if (QTest::currentTestFailed())
            return;
        if (title == QLatin1String("Shrinking"))
            QVERIFY2(projectionState().screenFontSize < sizeBefore, qPrintable(QString::number(projectionState().screenFontSize)));
    }

    // The page worked out for a step back, after `downs` forward steps and
    // `ups` steps back, is the very page the step back shows: text, place,
    // size and pixels.
    void pageBeforeIsTheStepBacksPage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("ups");
        QTest::addColumn<QString>("before");
        QTest::newRow("page before in the part") << "Hymn" << 1 << 0 << "Line 1/Line 2/Line 3";
        QTest::newRow("part before") << "Hymn" << 2 << 0 << "Line 1/Line 2/Line 3";
        QTest::newRow("part before, from its second page") << "Hymn" << 3 << 1 << "Line 1/Line 2/Line 3";
        QTest::newRow("third page of a part") << "Long verse" << 3 << 0 << "Line 5/Line 6/Line 7/Line 8";
        // One page of history: back on the third page, a step back goes to
        // the part's first page.
        QTest::newRow("after a step back: the part's first page")
            << "Long verse" << 4 << 1 << "Line 1/Line 2/Line 3/Line 4";
        QTest::newRow("outlined") << "Outlined" << 1 << 0 << "Line 1/Line 2/Line 3";
    }
    void pageBeforeIsTheStepBacksPage()
    {
        QFETCH(QString, title);
        QFETCH(int, downs);
        QFETCH(int, ups);
        QFETCH(QString, before);

        QVERIFY(f.display(title));
        for (int i = 0; i < downs; ++i)
            f.key(Vk::Down);
        for (int i = 0; i < ups; ++i)
            f.key(Vk::Up);
        PagePreview *preview = screen2()->pagePreview();
        QVERIFY(preview && preview->beforeControl());
        shownAsMadeReady(preview, &PagePreview::preparePageBefore, preview->beforeControl(), Vk::Up, before);
    }

    // On the first page of the first step a step back shows that page
    // again: there is no other page to make ready, and nothing changes.
    void noPageBeforeTheFirst()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        const Walk walked = walk();
        QVERIFY(!screen2()->pagePreview()->preparePageBefore());
        QCOMPARE(walk(), walked);
    }

    // On an entry's last page the next step empties the screen: there is
    // no page to make ready, and nothing changes.
    void noPageAfterTheLast()
    {
        QVERIFY(f.display(QStringLiteral("Other")));
        const Walk before = walk();
        QVERIFY(!screen2()->pagePreview()->prepareNextPage());
        QCOMPARE(walk(), before);
        f.key(Vk::Down);
        QCOMPARE(f.page(), QString());
        QVERIFY(!screen2()->pagePreview()->prepareNextPage());
    }

    // Display and each step make the next page (and the page before)
    // ready by themselves once the window has painted, whatever the projection was before (the
    // window is made anew after Esc).
    void madeReadyAfterThePagePaints()
    {
        for (int round = 0; round < 2; ++round) {
            QVERIFY(f.display(QStringLiteral("Hymn")));
            PagePreview *preview = screen2()->pagePreview();
            QTRY_COMPARE(preview->control()->caption(), MainWindowFixture::crlf("Line 4\nLine 5"));
            f.key(Vk::Down);
            QTRY_COMPARE(preview->control()->caption(), QStringLiteral("Chorus"));
            QTRY_COMPARE(preview->beforeControl()->caption(), MainWindowFixture::crlf("Line 1\nLine 2\nLine 3"));
            f.key(Vk::Down);
            QTRY_COMPARE(preview->control()->caption(), QStringLiteral("Two"));
            QTRY_COMPARE(preview->beforeControl()->caption(), MainWindowFixture::crlf("Line 1\nLine 2\nLine 3"));
            f.closeProjection();
        }
    }


    // A step right after Display, before the page after Display's was
    // made ready (the preview waits for the window's paint to reach the
    // screen), fits that page itself: the same page, place and pixels as
    // the one made ready ahead. The step's own next page follows its
    // paint.
    void stepBeforeTheNextPageIsReady()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QVERIFY(QTest::qWaitForWindowExposed(screen2()));
        PagePreview *preview = screen2()->pagePreview();
        QVERIFY(preview->prepareNextPage());
        const QString caption = preview->control()->caption();
        const QRect box = preview->control()->widget()->geometry();
        const QImage pixels = preview->control()->widget()->grab().toImage();
        f.closeProjection();

        QVERIFY(f.display(QStringLiteral("Hymn")));
        preview = screen2()->pagePreview();
        QVERIFY(preview->due());
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Line 4/Line 5"));
        OutlineControl *page = screen2()->lblScreen[0];
        QCOMPARE(page->caption(), caption);
        QCOMPARE(page->widget()->geometry(), box);
        QCOMPARE(page->widget()->grab().toImage(), pixels);
        QVERIFY(preview->due());
        QTRY_COMPARE(preview->control()->caption(), QStringLiteral("Chorus"));
        QVERIFY(!preview->due());
    }

    // A step while the pages around the one on the screen are still being
    // made ready, a slice at a time, shows its page at once (from what is
    // ready, the rest filled then): the page the walk has, as a repaint of
    // the window paints it. The work then starts over for that page, its
    // next page and the page before made ready as after any step.
    void stepWhileThePagesAreMadeReady_data()
    {
        QTest::addColumn<int>("downsFirst");
        QTest::addColumn<PagePreview::Work>("work");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("before");
        const QString first = MainWindowFixture::crlf("Line 1\nLine 2\nLine 3");
        QTest::newRow("fitting the next page")
            << 0 << PagePreview::Work::NextFit << "Line 4/Line 5" << "Chorus" << first;
        QTest::newRow("painting the next page")
            << 0 << PagePreview::Work::NextPaint << "Line 4/Line 5" << "Chorus" << first;
        QTest::newRow("fitting the page before")
            << 1 << PagePreview::Work::BeforeFit << "Chorus" << "Two" << first;
        QTest::newRow("painting the page before")
            << 1 << PagePreview::Work::BeforePaint << "Chorus" << "Two" << first;
    }
    void stepWhileThePagesAreMadeReady()
    {
        QFETCH(int, downsFirst);
        QFETCH(PagePreview::Work, work);
        QFETCH(QString, page);
        QFETCH(QString, next);
        QFETCH(QString, before);
        QVERIFY(f.display(QStringLiteral("Hymn")));
        Screen2 *w = screen2();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int i = 0; i < downsFirst; ++i)
            f.key(Vk::Down);
        PagePreview *preview = w->pagePreview();
        // One turn of the event loop at a time, up to the slice asked for.
        QDeadlineTimer deadline(5000);
        while (preview->work() != work) {
            QVERIFY2(!deadline.hasExpired(), "the work never came to that slice");
            QCoreApplication::processEvents();
        }
        f.key(Vk::Down);
        QCOMPARE(f.page(), page);
        QCOMPARE(onScreen(w).convertToFormat(QImage::Format_RGB32),
                 w->grab().toImage().convertToFormat(QImage::Format_RGB32));
        QTRY_COMPARE(preview->work(), PagePreview::Work::None);
        QTRY_COMPARE(preview->control()->caption(), next);
        QTRY_COMPARE(preview->beforeControl()->caption(), before);
        QCOMPARE(f.page(), page);
        f.closeProjection();
    }

    // After each step the projection shows on its screen what a repaint of
    // the whole window paints: nothing of the page before is left, and so
    // does the small monitor. Forward, back, a part shown out of sequence
    // and back into the sequence, the end of an entry (the text cleared)
    // and a notice's own paging, with plain and outlined text. And a step
    // paints only where something changed: the lines of the text before
    // and after it, as far as their letters reach (not the label's whole
    // place), and the labels over the picture (the letters, the footers),
    // never the whole window. The small monitor copies the page once per
    // step, back as forward, and shows the text again after it was taken
    // off.
    void stepLeavesWhatARepaintPaints_data()
    {
        QTest::addColumn<QString>("title");
        // D Down, U Up, 2 and C a part by its key, T a tick of the notice
        // paging, X the text taken off; after a P the next page is made
        // ready before the step.
        QTest::addColumn<QString>("steps");
        QTest::newRow("plain") << "Hymn" << "DPDDPD";
        QTest::newRow("outlined") << "Outlined" << "DPDDPD";
        QTest::newRow("back, plain") << "Hymn" << "DDDUUU";
        QTest::newRow("back, outlined") << "Outlined" << "DDUU";
        QTest::newRow("out of sequence") << "Hymn" << "2DCPDUD";
        QTest::newRow("out of sequence, outlined") << "Outlined" << "CD";
        QTest::newRow("end of the entry") << "Other" << "DUD";
        QTest::newRow("end of the entry, outlined") << "Outlined" << "PDDDD";
        QTest::newRow("notice paging") << "Notice board" << "TTTD";
        QTest::newRow("back with the text off") << "Hymn" << "DDXU";
        QTest::newRow("over a picture") << "Photo hymn" << "DPDDUU";
        QTest::newRow("over a picture, outlined") << "Outlined photo hymn" << "DPDDUU";
        QTest::newRow("over a picture, text off") << "Photo hymn" << "DXU";
    }
    void stepLeavesWhatARepaintPaints()
    {
        QFETCH(QString, title);
        QFETCH(QString, steps);
        settingsState().showMonitor = true;
        QVERIFY(f.display(title));
        Screen2 *w = screen2();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(frmSmallScreenLoaded() && frmSmallScreen()->isVisible());
        FrmSmallScreen *small = frmSmallScreen();
        QVERIFY(QTest::qWaitForWindowExposed(small));
        PaintedRegion painted(w);
        ShownCount copies(small->lblSmall);
        ShownCount pageHidden(w->lblScreen[0]->widget(), QEvent::Hide);
        QStringList pages{f.page()};
        QImage before = onScreen(w);
        bool prepare = false;
        for (const QChar step : steps) {
            if (step == QLatin1Char('P')) {
                prepare = true;
                continue;
            }
            if (prepare)
                w->pagePreview()->prepareNextPage();
            prepare = false;
            QCoreApplication::sendPostedEvents();
            // Taking the text off hides the label's whole place.
            const bool wholePage = step == QLatin1Char('X');
            const QRegion allowedBefore = changingParts(w, wholePage);
            const QRect pageBefore = w->lblScreen[0]->widget()->geometry();
            painted.clear();
            copies.clear();
            pageHidden.clear();
            switch (step.unicode()) {
            case 'D': f.key(Vk::Down); break;
            case 'U': f.key(Vk::Up); break;
            case '2': f.key(Vk::Key2); break;
            case 'C': f.key(Vk::KeyC); break;
            case 'T': w->Timer1_Timer(); break;
            case 'X': f.key(Vk::KeyX); break;
            default: QFAIL("unknown step");
            }
            pages << f.page();
            // A page step fits its page on the label shown, never hiding
            // it (a hide and a show each ask the X server where the pointer
            // is, while it is over the projection).
            if (step == QLatin1Char('D') || step == QLatin1Char('U'))
                QCOMPARE(pageHidden.count(), 0);
            if (step != QLatin1Char('X')) {
                QCOMPARE(copies.count(), 1);
                QCOMPARE(small->lblSmall->caption(), w->lblScreen[0]->caption());
            }
            const QImage projection = onScreen(w);
            const QImage monitor = onScreen(small);
            QVERIFY(!projection.isNull() && !monitor.isNull());
            // The screen shows the new page.
            if (pages.last() != pages.at(pages.size() - 2))
                QVERIFY2(projection != before, qPrintable(pages.join(QLatin1Char('|'))));
            before = projection;
            // Only what changed was painted.
            const QRegion allowed = allowedBefore + changingParts(w, wholePage);
            QVERIFY2(!painted.region().isEmpty() || pages.last() == pages.at(pages.size() - 2),
                     qPrintable(pages.join(QLatin1Char('|'))));
            QVERIFY2((painted.region() - allowed).isEmpty(),
                     qPrintable(QStringLiteral("%1 painted outside %2")
                                    .arg(rects(painted.region() - allowed), rects(allowed))));
            QVERIFY(painted.region() != QRegion(w->rect()));
            // The page of text painted once, and the window under it.
            const QRegion twice = painted.twice(w->lblScreen[0]->widget())
                                  & (QRegion(pageBefore) + w->lblScreen[0]->widget()->geometry());
            QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("%1 painted twice at %2").arg(rects(twice)).arg(step)));
            // Nor anything else painted twice: a letter shown in the step
            // is painted with the page, not once more after it.
            QVERIFY2(painted.paintedTwice().isEmpty(),
                     qPrintable(QStringLiteral("at %1: %2 painted twice").arg(step).arg(painted.paintedTwice())));
            // The windows painted whole off the screen, every widget of them.
            QCOMPARE(projection.convertToFormat(QImage::Format_RGB32),
                     w->grab().toImage().convertToFormat(QImage::Format_RGB32));
            QCOMPARE(monitor.convertToFormat(QImage::Format_RGB32),
                     small->grab().toImage().convertToFormat(QImage::Format_RGB32));
            w->repaint();
            small->repaint();
            QCOMPARE(onScreen(w), projection);
            QCOMPARE(onScreen(small), monitor);
        }
        // The steps went somewhere.
        QVERIFY2(QSet<QString>(pages.begin(), pages.end()).size() > 1, qPrintable(pages.join(QLatin1Char('|'))));
        settingsState().showMonitor = false;
    }
};

QTEST_MAIN(TstPagePreview)
#include "tst_pagepreview.moc"
