#include "presentation/slideexports.h"

#include "presentation/slideexport.h"

void SlideExports::start(const QString &path, const QString &folder, qint64 ref)
{
    if (m_running.contains(path))
        return;
    auto *e = new SlideExport(this);
    e->timeoutMs = timeoutMs;
    e->pictureSize = pictureSize;
    m_running.insert(path, e);
    connect(e, &SlideExport::finished, this, [this, e, path, ref](bool ok) {
        m_running.remove(path);
        e->deleteLater();
        emit finished(path, ref, ok, ok ? e->deck().count : 0);
    });
    e->start(path, folder);
}

void SlideExports::cancelAll()
{
    const auto running = m_running.values();
    for (SlideExport *e : running)
        e->cancel();
}

void SlideExports::cancel(const QString &path)
{
    // A stopped export tells no end: its entry is gone.
    if (SlideExport *e = m_running.take(path)) {
        e->disconnect(this);
        e->cancel();
        e->deleteLater();
    }
}
