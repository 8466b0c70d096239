// Presentation files and their slide pictures: the stored names and
// folders, the slides' hidden flags and timings, the export through
// LibreOffice and pdftoppm, and when it is due again.
#include "deckfixture.h"

#include "presentation/slidedeck.h"
#include "presentation/slideexport.h"
#include "presentation/slidefiles.h"
#include "presentation/presentationengine.h"
#include "presentation/slidestepper.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <QImageReader>
#include <QtTest>

// The test deck made by LibreOffice, or the test skipped (no tools) or
// failed (no deck made).
#define REQUIRE_DECK(deck)                                                                                       \
    if (!deckfixture::toolsPresent())                                                                            \
        QSKIP("soffice (libreoffice-impress) or pdftoppm (poppler-utils) is not installed: no slide export");   \
    const QString deck = deckfixture::pptx();                                                                    \
    QVERIFY2(!deck.isEmpty(), "LibreOffice could not make the test deck")

namespace {

// A stored presentation file (one byte: its date is what counts).
bool writeStoredFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

} // namespace

class TestSlideExport : public QObject
{
    Q_OBJECT
private slots:
    void storedName_data();
    void storedName();
    void slideFoldersNeverShared();
    void uniqueStoredName();
    void durations_data();
    void durations();
    void flatDocument();
    void exportMakesNumberedPictures();
    void exportDue();
    void exportDueForAnotherSize_data();
    void exportDueForAnotherSize();
    void picturesFitTheProjection_data();
    void picturesFitTheProjection();
    void pageSizeFromPdfInfo_data();
    void pageSizeFromPdfInfo();
    void missingFileIsNoExport();
    void exportRunsWhileTheProgramGoesOn();
    void exportStoppedByItsTimeOut();
    void noRestartRule_data();
    void noRestartRule();
    void stepperHalves_data();
    void stepperHalves();
};

void TestSlideExport::storedName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    QTest::newRow("dots in the name") << "/x/y/Easter.Sunday.ppt" << "Easter,Sunday.ppt" << "Easter,Sunday";
    QTest::newRow("plain") << "/x/Carols.pps" << "Carols.pps" << "Carols";
    QTest::newRow("four-letter extension") << "/x/My.Deck.pptx" << "My,Deck.pptx" << "My,Deck";
    QTest::newRow("odp") << "/x/Notices.odp" << "Notices.odp" << "Notices";
    QTest::newRow("dotted folder") << "/x/a.b/Show.ppt" << "Show.ppt" << "Show";
}

void TestSlideExport::storedName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    QFETCH(QString, title);
    QCOMPARE(SlideFiles::storedName(chosen), stored);
    QCOMPARE(SlideFiles::titleOf(stored), title);
}

void TestSlideExport::slideFoldersNeverShared()
{
    const QString root = QStringLiteral("/prog");
    // Two files differing only in extension, and files named like the
    // program's own folders.
    QVERIFY(SlideFiles::slideFolder(root, QStringLiteral("Carols.ppt"))
            != SlideFiles::slideFolder(root, QStringLiteral("Carols.odp")));
    for (const QString &name : {QStringLiteral("PowerPoint.ppt"), QStringLiteral("Pictures.ppt")}) {
        const QString folder = SlideFiles::slideFolder(root, name);
        QVERIFY(folder != root + QStringLiteral("/PowerPoint"));
        QVERIFY(folder != root + QStringLiteral("/Pictures"));
        QVERIFY(folder.startsWith(root + QStringLiteral("/Slides/")));
    }
}

