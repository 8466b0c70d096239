#pragma once
// The slide exports running for the main window, at most one per
// presentation file; each tells its end with the entry it was made for.
#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>

class SlideExport;

class SlideExports : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool running(const QString &path) const { return m_running.contains(path); }
    bool anyRunning() const { return !m_running.isEmpty(); }
    // Starts exporting `path` into `folder` for the entry `ref`; nothing
    // when an export of `path` runs already.
    void start(const QString &path, const QString &folder, qint64 ref);
    // Stops the export of `path` without telling its end (its entry is
    // deleted).
    void cancel(const QString &path);
    // Stops every export (shutdown).
    void cancelAll();
    // How long one tool may run (tests shorten it).
    int timeoutMs = 180000;
    // The size the pictures are made for: the projection's, in pixels.
    QSize pictureSize{1920, 1080};

signals:
    void finished(const QString &path, qint64 ref, bool ok, int slides);

private:
    QHash<QString, SlideExport *> m_running;
};
