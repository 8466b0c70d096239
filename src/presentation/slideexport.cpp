#include "presentation/slideexport.h"

#include "presentation/slidefiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

SlideExport::SlideExport(QObject *parent) : QObject(parent) {}

SlideExport::~SlideExport()
{
    // Tools still running are stopped with the export.
    for (QProcess *p : std::as_const(m_tools)) {
        p->disconnect();
        p->kill();
        p->waitForFinished(2000);
    }
}

bool SlideExport::toolsPresent()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

QProcess *SlideExport::startTool(const QString &program, const QStringList &args, const QString &what,
                                 std::function<void(bool)> done)
{
    if (progress)
        progress(what);
    auto *p = new QProcess(this);
    p->setProcessChannelMode(QProcess::MergedChannels);
    auto *timeout = new QTimer(p);
    timeout->setSingleShot(true);
    m_tools.append(p);
    // One end per tool: finished, failed to start, or stopped by the
    // time-out.
    auto ended = std::make_shared<bool>(false);
    const auto end = [this, p, ended, program, done](bool ok, const QString &why) {
        if (*ended)
            return;
        *ended = true;
        m_tools.removeOne(p);
        p->disconnect();
        p->deleteLater();
        if (!ok && m_error.isEmpty())
            m_error = why;
        done(ok);
    };
    connect(p, &QProcess::finished, this, [p, end, program](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            end(false, program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p->readAll()).trimmed());
        else
            end(true, QString());
    });
    connect(p, &QProcess::errorOccurred, this, [end, program](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            end(false, program + QStringLiteral(" cannot be started"));
    });
    connect(timeout, &QTimer::timeout, this, [p, end, program] {
        p->kill();
        end(false, program + QStringLiteral(" took too long"));
    });
    timeout->start(timeoutMs);
    p->start(program, args);
    return p;
}