void TestSlideExport::uniqueStoredName()
{
    QTemporaryDir dir;
    QCOMPARE(SlideFiles::uniqueStoredName(dir.path(), QStringLiteral("Carols.ppt")), QStringLiteral("Carols.ppt"));
    for (const char *taken : {"carols.PPT", "Carols (2).ppt"}) {
        QFile f(dir.filePath(QString::fromLatin1(taken)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(SlideFiles::uniqueStoredName(dir.path(), QStringLiteral("Carols.ppt")), QStringLiteral("Carols (3).ppt"));
}

void TestSlideExport::durations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");
    QTest::newRow("hours minutes seconds") << "PT00H00M03S" << 3000;
    QTest::newRow("seconds only") << "PT3S" << 3000;
    QTest::newRow("fraction") << "PT2.5S" << 2500;
    QTest::newRow("minutes") << "PT1M5S" << 65000;
    QTest::newRow("not a duration") << "3 seconds" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSlideExport::durations()
{
    QFETCH(QString, text);
    QFETCH(int, ms);
    QCOMPARE(SlideDeck::durationMs(text), ms);
}

void TestSlideExport::flatDocument()
{
    const SlideDeck deck = SlideDeck::fromFlatDocument(deckfixture::flatDocument());
    QCOMPARE(deck.count, 4);
    QCOMPARE(deck.hidden, (QVector<bool>{false, true, false, false}));
    QCOMPARE(deck.advanceMs, (QVector<int>{0, 0, 3000, 0}));

    QTemporaryDir dir;
    QVERIFY(deck.save(dir.path()));
    const SlideDeck back = SlideDeck::load(dir.path(), 4);
    QCOMPARE(back.hidden, deck.hidden);
    QCOMPARE(back.advanceMs, deck.advanceMs);
    // The pictures decide the count.
    QCOMPARE(SlideDeck::load(dir.path(), 5).count, 5);
    QVERIFY(!SlideDeck::load(dir.path(), 5).isHidden(5));
}

void TestSlideExport::exportMakesNumberedPictures()
{
    REQUIRE_DECK(deck);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Slides/deck.pptx"));
    QDir().mkpath(folder);
    // Pictures of an older version go.
    for (const char *old : {"slide9.jpg", "other.jpg"}) {
        QFile f(folder + QLatin1Char('/') + QString::fromLatin1(old));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    SlideExport exporter;
    // Pictures for a 1280 x 720 projection: the 4:3 deck fits its height.
    exporter.pictureSize = QSize(1280, 720);
    QStringList told;
    exporter.progress = [&](const QString &what) { told << what; };
    QVERIFY2(exporter.run(deck, folder), qPrintable(exporter.error()));
    QVERIFY(!told.isEmpty());
    QCOMPARE(QImageReader(folder + QStringLiteral("/slide1.jpg")).size(), QSize(960, 720));

    QStringList pictures = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    QCOMPARE(pictures, (QStringList{"slide1.jpg", "slide2.jpg", "slide3.jpg", "slide4.jpg"}));
    QCOMPARE(QImageReader(folder + QStringLiteral("/slide2.jpg")).format(), QByteArray("jpeg"));
    // The hidden slide is kept as a picture; the deck knows it is hidden
    // and which slide has a timing.
    QCOMPARE(exporter.deck().count, 4);
    QCOMPARE(exporter.deck().hidden, (QVector<bool>{false, true, false, false}));
    QCOMPARE(exporter.deck().advanceMs, (QVector<int>{0, 0, 3000, 0}));
    const SlideDeck stored = SlideDeck::load(folder, SlideFiles::pictureCount(folder));
    QCOMPARE(stored.advanceMs, exporter.deck().advanceMs);
}

void TestSlideExport::exportDue()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("deck.ppt"));
    QVERIFY(writeStoredFile(file));
    QFile f(file);
    const QString folder = dir.filePath(QStringLiteral("Slides/deck.ppt"));
    const QDateTime date = SlideFiles::fileDate(file);

    // No pictures: due, whatever the date.
    QVERIFY(SlideFiles::exportDue(file, date, folder));
    QDir().mkpath(folder);
    QFile pic(SlideFiles::slidePicture(folder, 1));
    QVERIFY(pic.open(QIODevice::WriteOnly));
    pic.close();
    QVERIFY(!SlideFiles::exportDue(file, date, folder));
    // An entry without a date goes by the pictures alone.
    QVERIFY(!SlideFiles::exportDue(file, QDateTime(), folder));
    // Touching the file makes a new version.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(date.addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(SlideFiles::exportDue(file, date, folder));
    QVERIFY(!SlideFiles::exportDue(file, SlideFiles::fileDate(file), folder));
}

// Pictures made for a smaller projection are made again: a deck exported
// for 1920 x 1080 is due on a 3840 x 2160 projector, not the other way.
void TestSlideExport::exportDueForAnotherSize_data()
{
    QTest::addColumn<QSize>("made");
    QTest::addColumn<QSize>("projection");
    QTest::addColumn<bool>("due");
    QTest::newRow("same size") << QSize(1920, 1080) << QSize(1920, 1080) << false;
    QTest::newRow("a pixel of rounding") << QSize(1920, 1081) << QSize(1920, 1080) << false;
    QTest::newRow("4:3 deck on 16:9") << QSize(1440, 1080) << QSize(1920, 1080) << false;
    QTest::newRow("made for 1080p, shown at 4K") << QSize(1920, 1080) << QSize(3840, 2160) << true;
    QTest::newRow("made for 4K, shown at 1080p") << QSize(3840, 2160) << QSize(1920, 1080) << false;
    QTest::newRow("4:3 made for 1080p, shown at 4K") << QSize(1440, 1080) << QSize(3840, 2160) << true;
    QTest::newRow("no size asked") << QSize(1920, 1080) << QSize() << false;
}

void TestSlideExport::exportDueForAnotherSize()
{
    QFETCH(QSize, made);
    QFETCH(QSize, projection);
    QFETCH(bool, due);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("deck.ppt"));
    QVERIFY(writeStoredFile(file));
    const QString folder = dir.filePath(QStringLiteral("Slides/deck.ppt"));
    QDir().mkpath(folder);
    QImage picture(made, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QVERIFY(picture.save(SlideFiles::slidePicture(folder, 1), "JPEG"));
    QCOMPARE(SlideFiles::exportDue(file, SlideFiles::fileDate(file), folder, projection), due);
}

// The pictures' size for a page's shape: exactly the projection's for a
// page of its shape (LibreOffice's 16:9 page is 793.7 x 446.46 points, a
// pixel over 9/16), else fitted inside it.
void TestSlideExport::picturesFitTheProjection_data()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QSize>("projection");
    QTest::addColumn<QSize>("picture");
    QTest::newRow("16:9 on 1080p") << QSizeF(793.7, 446.46) << QSize(1920, 1080) << QSize(1920, 1080);
    QTest::newRow("16:9 on 4K") << QSizeF(793.7, 446.46) << QSize(3840, 2160) << QSize(3840, 2160);
    QTest::newRow("4:3 on 4K") << QSizeF(793.7, 595.28) << QSize(3840, 2160) << QSize(2880, 2160);
    QTest::newRow("4:3 on 1024x768") << QSizeF(720, 540) << QSize(1024, 768) << QSize(1024, 768);
    QTest::newRow("16:10 on 16:9") << QSizeF(800, 500) << QSize(1920, 1080) << QSize(1728, 1080);
    QTest::newRow("wider than the projection") << QSizeF(2100, 900) << QSize(1920, 1080) << QSize(1920, 823);
    QTest::newRow("portrait A4") << QSizeF(595.28, 841.89) << QSize(1920, 1080) << QSize(764, 1080);
    QTest::newRow("no page") << QSizeF() << QSize(1920, 1080) << QSize();
    QTest::newRow("no projection") << QSizeF(793.7, 446.46) << QSize() << QSize();
}

void TestSlideExport::picturesFitTheProjection()
{
    QFETCH(QSizeF, page);
    QFETCH(QSize, projection);
    QFETCH(QSize, picture);
    QCOMPARE(SlideExport::fittedPictureSize(page, projection), picture);
}

void TestSlideExport::pageSizeFromPdfInfo_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QSizeF>("page");
    QTest::newRow("16:9") << QByteArray("Producer:        LibreOffice 7.4\nPages:           4\n"
                                        "Page size:       793.7 x 446.46 pts\nPage rot:        0\n")
                          << QSizeF(793.7, 446.46);
    QTest::newRow("named size") << QByteArray("Page size:      595.276 x 841.89 pts (A4)\n") << QSizeF(595.276, 841.89);
    QTest::newRow("none") << QByteArray("Syntax Error: Couldn't read xref table\n") << QSizeF();
    QTest::newRow("empty") << QByteArray() << QSizeF();
}

