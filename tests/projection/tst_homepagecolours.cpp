// The entry's own colours after the home page: whatever the black screen,
// text and colour keys did while the home page was up, leaving it shows
// the entry's text on the entry's own background, on the projection and on
// the small monitor alike.
#include "common/mainwindowfixture.h"

#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/projectioncolour.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include <QDir>
#include <QImage>

namespace {

// The keys of a row, by their names on the keyboard.
int keyCode(const QString &name)
{
    if (name == QLatin1String("H"))
        return Vk::KeyH;
    if (name == QLatin1String("Z"))
        return Vk::KeyZ;
    if (name == QLatin1String("X"))
        return Vk::KeyX;
    if (name.startsWith(QLatin1Char('F')))
        return Vk::F1 + name.mid(1).toInt() - 1;
    return 0;
}

// How many pixels of `image` have the colour `bgr`.
int pixelsOf(const QImage &image, int bgr)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += ProjectionColour::fromQColor(image.pixelColor(x, y)) == bgr;
    return n;
}

} // namespace

class TstHomePageColours : public QObject
{
    Q_OBJECT
    MainWindowFixture f;
    int m_songs = 0;

    static QImage projected() { return screen2()->grab().toImage(); }
    static QImage smallCopy() { return frmSmallScreen()->grab().toImage(); }

private slots:
    void initTestCase()
    {
        QVERIFY(f.bringUp());
        QVERIFY(QDir(f.folder.path()).mkpath(QStringLiteral("Pictures/Favourites")));
        QImage home(80, 60, QImage::Format_RGB32);
        home.fill(QColor(0, 0, 255));
        QVERIFY(home.save(f.folder.filePath(QStringLiteral("Pictures/Favourites/Home.png")), "PNG"));
    }

    void init()
    {
        f.beginTest();
        settingsState().showMonitor = true;
        displaySettings().homePagePicture = QStringLiteral("Favourites\\Home.png");
        displaySettings().fKeyColour = {0x0000FF, 0xFF0000, 0x00FFFF, 0x00FF00, 0x0040C0, 0x8080FF, 0xFFFF00, 0};
    }

    void cleanup()
    {
        settingsState().showMonitor = false;
        displaySettings().homePagePicture.clear();
        QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
    }

    void cleanupTestCase() { f.tearDown(); }

    // Keys on the projection from the entry shown; the text's colour at
    // the end: the entry's own ("own"), or that of an F key.
    void entryColoursAfterTheHomePage_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("textColour");
        QTest::newRow("H H") << "H H" << "own";
        QTest::newRow("H Z Z H") << "H Z Z H" << "own";
        QTest::newRow("H Z H") << "H Z H" << "own";
        QTest::newRow("Z H H") << "Z H H" << "own";
        QTest::newRow("H Z H Z Z") << "H Z H Z Z" << "own";
        QTest::newRow("H X H (X refused)") << "H X H" << "own";
        QTest::newRow("H Z X Z H") << "H Z X Z H" << "own";
        QTest::newRow("H F5 H (F5 refused)") << "H F5 H" << "own";
        QTest::newRow("H Z Z H F6") << "H Z Z H F6" << "F6";
        QTest::newRow("H Z H F11") << "H Z H F11" << "F11";
        QTest::newRow("H F12 Z H F12") << "H F12 Z H F12" << "own";
        QTest::newRow("H Z H X X") << "H Z H X X" << "own";
    }
    void entryColoursAfterTheHomePage()
    {
        QFETCH(QString, keys);
        QFETCH(QString, textColour);
        // A song as the operator adds it: the default look, no picture.
        const QString title = QStringLiteral("Morning Song ") + QString::number(++m_songs);
        QVERIFY(f.makeSong(title, QStringLiteral("Morning has broken")));
        QVERIFY(f.display(title));
        QVERIFY(frmSmallScreenLoaded());
        const int back = screen2State().lOriginalBackColour;
        const int fore = screen2State().lOriginalForeColour;
        QVERIFY(back != fore);
        QVERIFY(screen2()->Image1->pixmap().isNull());
        const QPoint corner(5, 5);
        const QPoint smallCorner(frmSmallScreen()->width() - 5, frmSmallScreen()->height() / 2);
        QCOMPARE(ProjectionColour::fromQColor(projected().pixelColor(corner)), back);
        QCOMPARE(ProjectionColour::fromQColor(smallCopy().pixelColor(smallCorner)), back);
        QVERIFY(pixelsOf(projected(), fore) > 50);

        for (const QString &k : keys.split(QLatin1Char(' ')))
            f.key(keyCode(k));

        QVERIFY(!projectionState().homePageOn && !projectionState().blackScreen && !projectionState().textCleared);
        const int text = textColour == QLatin1String("own")
                             ? fore
                             : displaySettings().fKeyColour[std::size_t(keyCode(textColour) - Vk::F5)];
        const QImage shown = projected();
        QCOMPARE(ProjectionColour::fromQColor(shown.pixelColor(corner)), back);
        QCOMPARE(screen2()->backColor(), back);
        QVERIFY2(pixelsOf(shown, text) > 50, "the text is seen in its colour");
        QVERIFY(screen2()->lblScreen[0]->isVisible());
        QCOMPARE(f.page(), QStringLiteral("Morning has broken"));

        const QImage small = smallCopy();
        QCOMPARE(ProjectionColour::fromQColor(small.pixelColor(smallCorner)), back);
        QCOMPARE(frmSmallScreen()->backColor(), back);
        QCOMPARE(frmSmallScreen()->lblSmall->caption(), QStringLiteral("Morning has broken"));
        QVERIFY2(pixelsOf(small, text) > 10, "the small monitor's text is seen in its colour");
    }
};

QTEST_MAIN(TstHomePageColours)
#include "tst_homepagecolours.moc"
