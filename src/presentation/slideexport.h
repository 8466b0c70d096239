#pragma once
// Exports a presentation's slides as pictures, once per file version:
// LibreOffice (headless, in a profile of its own made for each conversion)
// turns the file into a PDF with its hidden slides kept and, at the same
// time, into a flat presentation document; pdftoppm turns the PDF into
// JPEG pictures at the projector's size (pdfinfo tells the page's shape),
// renamed slide1.jpg, slide2.jpg, ... The flat document
// gives each slide's hidden flag and its timing, written beside the
// pictures in slides.ini. Each tool runs in a QProcess under a time-out;
// the export runs while the program goes on, and finished() tells its end.
#include "presentation/slidedeck.h"

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;

class SlideExport : public QObject
{
    Q_OBJECT
public:
    explicit SlideExport(QObject *parent = nullptr);
    ~SlideExport() override;

    // soffice and pdftoppm are both on the PATH.
    static bool toolsPresent();

    // How long one tool may run before it is stopped.
    int timeoutMs = 180000;
    // The size the pictures are made for (the projector's, in pixels): a
    // slide of the same shape is made at exactly this size, another fits
    // inside it with its own shape.
    QSize pictureSize{1920, 1080};

    // The size of the picture of a page of `page` (in any unit) that fits
    // `target` with the page's shape; `target` itself when the shapes are
    // the same to a pixel. Invalid when either is empty.
    static QSize fittedPictureSize(const QSizeF &page, const QSize &target);
    // The page size pdfinfo prints ("Page size: 793.7 x 446.46 pts");
    // invalid when there is none.
    static QSizeF pageSizeFromPdfInfo(const QByteArray &output);
    // Told what is going on ("Converting", "Reading timings", "Making
    // pictures").
    std::function<void(const QString &)> progress;

    // Starts exporting `file` into `folder` (created when missing; its
    // *.jpg files and slides.ini are deleted at once and replaced at the
    // end). finished() follows, also for a failure found at the start.
    void start(const QString &file, const QString &folder);
    bool isRunning() const { return m_running; }
    // Stops the tools; finished(false) follows.
    void cancel();
    // start() and waiting for the end, user input held back meanwhile
    // (tests and benchmarks).
    bool run(const QString &file, const QString &folder);

    QString file() const { return m_file; }
    QString folder() const { return m_folder; }
    // Why the last export failed.
    QString error() const { return m_error; }
    // The deck found by the last export that succeeded.
    const SlideDeck &deck() const { return m_deck; }

signals:
    // The folder then holds the pictures (ok) or none.
    void finished(bool ok);

private:
    QProcess *startTool(const QString &program, const QStringList &args, const QString &what,
                        std::function<void(bool)> done);
    void makePictures(const QString &pdf, const QString &pdftoppm, const QSize &size);
    void picturesMade();
    void finish(bool ok, const QString &error = QString());
    void tryFinish();

    QString m_file;
    QString m_folder;
    QString m_error;
    SlideDeck m_deck;
    SlideDeck m_timings;
    std::unique_ptr<QTemporaryDir> m_work;
    QList<QProcess *> m_tools;
    bool m_running = false;
    bool m_picturesDone = false;
    bool m_timingsDone = false;
};
