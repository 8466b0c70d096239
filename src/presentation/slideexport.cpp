#include "presentation/slideexport.h"

#include "presentation/slidefiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

bool SlideExport::toolsPresent()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

bool SlideExport::runTool(const QString &program, const QStringList &args, const QString &what)
{
    if (progress)
        progress(what);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        p.kill();
        loop.quit();
    });
    p.start(program, args);
    timeout.start(timeoutMs);
    if (p.state() != QProcess::NotRunning || p.error() != QProcess::FailedToStart)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    if (p.error() == QProcess::FailedToStart) {
        m_error = program + QStringLiteral(" cannot be started");
        return false;
    }
    if (timedOut) {
        m_error = program + QStringLiteral(" took too long");
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

bool SlideExport::run(const QString &file, const QString &folder)
{
    m_error.clear();
    m_deck = SlideDeck();
    if (!QFileInfo::exists(file)) {
        m_error = file + QStringLiteral(" is missing");
        return false;
    }
    QDir().mkpath(folder);
    SlideFiles::deletePictures(folder);
    QFile::remove(folder + QStringLiteral("/slides.ini"));

    QTemporaryDir work;
    if (!work.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // The file goes in under a plain name: LibreOffice names its output
    // after the input, and the stored name may hold commas and blanks.
    const QString suffix = QFileInfo(file).suffix().toLower();
    const QString input = work.filePath(QStringLiteral("deck.") + suffix);
    if (!QFile::copy(file, input)) {
        m_error = QStringLiteral("cannot read ") + file;
        return false;
    }
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QStringList common = {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                QStringLiteral("--norestore"), QStringLiteral("--nolockcheck")};
    const QString outDir = work.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);

    if (!runTool(soffice,
                 common
                     + QStringList{QStringLiteral("--convert-to"),
                                   QStringLiteral("pdf:impress_pdf_Export:{\"ExportHiddenSlides\":"
                                                  "{\"type\":\"boolean\",\"value\":\"true\"}}"),
                                   QStringLiteral("--outdir"), outDir, input},
                 QStringLiteral("Converting")))
        return false;
    const QString pdf = outDir + QStringLiteral("/deck.pdf");
    if (!QFileInfo::exists(pdf)) {
        m_error = QStringLiteral("the presentation could not be converted");
        return false;
    }
    // The slides' hidden flags and timings; without them every slide is
    // shown and waits for the operator.
    SlideDeck deck;
    if (runTool(soffice,
                common + QStringList{QStringLiteral("--convert-to"), QStringLiteral("fodp"), QStringLiteral("--outdir"),
                                     outDir, input},
                QStringLiteral("Reading timings"))) {
        QFile flat(outDir + QStringLiteral("/deck.fodp"));
        if (flat.open(QIODevice::ReadOnly))
            deck = SlideDeck::fromFlatDocument(flat.readAll());
    }

    const QString root = work.filePath(QStringLiteral("pictures/slide"));
    QDir().mkpath(work.filePath(QStringLiteral("pictures")));
    if (!runTool(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                 {QStringLiteral("-jpeg"), QStringLiteral("-scale-to-x"), QString::number(pictureWidth),
                  QStringLiteral("-scale-to-y"), QStringLiteral("-1"), pdf, root},
                 QStringLiteral("Making pictures")))
        return false;

    // pdftoppm pads the numbers to the width of the largest one.
    static const QRegularExpression numbered(QStringLiteral("^slide-0*(\\d+)\\.jpg$"));
    QDir pictures(work.filePath(QStringLiteral("pictures")));
    int count = 0;
    for (const QString &name : pictures.entryList({QStringLiteral("slide-*.jpg")}, QDir::Files)) {
        const QRegularExpressionMatch m = numbered.match(name);
        if (!m.hasMatch())
            continue;
        const int n = m.captured(1).toInt();
        if (!QFile::rename(pictures.filePath(name), SlideFiles::slidePicture(folder, n))
            && !QFile::copy(pictures.filePath(name), SlideFiles::slidePicture(folder, n))) {
            SlideFiles::deletePictures(folder);
            m_error = QStringLiteral("cannot write the pictures into ") + folder;
            return false;
        }
        count = qMax(count, n);
    }
    if (count == 0) {
        m_error = QStringLiteral("the presentation has no slides");
        return false;
    }
    deck.count = count;
    deck.hidden.resize(count);
    deck.advanceMs.resize(count);
    deck.save(folder);
    m_deck = deck;
    return true;
}
