// Real pictures and odd views on the projection: a phone's photo far
// larger than the projection (also read ahead on a worker thread), a
// picture that cannot be read, an entry whose view has no text region, and
// Views rows with view numbers no region can have, met at start-up.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/mainwindowfixture.h"

#include "pictures/picturesync.h"
#include "pictures/viewregions.h"
#include "platform/vkeys.h"
#include "projection/projectioncolour.h"
#include "projection/projectionpicture.h"
#include "projection/projectionstate.h"
#include "projection/textregion.h"
#include "settings/displaysettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QScreen>

namespace {

constexpr int kOddView = 999;
// The entry's background colour where no picture shows (0xBBGGRR).
constexpr int kEntryBack = 0x004000;

// A picture filled with one colour, written as `format`; false when that
// fails.
bool writePicture(const QString &path, QSize size, QColor colour, const char *format)
{
    QImage img(size, QImage::Format_RGB888);
    if (img.isNull())
        return false;
    img.fill(colour);
    QImageWriter writer(path, format);
    writer.setQuality(40);
    return writer.write(img);
}

// The largest screen in pixels, 1920 x 1080 at least.
QSize largestScreen()
{
    QSize largest(1920, 1080);
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSize size = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
        if (qint64(size.width()) * size.height() > qint64(largest.width()) * largest.height())
            largest = size;
    }
    return largest;
}

} // namespace

class TstOddPictures : public QObject
{
    Q_OBJECT
private:
    MainWindowFixture f;