void TestSlideExport::pageSizeFromPdfInfo()
{
    QFETCH(QByteArray, output);
    QFETCH(QSizeF, page);
    QCOMPARE(SlideExport::pageSizeFromPdfInfo(output), page);
}

void TestSlideExport::missingFileIsNoExport()
{
    QTemporaryDir dir;
    SlideExport exporter;
    QVERIFY(!exporter.run(dir.filePath(QStringLiteral("gone.ppt")), dir.filePath(QStringLiteral("Slides/gone.ppt"))));
    QVERIFY(!exporter.error().isEmpty());
    QCOMPARE(SlideFiles::pictureCount(dir.filePath(QStringLiteral("Slides/gone.ppt"))), 0);
}

// start() returns at once: the tools run while events go on, and the end
// comes as a signal with the pictures in place.
void TestSlideExport::exportRunsWhileTheProgramGoesOn()
{
    REQUIRE_DECK(deck);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Slides/deck.pptx"));
    SlideExport exporter;
    QSignalSpy ended(&exporter, &SlideExport::finished);
    exporter.start(deck, folder);
    QVERIFY(exporter.isRunning());
    QCOMPARE(ended.count(), 0);
    // A timer set now fires while the export runs.
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    QVERIFY(ended.wait(240000));
    QVERIFY(ticked);
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QVERIFY(!exporter.isRunning());
    QCOMPARE(SlideFiles::pictureCount(folder), 4);
}

