#pragma once
// Thumbnails of background pictures: each picture reduced once to a
// 200 x 150 bitmap, off the user-interface thread, and kept by path and
// file time so that a folder opened again costs no reading.
//
//   ThumbnailLoader loader;
//   connect(&loader, &ThumbnailLoader::ready, ...);   // index, thumbnail
//   connect(&loader, &ThumbnailLoader::finished, ...);
//   loader.start(paths);                              // returns at once
#include <QColor>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

struct Thumbnail
{
    QImage image;        // 200 x 150; null when the picture cannot be read
    QSize pictureSize;   // the picture's own size in pixels; invalid when unknown
};

namespace Thumbnails {

// Whether a path ends in a picture extension the dialog shows: its last
// four characters, in capitals, are ".BMP", ".WMF", ".GIF" or ".JPG".
bool hasPictureExtension(const QString &path);

// The thumbnail of the picture at `path`: the whole picture stretched to
// 200 x 150 and drawn one pixel in from the left over `background`. Kept
// while the file keeps its time and size. Safe on any thread.
Thumbnail make(const QString &path, const QColor &background = Qt::white);

// Forgets every kept thumbnail.
void clearCache();

} // namespace Thumbnails

class ThumbnailLoader : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailLoader(QObject *parent = nullptr);
    ~ThumbnailLoader() override;

    // Starts making the thumbnails of `paths` on worker threads; ready()
    // comes for each as it is made (in any order), then finished(). A
    // running load is cancelled first.
    void start(const QStringList &paths, const QColor &background = Qt::white);
    // Stops the load: no ready() or finished() comes after this.
    void cancel();
    bool isRunning() const;

signals:
    void ready(int index, const Thumbnail &thumbnail);
    void finished();

private:
    QFutureWatcher<Thumbnail> *m_watcher = nullptr;
};
