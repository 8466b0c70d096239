// Opening the pictures dialog on a folder of 200 photos (1920 x 1080
// JPEGs) through the main window on the 20,000-entry database: the time to
// the first thumbnail shown and to all shown, with the thumbnails made
// afresh and kept from an earlier opening, and the longest time the window
// went without handling its events meanwhile. Prints medians.
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "pictures/frmpictures.h"
#include "pictures/thumbnails.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"

#include "benchutil.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A photo-like picture: a gradient with noise, so it does not compress
// to nothing.
void makePhoto(const QString &path, int n)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 1920, 1080);
    g.setColorAt(0, QColor::fromHsv((n * 37) % 360, 180, 220));
    g.setColorAt(1, QColor::fromHsv((n * 91) % 360, 200, 60));
    p.fillRect(image.rect(), g);
    p.end();
    QRandomGenerator rng(n);
    for (int y = 0; y < image.height(); y += 2) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] ^= rng.bounded(0x20) * 0x010101;
    }
    image.save(path, "JPG", 85);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    useBenchEnvironment(config);
    QApplication app(argc, argv);
    MsgBoxRecorder boxes;

    constexpr int kPictures = 200;
    QTemporaryDir folder;
    if (!useProgramFolder(folder, benchDatabase(argc, argv)))
        return 1;
    QDir(folder.path()).mkpath(QStringLiteral("Pictures/Many"));
    for (int i = 0; i < kPictures; ++i)
        makePhoto(folder.filePath(QStringLiteral("Pictures/Many/Photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'))), i);
    FrmChorus *w = loadMainWindow();
    if (!w)
        return 1;
    SaveSetting(QStringLiteral("Pictures"), QStringLiteral("Folder"), QStringLiteral("Many"));
    FrmPictures::showModal = [](FrmPictures *) {};

    // One opening: milliseconds to the first thumbnail, to all, and the
    // longest gap between two turns of the event loop.
    struct Run { double first = 0, all = 0, stall = 0; };
    auto open = [&] {
        Run r;
        QElapsedTimer clock;
        qint64 lastTurn = 0;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            r.stall = std::max(r.stall, (now - lastTurn) / 1e6);
            lastTurn = now;
        });
        clock.start();
        tick.start();
        controls::click(w, "cmdPicture");
        FrmPictures *d = frmPictures();
        while (d->isLoading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            if (r.first == 0 && d->Totalfiles > 0)
                r.first = clock.nsecsElapsed() / 1e6;
        }
        r.all = clock.nsecsElapsed() / 1e6;
        if (r.first == 0)
            r.first = r.all;
        tick.stop();
        if (d->Totalfiles != kPictures)
            std::fprintf(stderr, "only %d thumbnails\n", d->Totalfiles);
        unloadFrmPictures();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    };

    for (const bool kept : {false, true}) {
        std::vector<double> first, all, stall;
        for (int i = 0; i < 7; ++i) {
            if (!kept)
                Thumbnails::clearCache();
            const Run r = open();
            first.push_back(r.first);
            all.push_back(r.all);
            stall.push_back(r.stall);
        }
        std::printf("%d pictures, thumbnails %s: first shown %7.1f ms, all shown %7.1f ms, "
                    "longest event-loop gap %6.1f ms\n",
                    kPictures, kept ? "kept   " : "made   ", median(first), median(all), median(stall));
    }
    return 0;
}