// A tool that takes too long is stopped; the export fails with no pictures.
void TestSlideExport::exportStoppedByItsTimeOut()
{
    REQUIRE_DECK(deck);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Slides/deck.pptx"));
    SlideExport exporter;
    exporter.timeoutMs = 1;
    QVERIFY(!exporter.run(deck, folder));
    QVERIFY2(exporter.error().contains(QStringLiteral("took too long")), qPrintable(exporter.error()));
    QCOMPARE(SlideFiles::pictureCount(folder), 0);
}

void TestSlideExport::noRestartRule_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("noRestart");
    QTest::newRow("4.10") << "Windows (32-bit) 4.10" << false;
    QTest::newRow("4.90") << "Windows (32-bit) 4.90" << false;
    QTest::newRow("5.00") << "Windows (32-bit) 5.00" << true;
    QTest::newRow("no number there") << "Windows (32-bit) NT 5.01" << false;
    QTest::newRow("too short") << "Linux" << false;
    QTest::newRow("none") << "" << true;
    QTest::newRow("a kernel") << "linux            6.1.0" << true;
}

void TestSlideExport::noRestartRule()
{
    QFETCH(QString, system);
    QFETCH(bool, noRestart);
    QCOMPARE(PresentationApp::noRestartOn(system), noRestart);
    // Our own system's text is laid out the same way.
    QCOMPARE(PresentationApp::operatingSystem().left(17).trimmed(), QSysInfo::kernelType());
}

void TestSlideExport::stepperHalves_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("tip");
    QTest::newRow("left half") << 200.0 << "Move to previous slide";
    QTest::newRow("just left") << 599.0 << "Move to previous slide";
    QTest::newRow("right half") << 1000.0 << "Move to next slide";
    QTest::newRow("just right") << 601.0 << "Move to next slide";
}

// The stepper's halves: left a down click, right an up click; its captions
// and the tip that follows the pointer (exactly 600 twips keeps it).
void TestSlideExport::stepperHalves()
{
    QFETCH(double, x);
    QFETCH(QString, tip);
    QWidget frame;
    SlideStepper stepper(&frame);
    stepper.place(4920, 315, 1275, 300);
    QCOMPARE(stepper.lblPP[0]->text(), QStringLiteral("Previous"));
    QCOMPARE(stepper.lblPP[1]->text(), QStringLiteral("Next"));
    QVERIFY(stepper.lblPP[0]->geometry().bottom() < stepper.geometry().top());
    QVERIFY(stepper.lblPP[0]->geometry().left() < stepper.lblPP[1]->geometry().left());
    QVERIFY(stepper.lblPP[0]->geometry().right() < stepper.lblPP[1]->geometry().left());
    QSignalSpy down(&stepper, &SlideStepper::downClick);
    QSignalSpy up(&stepper, &SlideStepper::upClick);
    stepper.cmdDown->click();
    stepper.cmdUp->click();
    stepper.cmdUp->click();
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 2);
    stepper.pointerMovedTo(x);
    QCOMPARE(stepper.toolTip(), tip);
    stepper.pointerMovedTo(600);
    QCOMPARE(stepper.toolTip(), tip);
}

QTEST_MAIN(TestSlideExport)
#include "tst_slideexport.moc"
