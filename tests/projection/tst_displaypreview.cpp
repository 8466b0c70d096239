// The first page of the list's current entry made ready before Display:
// the page worked out when the list rests on a row is the very page Display
// then shows (text, place, size and pixels) for plain, outlined, notice,
// shrinking and photo entries, also with another entry on the projection;
// so is the page made ready with it the page a Down then shows;
// working it out leaves the walk, the table of lines, the regions, the
// projection and the small monitor as they were; it is made ready by
// itself once the list rests, not while a search waits, and so is the
// projection window before the first Display; a key pressed while the
// page is made ready is taken before the rest of that work; the photo read
// on a worker thread is the very picture Display shows, and a Display
// while a read is under way shows its own entry's picture; Display from
// the list shows no page of text for a presentation; the window's
// activation changes nothing; the first Display's window shows the whole
// window painted in pixels made before it was shown (in the native window
// made before, at its place), and leaves the main
// window's controls without native windows of their own; after Esc the
// entry's first page is made ready again at once, and the windows' controls
// are made anew before the next Display.
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "common/mainwindowfixture.h"
#include "library/entrylistpanel.h"
#include "common/walkstate.h"
#include "core/appstate.h"
#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "projection/projectionstate.h"
#include "settings/settingsstate.h"

#include "platform/programfolder.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/displaypreview.h"
#include "projection/pagelines.h"
#include "projection/projectionpicture.h"

#include <QLineEdit>
#include <QDir>
#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <limits>

