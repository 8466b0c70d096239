// Memory freed is given back to the system once the operator pauses after
// Esc from the projection and after a search has listed its entries, not
// at once, and a key meanwhile puts it off; and what comes after the
// release is as before it: the same
// pages of plain, shrinking and photo entries on the projection, a page
// step included, and the same rows of a search.
#include "common/listprobe.h"
#include "common/mainwindowfixture.h"

#include "platform/memoryrest.h"
#include "platform/vkeys.h"
#include "projection/projectionpicture.h"

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace {

// Everything the projection window shows, painted whole.
QImage shown()
{
    QCoreApplication::sendPostedEvents();
    return screen2()->grab().toImage();
}

// Waits for the release asked for last; whether it ran.
bool released(quint64 before)
{
    return QTest::qWaitFor([&] { return MemoryRest::releases() > before; }, MemoryRest::kRestMs * 10)
           && !MemoryRest::pending();
}

} // namespace

class TstMemoryRest : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // Types a search into the box and lets its wait run out.
    void search(const QString &text)
    {
        gMainWindowActive = true;
        f.m->txtSearch->setFocus();
        f.m->txtSearch->setText(text);
        QVERIFY(f.m->Timer1->isActive());
        f.m->Timer1_Timer();
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            const QString pictures = fx.folder.filePath(QStringLiteral("Pictures/Favourites"));
            QDir().mkpath(pictures);
            QImage photo(1600, 1200, QImage::Format_RGB32);
            QPainter p(&photo);
            p.fillRect(photo.rect(), QColor(30, 90, 160));
            p.fillRect(QRect(400, 300, 800, 600), QColor(220, 200, 40));
            p.end();
            photo.save(pictures + QStringLiteral("/Photo.jpg"), "jpeg");
            fx.addEntry(db, QStringLiteral("Photo"),
                        {{"Sequence", "1"},
                         {"picturefile", "Favourites\\Photo.jpg"},
                         {"Verse1", MainWindowFixture::crlf("Over the photo\nLine 2\nLine 3\nLine 4\nLine 5\nLine 6")}});
        };
        QVERIFY(f.bringUp());
    }

    void init() { f.beginTest(); }

    void cleanup()
    {
        gMainWindowActive = false;
        QVERIFY2(f.endTest(), "no message box is shown");
    }

    void cleanupTestCase() { f.tearDown(); }

    // Esc from the projection and a search listed ask for a release, which
    // runs once the program has rested, not within the operator's step; a
    // key pressed meanwhile starts the rest over.
    void givenBackOnceTheOperatorPauses_data()
    {
        QTest::addColumn<bool>("searching");
        QTest::newRow("Esc from the projection") << false;
        QTest::newRow("a search listed") << true;
    }
    void givenBackOnceTheOperatorPauses()
    {
        QFETCH(bool, searching);
        if (!searching)
            QVERIFY(f.display(QStringLiteral("Hymn")));
        MemoryRest::releaseNow();
        const quint64 before = MemoryRest::releases();
        if (searching) {
            search(QStringLiteral("Line"));
            QCOMPARE(listprobe::titles(f.m), QStringList({"Hymn", "Photo", "Shrinking"}));
        } else {
            f.key(Vk::Escape);
            QVERIFY(!screen2Loaded());
        }
        QVERIFY(MemoryRest::pending());
        QCOMPARE(MemoryRest::releases(), before);
        // A key pressed during the rest starts it over.
        QVERIFY(QTest::qWaitFor([] { return MemoryRest::pendingMs() < MemoryRest::kRestMs / 2; }));
        QCOMPARE(MemoryRest::releases(), before);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(f.m, &press);
        QVERIFY(MemoryRest::pendingMs() > MemoryRest::kRestMs / 2);
        QVERIFY(released(before));
        QCOMPARE(MemoryRest::releases(), before + 1);
    }

    // After the release the entry's pages show as before it: Display and
    // a page step give the same text and paint the same pixels, the
    // photo's included.
    void pagesAsBeforeTheRelease_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("steps"); // a second page to step to
        QTest::newRow("plain") << "Hymn" << true;
        QTest::newRow("shrinking") << "Shrinking" << false;
        QTest::newRow("photo") << "Photo" << true;
    }
    void pagesAsBeforeTheRelease()
    {
        QFETCH(QString, title);
        QFETCH(bool, steps);

        QVERIFY(f.display(title));
        const QString first = f.page();
        const QImage firstPixels = shown();
        QString second;
        QImage secondPixels;
        if (steps) {
            f.key(Vk::Down);
            second = f.page();
            QVERIFY(second != first);
            secondPixels = shown();
            QVERIFY(secondPixels != firstPixels);
        }
        const quint64 before = MemoryRest::releases();
        f.key(Vk::Escape);
        QVERIFY(released(before));

        QVERIFY(f.display(title));
        QCOMPARE(f.page(), first);
        QCOMPARE(shown(), firstPixels);
        if (steps) {
            f.key(Vk::Down);
            QCOMPARE(f.page(), second);
            QCOMPARE(shown(), secondPixels);
        }
    }

    // A search run again after the release lists the same rows.
    void searchAsBeforeTheRelease()
    {
        search(QStringLiteral("Line"));
        const QStringList rows = listprobe::titles(f.m);
        QCOMPARE(rows, QStringList({"Hymn", "Photo", "Shrinking"}));
        const quint64 before = MemoryRest::releases();
        QVERIFY(released(before));
        search(QStringLiteral("Other verse"));
        QCOMPARE(listprobe::titles(f.m), QStringList({"Other"}));
        search(QStringLiteral("Line"));
        QCOMPARE(listprobe::titles(f.m), rows);
    }
};

QTEST_MAIN(TstMemoryRest)
#include "tst_memoryrest.moc"