void SlideExport::start(const QString &file, const QString &folder)
{
    m_file = file;
    m_folder = folder;
    m_error.clear();
    m_deck = SlideDeck();
    m_timings = SlideDeck();
    m_picturesDone = m_timingsDone = false;
    m_running = true;
    const auto failSoon = [this](const QString &why) {
        // The caller hears of it after start() returned, as of any end.
        QTimer::singleShot(0, this, [this, why] { finish(false, why); });
    };
    if (!QFileInfo::exists(file))
        return failSoon(file + QStringLiteral(" is missing"));
    QDir().mkpath(folder);
    SlideFiles::deletePictures(folder);
    QFile::remove(folder + QStringLiteral("/slides.ini"));

    m_work = std::make_unique<QTemporaryDir>();
    if (!m_work->isValid())
        return failSoon(QStringLiteral("no temporary folder"));
    // The file goes in under a plain name: LibreOffice names its output
    // after the input, and the stored name may hold commas and blanks.
    const QString suffix = QFileInfo(file).suffix().toLower();
    const QString input = m_work->filePath(QStringLiteral("deck.") + suffix);
    if (!QFile::copy(file, input))
        return failSoon(QStringLiteral("cannot read ") + file);
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (soffice.isEmpty() || pdftoppm.isEmpty())
        return failSoon(QStringLiteral("soffice or pdftoppm is missing"));
    const QString outDir = m_work->filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    QDir().mkpath(m_work->filePath(QStringLiteral("pictures")));
    // Each conversion in a profile of its own, so the two run at once.
    const auto common = [this](const QString &profile) {
        return QStringList{QStringLiteral("-env:UserInstallation=")
                               + QUrl::fromLocalFile(m_work->filePath(profile)).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck")};
    };

    const QPointer<SlideExport> self(this);
    startTool(soffice,
              common(QStringLiteral("profile-pdf"))
                  + QStringList{QStringLiteral("--convert-to"),
                                QStringLiteral("pdf:impress_pdf_Export:{\"ExportHiddenSlides\":"
                                               "{\"type\":\"boolean\",\"value\":\"true\"}}"),
                                QStringLiteral("--outdir"), outDir, input},
              QStringLiteral("Converting"), [this, outDir, pdftoppm](bool ok) {
                  if (!m_running)
                      return;
                  const QString pdf = outDir + QStringLiteral("/deck.pdf");
                  if (!ok)
                      return finish(false);
                  if (!QFileInfo::exists(pdf))
                      return finish(false, QStringLiteral("the presentation could not be converted"));
                  // The page's shape decides the pictures' size; without
                  // pdfinfo they take the projector's width.
                  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
                  if (pdfinfo.isEmpty())
                      return makePictures(pdf, pdftoppm, QSize());
                  auto info = std::make_shared<QPointer<QProcess>>();
                  *info = startTool(pdfinfo, {pdf}, QStringLiteral("Making pictures"),
                                    [this, info, pdf, pdftoppm](bool ok) {
                                        // The tool is let go only after this.
                                        const QSizeF page = ok && *info ? pageSizeFromPdfInfo((*info)->readAll())
                                                                        : QSizeF();
                                        // A failure here costs only the exact size.
                                        m_error.clear();
                                        if (m_running)
                                            makePictures(pdf, pdftoppm, fittedPictureSize(page, pictureSize));
                                    });
              });
    if (!self || !m_running)
        return;
    // The slides' hidden flags and timings; without them every slide is
    // shown and waits for the operator.
    startTool(soffice,
              common(QStringLiteral("profile-flat"))
                  + QStringList{QStringLiteral("--convert-to"), QStringLiteral("fodp"), QStringLiteral("--outdir"),
                                outDir, input},
              QStringLiteral("Reading timings"), [this, outDir](bool ok) {
                  if (!m_running)
                      return;
                  if (ok) {
                      QFile flat(outDir + QStringLiteral("/deck.fodp"));
                      if (flat.open(QIODevice::ReadOnly))
                          m_timings = SlideDeck::fromFlatDocument(flat.readAll());
                  }
                  // A failure here costs only the timings.
                  m_error.clear();
                  m_timingsDone = true;
                  tryFinish();
              });
}

void SlideExport::makePictures(const QString &pdf, const QString &pdftoppm, const QSize &size)
{
    QStringList args{QStringLiteral("-jpeg")};
    if (size.isValid())
        args << QStringLiteral("-scale-to-x") << QString::number(size.width()) << QStringLiteral("-scale-to-y")
             << QString::number(size.height());
    else
        args << QStringLiteral("-scale-to-x") << QString::number(pictureSize.width()) << QStringLiteral("-scale-to-y")
             << QStringLiteral("-1");
    args << pdf << m_work->filePath(QStringLiteral("pictures/slide"));
    startTool(pdftoppm, args, QStringLiteral("Making pictures"), [this](bool made) {
        if (!m_running)
            return;
        if (!made)
            return finish(false);
        m_picturesDone = true;
        tryFinish();
    });
}

QSize SlideExport::fittedPictureSize(const QSizeF &page, const QSize &target)
{
    if (page.isEmpty() || target.isEmpty())
        return QSize();
    const double across = target.width() / page.width();
    const double down = target.height() / page.height();
    const double scale = std::min(across, down);
    QSize fitted(int(std::lround(page.width() * scale)), int(std::lround(page.height() * scale)));
    // Within a pixel of the target's shape: the target itself.
    if (std::abs(fitted.width() - target.width()) <= 1 && std::abs(fitted.height() - target.height()) <= 1)
        return target;
    return fitted.boundedTo(target);
}

QSizeF SlideExport::pageSizeFromPdfInfo(const QByteArray &output)
{
    static const QRegularExpression line(QStringLiteral("^Page size:\\s+([0-9.]+)\\s+x\\s+([0-9.]+)\\s+pts"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(output));
    if (!m.hasMatch())
        return QSizeF();
    bool okW = false, okH = false;
    const QSizeF page(m.captured(1).toDouble(&okW), m.captured(2).toDouble(&okH));
    return okW && okH && !page.isEmpty() ? page : QSizeF();
}

void SlideExport::tryFinish()
{
    if (m_picturesDone && m_timingsDone)
        picturesMade();
}

void SlideExport::picturesMade()
{
    // pdftoppm pads the numbers to the width of the largest one.
    static const QRegularExpression numbered(QStringLiteral("^slide-0*(\\d+)\\.jpg$"));
    QDir pictures(m_work->filePath(QStringLiteral("pictures")));
    int count = 0;
    for (const QString &name : pictures.entryList({QStringLiteral("slide-*.jpg")}, QDir::Files)) {
        const QRegularExpressionMatch m = numbered.match(name);
        if (!m.hasMatch())
            continue;
        const int n = m.captured(1).toInt();
        if (!QFile::rename(pictures.filePath(name), SlideFiles::slidePicture(m_folder, n))
            && !QFile::copy(pictures.filePath(name), SlideFiles::slidePicture(m_folder, n))) {
            SlideFiles::deletePictures(m_folder);
            return finish(false, QStringLiteral("cannot write the pictures into ") + m_folder);
        }
        count = qMax(count, n);
    }
    if (count == 0)
        return finish(false, QStringLiteral("the presentation has no slides"));
    SlideDeck deck = m_timings;
    deck.count = count;
    deck.hidden.resize(count);
    deck.advanceMs.resize(count);
    deck.save(m_folder);
    m_deck = deck;
    finish(true);
}

void SlideExport::finish(bool ok, const QString &error)
{
    if (!m_running)
        return;
    m_running = false;
    if (!ok && !error.isEmpty())
        m_error = error;
    if (!ok && m_error.isEmpty())
        m_error = QStringLiteral("the export failed");
    if (ok)
        m_error.clear();
    // Tools still at work are no longer wanted.
    const QList<QProcess *> tools = m_tools;
    m_tools.clear();
    for (QProcess *p : tools) {
        p->disconnect();
        p->kill();
        p->waitForFinished(2000);
        p->deleteLater();
    }
    if (!ok)
        SlideFiles::deletePictures(m_folder);
    m_work.reset();
    emit finished(ok);
}

void SlideExport::cancel()
{
    if (m_running)
        finish(false, QStringLiteral("the export was stopped"));
}

bool SlideExport::run(const QString &file, const QString &folder)
{
    QEventLoop loop;
    bool ok = false;
    const QMetaObject::Connection c = connect(this, &SlideExport::finished, &loop, [&](bool done) {
        ok = done;
        loop.quit();
    });
    start(file, folder);
    if (m_running)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(c);
    return ok;
}