namespace {

// The walk, the table of lines and the regions.
struct Walk
{
    WalkState state;
    int shownView = 0;
    std::array<int, 10> lineCounts{};
    QStringList lines; // every line of every slot
    QVector<int> regions;
    bool operator==(const Walk &) const = default;
};

Walk walk()
{
    Walk w{WalkState::now(), projectionState().shownView, projectionState().verseLineCount, {}, {}};
    for (int slot = 0; slot < 10; ++slot)
        for (int line = 1; line <= projectionState().verseLineCount[std::size_t(slot)]; ++line)
            w.lines << PageLines::lineAt(slot, line).value_or(QStringLiteral("<none>"));
    w.regions << viewRegions().left << viewRegions().top << viewRegions().width << viewRegions().height;
    return w;
}

char *toString(const Walk &w)
{
    QStringList counts;
    for (int c : w.lineCounts)
        counts << QString::number(c);
    QStringList regions;
    for (int r : w.regions)
        regions << QString::number(r);
    return qstrdup(qPrintable(QStringLiteral("%1 view %2 counts %3 [%4] regions %5")
                                  .arg(w.state.describe())
                                  .arg(w.shownView)
                                  .arg(counts.join(QLatin1Char(',')))
                                  .arg(w.lines.join(QLatin1Char('/')))
                                  .arg(regions.join(QLatin1Char(',')))));
}

// What a window shows on its screen: the pixels it has painted there.
QImage onScreen(QWidget *window)
{
    QCoreApplication::sendPostedEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The page a control shows: its text, place and pixels.
struct Page
{
    QString caption;
    QRect box;
    QImage pixels;
};

// The pixels are the control's own: its text (and outline) alone, not the
// window behind it.
Page pageOf(OutlineControl *c)
{
    QWidget *w = c->widget();
    QImage pixels(w->size(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    w->render(&pixels, QPoint(), QRegion(), QWidget::RenderFlags());
    return Page{c->caption(), w->geometry(), pixels};
}

// Display, with the page made ready ahead as `ahead`: the projection shows
// it, the same text in the same place with the same pixels; `shown` is the
// page the projection shows.
void displayShows(MainWindowFixture &f, const Page &ahead, Page &shown)
{
    f.m->displayPanel()->cmdDisplay_Click();
    QVERIFY(screen2Loaded() && screen2()->isVisible());
    shown = pageOf(screen2()->lblScreen[0]);
    QCOMPARE(ahead.caption, shown.caption);
    QCOMPARE(ahead.box, shown.box);
    QCOMPARE(ahead.pixels, shown.pixels);
}

// Counts the paints of a window and its controls shown.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget *window, int &count) : m_count(count)
    {
        window->installEventFilter(this);
        for (QWidget *c : window->findChildren<QWidget *>())
            c->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // What is painted on the screen: the next page made ready off the
        // screen is painted on a hidden control.
        if (e->type() == QEvent::Paint && static_cast<QWidget *>(o)->isVisible())
            ++m_count;
        return false;
    }

private:
    int &m_count;
};

// Counts the paints of one widget, shown or not (a control painted off the
// screen is painted through its paint events).
class WidgetPaints : public QObject
{
public:
    explicit WidgetPaints(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// Calls `seen` when a key is pressed in the widget it watches.
class KeyWatch : public QObject
{
public:
    explicit KeyWatch(std::function<void()> seen) : m_seen(std::move(seen)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            m_seen();
        return false;
    }

private:
    std::function<void()> m_seen;
};

// A phone's photo (a block of `colour` on blue) written as `file` in the
// program folder's Favourites pictures.
void writePhoto(MainWindowFixture &fx, const QString &file, QColor colour)
{
    const QString pictures = fx.folder.filePath(QStringLiteral("Pictures/Favourites"));
    QDir().mkpath(pictures);
    QImage photo(1600, 1200, QImage::Format_RGB32);
    QPainter p(&photo);
    p.fillRect(photo.rect(), QColor(30, 90, 160));
    p.fillRect(QRect(400, 300, 800, 600), colour);
    p.end();
    photo.save(pictures + QLatin1Char('/') + file, "jpeg");
}

// The path and size Display reads an entry's picture at.
QString picturePath(const QString &key)
{
    return ProjectionPicture::pathFor(ProgramFolder(), key);
}
QSize projectionSize()
{
    return QSize(Twips::toPixelsXRounded(screenGeometry().screenW), Twips::toPixelsYRounded(screenGeometry().screenH));
}

} // namespace

class TstDisplayPreview : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    DisplayPreview *preview() const { return f.m->displayPanel()->preview(); }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            fx.addEntry(db, QStringLiteral("Outlined"),
                        {{"Sequence", "1C"},
                         {"Outline", -1},
                         {"Chorus", "Chorus"},
                         {"Verse1", MainWindowFixture::crlf("Line 1\nLine 2\nLine 3\nLine 4\nLine 5")}});
            // Phones' photos behind the text.
            writePhoto(fx, QStringLiteral("Photo.jpg"), QColor(220, 200, 40));
            fx.addEntry(db, QStringLiteral("Photo"),
                        {{"Sequence", "1"},
                         {"picturefile", "Favourites\\Photo.jpg"},
                         {"Verse1", MainWindowFixture::crlf("Over the photo\nSecond line")}});
            writePhoto(fx, QStringLiteral("Garden.jpg"), QColor(40, 180, 60));
            fx.addEntry(db, QStringLiteral("Garden"),
                        {{"Sequence", "1"}, {"picturefile", "Favourites\\Garden.jpg"}, {"Verse1", "In the garden"}});
        };
        QVERIFY(f.bringUp());
        QVERIFY(preview() && preview()->control());
    }

    void init() { f.beginTest(); }

    void cleanup()
    {
        appState().mainWindowActive = false;
        QVERIFY2(f.endTest(), "no message box is shown");
    }

    void cleanupTestCase() { f.tearDown(); }

    // Before the first Display the projection window is made, hidden and
    // set aside as Esc leaves it, once the list rests; the first Display
    // shows in it. (First here: no case has
    // shown the projection yet.)
    void firstDisplayInTheWindowMadeBefore()
    {
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        QTRY_VERIFY(!preview()->pending());
        QVERIFY(!screen2Loaded());
        const QList<Screen2 *> made = f.m->findChildren<Screen2 *>();
        QCOMPARE(made.size(), 1);
        QVERIFY(made.first()->isHidden());
        // With its native window, never shown, and its pixels, at the
        // place and size Display then gives it.
        QVERIFY(projectionMadeAhead());
        const WId native = made.first()->internalWinId();
        QVERIFY(native);
        QVERIFY(!made.first()->windowHandle()->isVisible());
        // Its native window has the projection's pointer (none) before its
        // show, and its footers the fonts Display gives them.
        QCOMPARE(made.first()->windowHandle()->cursor().shape(), Qt::BlankCursor);
        const auto footerFonts = [](const Screen2 *w) {
            QStringList fonts;
            for (const QLabel *l : {w->lblMusic, w->lblCopyright, w->lblCantiva})
                fonts << l->font().toString();
            return fonts;
        };
        const QStringList fontsAhead = footerFonts(made.first());
        const QRect madeAt = made.first()->geometry();
        QCOMPARE(made.first()->backingStore()->size(), madeAt.size());
        // Its pixels, written once each ahead, keep what they hold; a step
        // writes a few pages and says where to go on.
        auto *pixels = dynamic_cast<QImage *>(made.first()->backingStore()->paintDevice());
        QVERIFY(pixels && pixels->sizeInBytes() > 64 * 4096);
        pixels->fill(QColor(18, 52, 86)); // what the window's first paint paints over
        const QImage held = pixels->copy();
        qsizetype next = 0;
        QVERIFY(!WriteProjectionPixels(next, 0));
        QVERIFY(next > 0 && next < pixels->sizeInBytes());
        QVERIFY(WriteProjectionPixels(next, std::numeric_limits<qint64>::max()));
        QCOMPARE(next, qsizetype(-1));
        QCOMPARE(*pixels, held);
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QCOMPARE(screen2(), made.first());
        QCOMPARE(screen2()->internalWinId(), native);
        QCOMPARE(screen2()->geometry(), madeAt);
        QCOMPARE(footerFonts(screen2()), fontsAhead);
        QCOMPARE(screen2()->windowHandle()->cursor().shape(), Qt::BlankCursor);
        QVERIFY(!projectionMadeAhead());
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        // Its pixels, made before it was shown, are the window's size, and
        // what its screen shows is the window painted whole.
        Screen2 *w = screen2();
        QCOMPARE(w->backingStore()->size(), w->size());
        // The main window's own controls have no native window of their
        // own for it.
        for (QWidget *c : f.m->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(c->isWindow() || !c->internalWinId(), c->metaObject()->className());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE(onScreen(w).convertToFormat(QImage::Format_RGB32),
                     w->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The page worked out on the list's row is the page Display shows, and
    // working it out changes nothing the projection or the small monitor
    // show, nor the walk of the entry on the projection.
    void firstPageIsDisplaysPage_data()
    {
        QTest::addColumn<QString>("shown"); // on the projection before, or none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first");
        QTest::newRow("plain") << "" << "Hymn" << "Line 1/Line 2/Line 3";
        QTest::newRow("outlined") << "" << "Outlined" << "Line 1/Line 2/Line 3";
        QTest::newRow("photo") << "" << "Photo" << "Over the photo/Second line";
        QTest::newRow("notice") << "" << "Notice board" << "First";
        QTest::newRow("own size") << "" << "Other" << "Other verse";
        QTest::newRow("shrinking") << "" << "Shrinking" << "Line 1";
        QTest::newRow("over a shown entry") << "Hymn" << "Other" << "Other verse";
        QTest::newRow("over a shown page step") << "Shrinking" << "Outlined" << "Line 1/Line 2/Line 3";
        QTest::newRow("over a shown photo") << "Photo" << "Notice board" << "First";
    }
    void firstPageIsDisplaysPage()
    {
        QFETCH(QString, shown);
        QFETCH(QString, title);
        QFETCH(QString, first);

        settingsState().showMonitor = true;
        Screen2 *w = nullptr;
        FrmSmallScreen *small = nullptr;
        if (!shown.isEmpty()) {
            QVERIFY(f.display(shown));
            f.key(Vk::Down);
            w = screen2();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTRY_VERIFY(frmSmallScreenLoaded() && frmSmallScreen()->isVisible());
            small = frmSmallScreen();
            QVERIFY(QTest::qWaitForWindowExposed(small));
        }
        // Nothing kept from an earlier row: the photo is read anew.
        ProjectionPicture::clearCache();

        QVERIFY(f.moveTo(title));
        const Walk before = walk();
        const QString caption = w ? w->lblScreen[0]->caption() : QString();
        const QImage projection = w ? onScreen(w) : QImage();
        const QImage monitor = small ? onScreen(small) : QImage();

        QVERIFY(preview()->prepareFirstPage());
        QCOMPARE(walk(), before);
        QVERIFY(preview()->control()->widget()->isHidden());
        if (w) {
            QCOMPARE(w->lblScreen[0]->caption(), caption);
            QCOMPARE(onScreen(w), projection);
            QCOMPARE(onScreen(small), monitor);
        }
        const Page ahead = pageOf(preview()->control());

        Page page;
        displayShows(f, ahead, page);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f.page(), first);
        QImage blank(page.pixels.size(), page.pixels.format());
        blank.fill(Qt::transparent);
        QVERIFY(page.pixels != blank);
        settingsState().showMonitor = false;
    }

    // The page a Down on the first page shows is made ready with it, on a
    // control of its own: the same text, place and pixels as the Down then
    // shows on the projection, the first page still Display's page, and
    // nothing of the walk changed. An entry of one page has none.
    void nextPageIsTheDownsPage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("second"); // the page after the Down, or none
        QTest::newRow("the part goes on") << "Outlined" << "Line 4/Line 5";
        QTest::newRow("the next step") << "Hymn" << "";
        QTest::newRow("one page") << "Photo" << "<none>";
    }
    void nextPageIsTheDownsPage()
    {
        QFETCH(QString, title);
        QFETCH(QString, second);

        QVERIFY(f.moveTo(title));
        const Walk before = walk();
        QVERIFY(preview()->prepareFirstPage());
        QCOMPARE(walk(), before);
        const Page first = pageOf(preview()->control());
        OutlineControl *next = preview()->nextControl();
        if (second == QLatin1String("<none>")) {
            QVERIFY(!next);
            return;
        }
        QVERIFY(next);
        QVERIFY(next->widget()->isHidden());
        const Page ahead = pageOf(next);

        Page page;
        displayShows(f, first, page);
        if (QTest::currentTestFailed())
            return;
        f.key(Vk::Down);
        const Page down = pageOf(screen2()->lblScreen[0]);
        QCOMPARE(ahead.caption, down.caption);
        QCOMPARE(ahead.box, down.box);
        QCOMPARE(ahead.pixels, down.pixels);
        QVERIFY(down.caption != first.caption);
        if (!second.isEmpty())
            QCOMPARE(f.page(), second);
    }

    // Moving the list makes the new row's first page ready by itself once
    // the list rests; a search typed into the box waits, and so does the
    // page, until the search has listed its entries.
    void madeReadyWhenTheListRests()
    {
        const std::pair<QString, QString> rows[] = {
            {QStringLiteral("Notice board"), QStringLiteral("First")},
            {QStringLiteral("Hymn"), MainWindowFixture::crlf(QStringLiteral("Line 1\nLine 2\nLine 3"))}};
        for (const auto &[title, caption] : rows) {
            QVERIFY(f.moveTo(title));
            QVERIFY(preview()->pending());
            QTRY_VERIFY(!preview()->pending());
            QCOMPARE(preview()->control()->caption(), caption);
        }

        appState().mainWindowActive = true;
        controls::control<QLineEdit>(f.m, "txtSearch")->setFocus();
        controls::control<QLineEdit>(f.m, "txtSearch")->setText(QStringLiteral("other"));
        QVERIFY(controls::control<QTimer>(f.m, "Timer1")->isActive());
        QVERIFY(preview()->pending());
        // The rest is over before the search runs: the page waits for it.
        QTest::qWait(DisplayPreview::kRestMs + 50);
        if (controls::control<QTimer>(f.m, "Timer1")->isActive())
            QCOMPARE(preview()->control()->caption(), rows[1].second);
        QTRY_VERIFY(!controls::control<QTimer>(f.m, "Timer1")->isActive());
        QTRY_COMPARE(preview()->control()->caption(), QStringLiteral("Other verse"));
        controls::control<QLineEdit>(f.m, "txtSearch")->clear();
    }

    // Letters typed into the search box after Show All move the list to
    // the first title so begun; its page is made ready once the typing
    // has rested, not at the list's shorter rest after a letter, and it is
    // the page of the entry the last letter found.
    void madeReadyOnceTheTypingRests()
    {
        appState().mainWindowActive = true;
        f.m->entryListPanel()->cmdShowAll_Click();
        QTRY_VERIFY(!preview()->pending());
        int begun = 0;
        const QMetaObject::Connection counted =
            connect(preview(), &DisplayPreview::begun, this, [&] { ++begun; });
        auto *box = controls::control<QLineEdit>(f.m, "txtSearch");
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("h"));
        QCOMPARE(listprobe::currentTitle(f.m), QStringLiteral("Hymn"));
        QTest::qWait(DisplayPreview::kRestMs + 50);
        QCOMPARE(begun, 0);
        QVERIFY(preview()->pending());
        QTest::keyClicks(box, QStringLiteral("y"));
        QTest::qWait(DisplayPreview::kRestMs + 50);
        QCOMPARE(begun, 0);
        QTRY_VERIFY(!preview()->pending());
        disconnect(counted);
        QCOMPARE(begun, 1);
        QCOMPARE(preview()->control()->caption(), MainWindowFixture::crlf(QStringLiteral("Line 1\nLine 2\nLine 3")));
        box->clear();
        QTRY_VERIFY(!preview()->pending());
    }

    // Esc leaves the list on the entry just shown, and its first page is
    // made ready again at once, without the list's rest (the pages shown
    // since may have taken the place of its masks): the next Display
    // shows the page made ready.
    void madeReadyAgainAfterEsc()
    {
        QVERIFY(f.display(QStringLiteral("Outlined")));
        f.key(Vk::Down);
        int begun = 0;
        const QMetaObject::Connection counted =
            connect(preview(), &DisplayPreview::begun, this, [&] { ++begun; });
        f.key(Vk::Escape);
        QVERIFY(!screen2Loaded());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        disconnect(counted);
        QCOMPARE(begun, 1);
        QCOMPARE(preview()->control()->caption(), MainWindowFixture::crlf(QStringLiteral("Line 1\nLine 2\nLine 3")));
        QTRY_VERIFY(!preview()->pending());
        Page page;
        displayShows(f, pageOf(preview()->control()), page);
    }

    // While the list rests after Esc, the controls of the projection set
    // aside and of the small monitor are made anew for the next Display,
    // which then only shows them: the last Display's go before it, and the
    // outlined entry stepped through leaves nothing on the plain entry
    // shown next.
    void controlsMadeAnewWhileTheListRests()
    {
        settingsState().showMonitor = true;
        QVERIFY(f.display(QStringLiteral("Outlined")));
        f.key(Vk::Down);
        QTRY_VERIFY(frmSmallScreenLoaded() && frmSmallScreen()->isVisible());
        const QPointer<OutlineControl> shownPage = screen2()->lblScreen[0];
        const QPointer<TwipsLabel> shownLive = frmSmallScreen()->lblActive;
        f.key(Vk::Escape);
        QVERIFY(!screen2Loaded() && !frmSmallScreenLoaded());
        QVERIFY(f.moveTo(QStringLiteral("Hymn")));
        QTRY_VERIFY(!preview()->pending());
        QVERIFY(shownPage.isNull());
        QVERIFY(shownLive.isNull());
        Page page;
        displayShows(f, pageOf(preview()->control()), page);
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        QTRY_VERIFY(frmSmallScreenLoaded() && frmSmallScreen()->isVisible());
        QCOMPARE(frmSmallScreen()->lblActive->text(), QStringLiteral("LIVE"));
        settingsState().showMonitor = false;
    }

    // A key pressed in the list once the page is fitted is taken before
    // the page is painted whole: the rest of the work is put off, and made
    // ready again once the program rests. Down moves the list on, and the
    // page then made ready is the new row's; Enter shows the entry, whose
    // page is then not made ready again while it is on the projection.
    void keyTakenBeforeThePageIsReady_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void keyTakenBeforeThePageIsReady()
    {
        QFETCH(int, key);
        const QStringList titles = listprobe::titles(f.m);
        const qsizetype at = titles.indexOf(QStringLiteral("Hymn"));
        QVERIFY(at >= 0 && at + 1 < titles.size());

        WidgetPaints paints(preview()->control()->widget());
        // The whole page of the row, painted at once.
        QVERIFY(f.moveTo(QStringLiteral("Hymn")));
        QVERIFY(preview()->prepareFirstPage());
        const int whole = paints.count;
        QVERIFY(whole > 0);

        // The operator's key reaches the program as soon as the page is
        // fitted.
        int paintsAtKey = -1;
        bool preparingAtKey = true;
        bool pendingAtKey = false;
        KeyWatch watch([&] {
            if (paintsAtKey >= 0)
                return;
            paintsAtKey = paints.count - whole;
            preparingAtKey = preview()->preparing();
            pendingAtKey = preview()->pending();
        });
        f.m->entryListPanel()->grid()->installEventFilter(&watch);
        f.m->entryListPanel()->grid()->setFocus();
        const QMetaObject::Connection begun = connect(preview(), &DisplayPreview::begun, this, [&] {
            QCoreApplication::postEvent(f.m->entryListPanel()->grid(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
            QCoreApplication::postEvent(f.m->entryListPanel()->grid(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        });
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        QVERIFY(f.moveTo(QStringLiteral("Hymn")));
        QTRY_VERIFY(paintsAtKey >= 0);
        disconnect(begun);
        f.m->entryListPanel()->grid()->removeEventFilter(&watch);
        QVERIFY2(paintsAtKey < whole,
                 qPrintable(QStringLiteral("%1 of %2 paints before the key").arg(paintsAtKey).arg(whole)));
        // The rest was put off at the key, to be made ready once the
        // program rests again.
        QVERIFY(!preparingAtKey);
        QVERIFY(pendingAtKey);

        if (key == Qt::Key_Down) {
            QCOMPARE(listprobe::currentTitle(f.m), titles.at(at + 1));
            QTRY_VERIFY(!preview()->pending());
            Page page;
            displayShows(f, pageOf(preview()->control()), page);
        } else {
            QVERIFY(screen2Loaded() && screen2()->isVisible());
            QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
            QTRY_VERIFY(!preview()->pending());
            const int after = paints.count;
            QTest::qWait(DisplayPreview::kRestMs + 50);
            QCOMPARE(paints.count, after);
            QVERIFY(!preview()->pending());
        }
    }

    // The photo read ahead on a worker thread is kept, and is the very
    // picture Display then shows: the same pixels as a read of its own.
    void photoReadAheadIsDisplaysPicture()
    {
        ProjectionPicture::clearCache();
        bool readingAtBegin = false;
        const QMetaObject::Connection begun = connect(preview(), &DisplayPreview::begun, this, [&] {
            readingAtBegin = ProjectionPicture::readingAhead();
        });
        QVERIFY(f.moveTo(QStringLiteral("Photo")));
        QTRY_VERIFY(!preview()->pending());
        disconnect(begun);
        QVERIFY(readingAtBegin);
        const QString path = picturePath(QStringLiteral("Favourites\\Photo.jpg"));
        const QSize size = projectionSize();
        QTRY_VERIFY(!ProjectionPicture::readingAhead());
        QVERIFY(ProjectionPicture::kept(path, size));

        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(screen2Loaded() && screen2()->isVisible());
        const QPixmap shown = screen2()->Image1->pixmap();
        QCOMPARE(shown.size(), size);
        QCOMPARE(ProjectionPicture::load(path, size).cacheKey(), shown.cacheKey());
        ProjectionPicture::clearCache();
        QCOMPARE(shown.toImage(), ProjectionPicture::load(path, size).toImage());
    }

    // Display while a picture is still being read ahead shows its own
    // entry's picture: the one being read, waited for, or another one,
    // read there and then.
    void displayDuringARead_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("shown");
        QTest::newRow("its own picture") << "Photo" << "Photo";
        QTest::newRow("another picture") << "Garden" << "Photo";
        QTest::newRow("no picture") << "Garden" << "Hymn";
    }
    void displayDuringARead()
    {
        QFETCH(QString, reading);
        QFETCH(QString, shown);
        const auto keyOf = [](const QString &title) {
            return title == QLatin1String("Hymn") ? QString() : QStringLiteral("Favourites\\%1.jpg").arg(title);
        };
        // The projection's size as Display follows the screens.
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key(Vk::Escape);
        const QSize size = projectionSize();
        ProjectionPicture::clearCache();

        QVERIFY(f.moveTo(shown));
        ProjectionPicture::readAhead(picturePath(keyOf(reading)), size);
        QVERIFY(ProjectionPicture::readingAhead());
        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(screen2Loaded() && screen2()->isVisible());
        const QPixmap pic = screen2()->Image1->pixmap();
        QCOMPARE(screen2()->Image1->isVisible(), !keyOf(shown).isEmpty());
        QTRY_VERIFY(!ProjectionPicture::readingAhead());
        // The picture being read is kept once read, whoever waited for it.
        QVERIFY(ProjectionPicture::kept(picturePath(keyOf(reading)), size));
        if (!keyOf(shown).isEmpty()) {
            QCOMPARE(pic.size(), size);
            ProjectionPicture::clearCache();
            QCOMPARE(pic.toImage(), ProjectionPicture::load(picturePath(keyOf(shown)), size).toImage());
        }
    }

    // The window shows from its first paint what it shows once it is
    // active: its activation (the footers placed, the keyboard taken)
    // changes nothing and paints nothing.
    void activationChangesNothing()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        Screen2 *w = screen2();
        const auto footers = [w] {
            QStringList s;
            for (QLabel *l : {w->lblMusic, w->lblCopyright, w->lblCantiva})
                s << QStringLiteral("%1 %2,%3 %4x%5 %6 %7 %8")
                         .arg(l->text())
                         .arg(l->x())
                         .arg(l->y())
                         .arg(l->width())
                         .arg(l->height())
                         .arg(l->font().toString())
                         .arg(l->palette().color(QPalette::WindowText).name())
                         .arg(l->isVisible());
            return s;
        };
        // As Display leaves them, before the window is mapped or active.
        QVERIFY(w->lblMusic->isVisible());
        const QStringList placed = footers();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        int paints = 0;
        PaintCounter counter(w, paints);
        w->Form_Activate();
        QCOMPARE(footers(), placed);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(w, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(w, &in);
        QTest::qWait(50);
        QCOMPARE(paints, 0);
    }

    // Display from the list shows no page of text for a presentation:
    // there is none to make ready, and nothing changes.
    void noPageForAPresentation()
    {
        QVERIFY(f.moveTo(QStringLiteral("Slides")));
        const Walk before = walk();
        QVERIFY(!preview()->prepareFirstPage());
        QCOMPARE(walk(), before);
    }
};

QTEST_MAIN(TstDisplayPreview)
#include "tst_displaypreview.moc"