    QString pictures() const { return f.folder.filePath(QStringLiteral("Pictures/Favourites")); }

private slots:
    void initTestCase()
    {
        QVERIFY(f.folder.isValid());
        QVERIFY(QDir().mkpath(pictures()));
        // A phone's photo: 8064 x 6048, nearly 200 MB once read whole.
        QVERIFY(writePicture(pictures() + "/Phone.jpg", QSize(8064, 6048), QColor(200, 30, 40), "jpeg"));
        // A large picture of a format that cannot be scaled while it is read.
        QVERIFY(writePicture(pictures() + "/Poster.png", QSize(4000, 3000), QColor(20, 160, 60), "png"));
        {
            QFile broken(pictures() + "/Broken.jpg");
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("\xFF\xD8\xFF\xE0 not really a picture");
        }
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            for (const auto &[title, key] : {std::pair{"Phone photo", "Favourites\\Phone.jpg"},
                                             std::pair{"Poster", "Favourites\\Poster.png"},
                                             std::pair{"Broken picture", "Favourites\\Broken.jpg"}}) {
                const int ref = fx.addEntry(db, QString::fromLatin1(title),
                                            {{"Sequence", "1"}, {"Verse1", "Over the picture"}});
                fixtures::exec(db, QStringLiteral("Update Chorus set picturefile = ?, BackColor = ? where Ref = ?"),
                               {QString::fromLatin1(key), kEntryBack, ref});
            }
            // An entry of a view that has no region, whose first verse
            // takes two pages in View 1's region.
            const int odd = fx.addEntry(db, QStringLiteral("Odd view"),
                                        {{"Sequence", "12"},
                                         {"Verse1", MainWindowFixture::crlf("Line 1\nLine 2\nLine 3\nLine 4\nLine 5")},
                                         {"Verse2", "Two"}});
            fixtures::exec(db, QStringLiteral("Update Chorus set View = ? where Ref = ?"), {kOddView, odd});
            // Views rows no region can have: they are left out at start-up.
            for (const qint64 view : {qint64(2147483647), qint64(-7)})
                fixtures::exec(db,
                               QStringLiteral("Insert into Views (View, Picture, Height, Width, Top, \"Left\", Justify, "
                                              "Font) values (?, Null, 50, 50, 10, 10, 2, 0)"),
                               {view});
        };
        QVERIFY(f.bringUp());
    }

    void cleanupTestCase() { f.tearDown(); }

    // A huge view number met at start-up: no crash, no huge set of regions,
    // and one word to the operator.
    void hugeViewNumbersAtStartUp()
    {
        QVERIFY(viewRegions().left.size() < 100);
        QCOMPARE(f.boxes->texts(), QStringList{BadViewWarningText(2)});
        f.boxes->boxes.clear();
    }

    // A photo is read straight at the projection's size: shown whole, in
    // its colour, whatever the image reader's allocation limit; a picture
    // that cannot be read leaves the entry's background colour.
    void picturesOfAnySize_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("limitMb"); // 0: the reader's own limit
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("phone photo") << "Phone photo" << 0 << true << QColor(200, 30, 40);
        QTest::newRow("phone photo, low limit") << "Phone photo" << 16 << true << QColor(200, 30, 40);
        QTest::newRow("large PNG, low limit") << "Poster" << 16 << true << QColor(20, 160, 60);
        QTest::newRow("cannot be read") << "Broken picture" << 0 << false << QColor(0, 0x40, 0);
    }
    void picturesOfAnySize()
    {
        QFETCH(QString, title);
        QFETCH(int, limitMb);
        QFETCH(bool, shown);
        QFETCH(QColor, colour);
        f.beginTest();
        // Read anew in every row, not taken from the pictures kept.
        ProjectionPicture::clearCache();
        const int limit = QImageReader::allocationLimit();
        if (limitMb)
            QImageReader::setAllocationLimit(limitMb);
        const bool displayed = f.display(title);
        QImageReader::setAllocationLimit(limit);
        QVERIFY(displayed);
        // Nothing turned the limit off or left it raised.
        QCOMPARE(QImageReader::allocationLimit(), limit);

        Screen2 *w = screen2();
        QCOMPARE(w->Image1->isVisible(), shown);
        if (shown) {
            QCOMPARE(w->Image1->pixmap().size(), w->size());
            QCOMPARE(w->Image1->geometry(), w->rect());
        }
        const QImage img = w->grab().toImage();
        const QColor corner = img.pixelColor(3, 3);
        QVERIFY2(qAbs(corner.red() - colour.red()) < 12 && qAbs(corner.green() - colour.green()) < 12
                     && qAbs(corner.blue() - colour.blue()) < 12,
                 qPrintable(corner.name() + " instead of " + colour.name()));
        QVERIFY(f.endTest());
    }

    // The picture reader on its own: the orientation of the stored picture
    // is kept when it is read at another size.
    void pictureReadAtTheRequestedSize()
    {
        const QPixmap p = ProjectionPicture::load(pictures() + "/Phone.jpg", QSize(640, 360));
        QCOMPARE(p.size(), QSize(640, 360));
        QVERIFY(ProjectionPicture::load(pictures() + "/Broken.jpg", QSize(640, 360)).isNull());
        QVERIFY(ProjectionPicture::load(QString(), QSize(640, 360)).isNull());
    }

    // A picture without transparency of a screen's size is kept at three
    // bytes a pixel, read now or ahead, with the very pixels the reader
    // gives at four; a smaller or transparent one stays at four.
    void picturesKeptAtThreeBytes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("ahead");
        QTest::addColumn<int>("depth");
        QTest::newRow("photo at a projection's size") << "Phone.jpg" << QSize(1920, 1080) << false << 24;
        QTest::newRow("photo read ahead") << "Phone.jpg" << QSize(1920, 1080) << true << 24;
        QTest::newRow("large PNG") << "Poster.png" << QSize(1280, 1024) << false << 24;
        QTest::newRow("photo for a small box") << "Phone.jpg" << QSize(640, 360) << false << 32;
        QTest::newRow("transparent picture") << "Clear.png" << QSize(1920, 1080) << false << 32;
    }
    void picturesKeptAtThreeBytes()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(bool, ahead);
        QFETCH(int, depth);
        const QString path = pictures() + "/" + file;
        if (file == QLatin1String("Clear.png") && !QFile::exists(path)) {
            QImage clear(64, 36, QImage::Format_ARGB32);
            clear.fill(QColor(10, 200, 90, 128));
            QVERIFY(clear.save(path));
        }
        ProjectionPicture::clearCache();
        if (ahead) {
            ProjectionPicture::readAhead(path, size);
            QTRY_VERIFY(!ProjectionPicture::readingAhead());
            QVERIFY(ProjectionPicture::kept(path, size));
        }
        const QPixmap kept = ProjectionPicture::load(path, size);
        QCOMPARE(kept.size(), size);
        QCOMPARE(kept.depth(), depth);
        QImageReader reader(path);
        reader.setScaledSize(size);
        const QImage read = reader.read();
        QCOMPARE(kept.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 read.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        ProjectionPicture::clearCache();
    }

    // The small monitor's box, which stretches the projection's picture
    // over itself, is given a picture kept at three bytes a pixel read
    // again at its own size, in four; any other picture as it is.
    void pictureForASmallBox()
    {
        ProjectionPicture::clearCache();
        const QString path = pictures() + "/Phone.jpg";
        const QSize box(254, 189);
        const QPixmap shown = ProjectionPicture::load(path, QSize(1920, 1080));
        QCOMPARE(shown.depth(), 24);
        const QPixmap small = ProjectionPicture::forBox(shown, box);
        QCOMPARE(small.size(), box);
        QCOMPARE(small.depth(), 32);
        QCOMPARE(small.toImage(), ProjectionPicture::load(path, box).toImage());
        const QColor centre = small.toImage().pixelColor(127, 94);
        QVERIFY2(qAbs(centre.red() - 200) < 12 && qAbs(centre.green() - 30) < 12 && qAbs(centre.blue() - 40) < 12,
                 qPrintable(centre.name()));

        const QPixmap fourBytes = ProjectionPicture::load(path, QSize(640, 360));
        QCOMPARE(ProjectionPicture::forBox(fourBytes, box).cacheKey(), fourBytes.cacheKey());
        // No longer kept: nothing to read it from again.
        ProjectionPicture::clearCache();
        QCOMPARE(ProjectionPicture::forBox(shown, box).cacheKey(), shown.cacheKey());
    }

    // A photo read ahead on a worker thread is read past the image
    // reader's allocation limit as load() reads it, the limit is left as
    // it was, and the picture is kept for load().
    void photoReadAheadPastTheLimit()
    {
        ProjectionPicture::clearCache();
        const QString path = pictures() + "/Phone.jpg";
        const QSize size(640, 360);
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(16);
        ProjectionPicture::readAhead(path, size);
        QTRY_VERIFY(!ProjectionPicture::readingAhead());
        const int after = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(limit);
        QCOMPARE(after, 16);
        QVERIFY(ProjectionPicture::kept(path, size));
        const QImage read = ProjectionPicture::load(path, size).toImage();
        QCOMPARE(read.size(), size);
        const QColor centre = read.pixelColor(320, 180);
        QVERIFY2(qAbs(centre.red() - 200) < 12 && qAbs(centre.green() - 30) < 12 && qAbs(centre.blue() - 40) < 12,
                 qPrintable(centre.name()));
        ProjectionPicture::clearCache();
    }

    // A photo shown again is not read again: the second Display shows the
    // very pixmap of the first.
    void photoShownAgainIsNotReadAgain()
    {
        ProjectionPicture::clearCache();
        f.beginTest();
        QVERIFY(f.display(QStringLiteral("Phone photo")));
        const qint64 first = screen2()->Image1->pixmap().cacheKey();
        QVERIFY(!screen2()->Image1->pixmap().isNull());
        QVERIFY(f.endTest());
        f.beginTest();
        QVERIFY(f.display(QStringLiteral("Phone photo")));
        QCOMPARE(screen2()->Image1->pixmap().cacheKey(), first);
        QVERIFY(f.endTest());
    }

    // The photo on the projection stays kept while pictures of other
    // entries are read at the largest screen's size beyond the bound: those
    // go in its place, the one used least lately first, so that the
    // pictures in memory stay within two of that size.
    void shownPictureGoesLast()
    {
        ProjectionPicture::clearCache();
        const QString phone = pictures() + "/Phone.jpg";
        const QString other = pictures() + "/Other.jpg";
        QVERIFY(writePicture(other, QSize(64, 36), QColor(20, 40, 200), "jpeg"));
        const QSize screen = largestScreen();
        f.beginTest();
        QVERIFY(f.display(QStringLiteral("Phone photo")));
        // Held by the projection's picture box alone (the test keeps its
        // key and size, not the picture).
        const qint64 shown = screen2()->Image1->pixmap().cacheKey();
        const QSize size = screen2()->Image1->pixmap().size();
        QVERIFY(size.isValid());
        QVERIFY(ProjectionPicture::kept(phone, size));

        // Two more of the screen's size (other entries' pictures, read
        // ahead as the list rests on them): three pass the bound.
        ProjectionPicture::load(other, screen);
        ProjectionPicture::load(other, screen - QSize(0, 1));
        QVERIFY(ProjectionPicture::kept(phone, size));
        QVERIFY(!ProjectionPicture::kept(other, screen));
        QVERIFY(ProjectionPicture::kept(other, screen - QSize(0, 1)));
        ProjectionPicture::load(other, screen - QSize(0, 2));
        QVERIFY(ProjectionPicture::kept(phone, size));
        QVERIFY(!ProjectionPicture::kept(other, screen - QSize(0, 1)));
        QVERIFY(ProjectionPicture::kept(other, screen - QSize(0, 2)));
        QVERIFY(f.endTest());
        // Shown again from what was kept.
        f.beginTest();
        QVERIFY(f.display(QStringLiteral("Phone photo")));
        QCOMPARE(screen2()->Image1->pixmap().cacheKey(), shown);
        QVERIFY(f.endTest());
        ProjectionPicture::clearCache();
    }

    // The pictures kept: by file and size; a file changed on disk is read
    // again; the memory they take is bounded by the screens (two pictures
    // of the largest one, 1920 x 1080 at least).
    void picturesKept()
    {
        ProjectionPicture::clearCache();
        const QString path = pictures() + "/Kept.jpg";
        QVERIFY(writePicture(path, QSize(64, 36), QColor(200, 30, 40), "jpeg"));
        const QPixmap a = ProjectionPicture::load(path, QSize(640, 360));
        QCOMPARE(ProjectionPicture::load(path, QSize(640, 360)).cacheKey(), a.cacheKey());
        const QPixmap other = ProjectionPicture::load(path, QSize(320, 180));
        QCOMPARE(other.size(), QSize(320, 180));
        QVERIFY(other.cacheKey() != a.cacheKey());

        // Another picture under the same name, a minute newer.
        QVERIFY(writePicture(path, QSize(64, 36), QColor(20, 40, 200), "jpeg"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        }
        const QPixmap changed = ProjectionPicture::load(path, QSize(640, 360));
        QVERIFY(changed.cacheKey() != a.cacheKey());
        QVERIFY(changed.toImage().pixelColor(10, 10).blue() > 150);

        // Two pictures of the largest screen's size stay; a third pushes
        // out the one used least lately, which is read again as it was.
        const QSize screen = largestScreen();
        const QPixmap big = ProjectionPicture::load(path, screen);
        QCOMPARE(big.size(), screen);
        QCOMPARE(ProjectionPicture::load(path, screen).cacheKey(), big.cacheKey());
        const QPixmap second = ProjectionPicture::load(path, screen - QSize(0, 1));
        QCOMPARE(ProjectionPicture::load(path, screen).cacheKey(), big.cacheKey());
        ProjectionPicture::load(path, screen - QSize(0, 2));
        QCOMPARE(ProjectionPicture::load(path, screen).cacheKey(), big.cacheKey());
        const QPixmap again = ProjectionPicture::load(path, screen - QSize(0, 1));
        QVERIFY(again.cacheKey() != second.cacheKey());
        QCOMPARE(again.toImage(), second.toImage());

        // A picture larger than two screens' worth is shown, never kept.
        const QSize huge(screen.width() * 2, screen.height() + 2);
        const QPixmap shown = ProjectionPicture::load(path, huge);
        QCOMPARE(shown.size(), huge);
        QVERIFY(ProjectionPicture::load(path, huge).cacheKey() != shown.cacheKey());
        QCOMPARE(ProjectionPicture::load(path, screen - QSize(0, 1)).cacheKey(), again.cacheKey());
        ProjectionPicture::clearCache();
    }

    // An entry whose view has no region is shown in View 1's region, pages
    // on, and Esc leaves its stored size alone.
    void viewWithoutRegionShowsInView1()
    {
        f.beginTest();
        QVERIFY(!TextRegions::ofView(kOddView));
        QVERIFY(f.display(QStringLiteral("Odd view")));
        const TextRegion view1 = *TextRegions::ofView(1);
        QCOMPARE(projectionState().screenFontSize, short(40));
        QCOMPARE(MainWindowFixture::page(), QStringLiteral("Line 1/Line 2/Line 3"));
        OutlineControl *text = screen2()->lblScreen[0];
        QVERIFY(text->left() >= view1.left - 1);
        QVERIFY(text->left() + text->width() <= view1.left + view1.width + 1);

        MainWindowFixture::key(displaySettings().keyNext);
        QCOMPARE(MainWindowFixture::page(), QStringLiteral("Line 4/Line 5"));
        QCOMPARE(projectionState().screenFontSize, short(40));
        MainWindowFixture::key(Vk::Escape);
        QCOMPARE(f.storedSize(QStringLiteral("Odd view")), 40);
        QCOMPARE(editorControls(f.m).txtFontSize->text(), QStringLiteral("40"));
        QVERIFY(f.endTest());
    }
};

QTEST_MAIN(TstOddPictures)
#include "tst_oddpictures.moc"
