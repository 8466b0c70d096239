// The small monitor's copy of a photo entry's picture on a projector of a
// screen's size (the photo kept at three bytes a pixel, which the small
// monitor's box would copy whole at four to stretch it): once the list
// rests on the entry, its picture is read on a worker thread at the
// projection's size and at the box's, so that Display reads no file and
// shows the very pictures read ahead, the box's the same as one read at its
// size there and then - on the first Display, over another entry shown, and
// for a picture kept from a Display without the small monitor.
#include "common/mainwindowfixture.h"
#include "live/displaypanel.h"

#include "core/screengeometry.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "projection/displaypreview.h"
#include "projection/projectionpicture.h"
#include "settings/projectionsize.h"
#include "settings/settingsstate.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>

class TstSmallMonitorPicture : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    DisplayPreview *preview() const { return f.m->displayPanel()->preview(); }

    // A phone's photo (a yellow block on blue) written as `file` in the
    // program folder's Favourites pictures.
    bool writePhoto(const QString &file)
    {
        const QString pictures = f.folder.filePath(QStringLiteral("Pictures/Favourites"));
        QDir().mkpath(pictures);
        QImage photo(1600, 1200, QImage::Format_RGB32);
        QPainter p(&photo);
        p.fillRect(photo.rect(), QColor(30, 90, 160));
        p.fillRect(QRect(400, 300, 800, 600), QColor(220, 200, 40));
        p.end();
        return photo.save(pictures + QLatin1Char('/') + file, "jpeg");
    }

    static QSize projectionSize()
    {
        return QSize(Twips::toPixelsXRounded(screenGeometry().screenW), Twips::toPixelsYRounded(screenGeometry().screenH));
    }

    // The list rested on its row: the page and the windows made ready, and
    // every picture read ahead kept.
    bool rested()
    {
        return QTest::qWaitFor([this] { return !preview()->pending(); }, 10000)
               && QTest::qWaitFor([] { return !ProjectionPicture::readingAhead(); }, 10000);
    }

private slots:
    void initTestCase()
    {
        // The photos, found by the start-up.
        for (const char *file : {"Sunrise.jpg", "Harbour.jpg", "Meadow.jpg"})
            QVERIFY(writePhoto(QString::fromLatin1(file)));
        QVERIFY(f.bringUp());
        QVERIFY(preview());
    }

    void init()
    {
        f.beginTest();
        // The projection the program sets from the projector's screen.
        ProjectionSize::applyPixels(ProjectionSize::projectionPixels(screenGeometry().dualScreen, screenGeometry().displayRes800));
        QVERIFY(qint64(projectionSize().width()) * projectionSize().height() >= 1920 * 1080);
        settingsState().showMonitor = true;
    }

    void cleanup()
    {
        settingsState().showMonitor = false;
        QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|'))));
    }

    void cleanupTestCase() { f.tearDown(); }

    // (The first row is the run's first Display.)
    void boxPictureReadBeforeDisplay_data()
    {
        QTest::addColumn<QString>("before"); // on the projection before: none, another entry, or itself
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("file");
        QTest::newRow("first Display") << "" << "Sunrise" << "Sunrise.jpg";
        QTest::newRow("over another entry shown") << "Hymn" << "Harbour" << "Harbour.jpg";
        QTest::newRow("kept from a Display without the small monitor") << "itself" << "Meadow" << "Meadow.jpg";
    }
    void boxPictureReadBeforeDisplay()
    {
        QFETCH(QString, before);
        QFETCH(QString, title);
        QFETCH(QString, file);
        const QString path = ProjectionPicture::pathFor(ProgramFolder(), QStringLiteral("Favourites\\") + file);
        const QSize size = projectionSize();
        const QSize box = smallScreenPictureSize();

        if (before == QLatin1String("itself")) {
            settingsState().showMonitor = false;
            QVERIFY(f.makePictured(title, file));
            QVERIFY(rested());
            f.m->displayPanel()->cmdDisplay_Click();
            QVERIFY(screen2Loaded() && !frmSmallScreenLoaded());
            f.key(Vk::Escape);
            QVERIFY(!screen2Loaded());
            QVERIFY(ProjectionPicture::kept(path, size));
            QVERIFY(!ProjectionPicture::kept(path, box));
            // The small monitor put in use; the list moved off the entry
            // and back.
            settingsState().showMonitor = true;
            QVERIFY(f.moveTo(QStringLiteral("Hymn")));
            QVERIFY(f.moveTo(title));
        } else {
            QVERIFY(f.makePictured(title, file));
            if (!before.isEmpty()) {
                // Shown before the list has rested on the new entry.
                QVERIFY(f.display(before));
                QVERIFY(!ProjectionPicture::kept(path, size) && !ProjectionPicture::readingAhead());
                QVERIFY(f.moveTo(title));
            }
        }
        QVERIFY(rested());

        // Both read ahead and kept: Display reads no file.
        QVERIFY(ProjectionPicture::kept(path, size));
        QVERIFY(ProjectionPicture::kept(path, box));
        const QPixmap aheadShown = ProjectionPicture::load(path, size);
        const QPixmap aheadBox = ProjectionPicture::load(path, box);
        QCOMPARE(aheadShown.depth(), 24);

        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(screen2Loaded() && screen2()->isVisible());
        QCOMPARE(f.page(), title + QStringLiteral(" words"));
        QVERIFY(frmSmallScreenLoaded());
        const QPixmap shown = screen2()->Image1->pixmap();
        const QPixmap small = frmSmallScreen()->Image1->pixmap();
        QCOMPARE(shown.cacheKey(), aheadShown.cacheKey());
        QCOMPARE(small.cacheKey(), aheadBox.cacheKey());
        QCOMPARE(small.size(), frmSmallScreen()->Image1->size());

        // The small monitor shows what a read at its box's size gives.
        ProjectionPicture::clearCache();
        QCOMPARE(small.toImage(), ProjectionPicture::load(path, box).toImage());
        QVERIFY(!ProjectionPicture::readingAhead());
    }
};

QTEST_MAIN(TstSmallMonitorPicture)
#include "tst_smallmonitorpicture.moc"
