#pragma once
// A small presentation for the presentation tests: four slides ("One" to
// "Four"), the second hidden, the third moving on by itself after 3 s.
// Written as a flat presentation document, then turned into a .pptx by
// LibreOffice; the .pptx is kept in the build tree (by the document's
// checksum) so later runs reuse it.
#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace deckfixture {

inline QByteArray flatDocument()
{
    QByteArray pages;
    const char *styles[] = {"dp1", "dp2", "dp3", "dp1"};
    const char *texts[] = {"One", "Two", "Three", "Four"};
    for (int i = 0; i < 4; ++i)
        pages += QByteArray("<draw:page draw:name=\"S") + QByteArray::number(i + 1) + "\" draw:style-name=\"" + styles[i]
               + "\" draw:master-page-name=\"Default\"><draw:frame draw:style-name=\"gr1\" svg:x=\"2cm\" svg:y=\"8cm\" "
                 "svg:width=\"24cm\" svg:height=\"5cm\"><draw:text-box><text:p>"
               + texts[i] + "</text:p></draw:text-box></draw:frame></draw:page>\n";
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
               "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
               "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
               "office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.presentation\">\n"
               "<office:styles/>\n<office:automatic-styles>\n"
               "<style:page-layout style:name=\"PM1\"><style:page-layout-properties fo:page-width=\"28cm\" "
               "fo:page-height=\"21cm\" style:print-orientation=\"landscape\"/></style:page-layout>\n"
               "<style:style style:name=\"dp1\" style:family=\"drawing-page\"><style:drawing-page-properties "
               "presentation:transition-type=\"manual\" draw:fill=\"solid\" draw:fill-color=\"#ffffff\"/></style:style>\n"
               "<style:style style:name=\"dp2\" style:family=\"drawing-page\"><style:drawing-page-properties "
               "presentation:visibility=\"hidden\" draw:fill=\"solid\" draw:fill-color=\"#ffffff\"/></style:style>\n"
               "<style:style style:name=\"dp3\" style:family=\"drawing-page\"><style:drawing-page-properties "
               "presentation:transition-type=\"automatic\" presentation:duration=\"PT00H00M03S\" draw:fill=\"solid\" "
               "draw:fill-color=\"#ffffff\"/></style:style>\n"
               "<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties draw:stroke=\"none\" "
               "draw:fill=\"none\"/><style:paragraph-properties fo:text-align=\"center\"/><style:text-properties "
               "fo:font-size=\"60pt\"/></style:style>\n"
               "</office:automatic-styles>\n<office:master-styles><style:master-page style:name=\"Default\" "
               "style:page-layout-name=\"PM1\"/></office:master-styles>\n"
               "<office:body><office:presentation>\n")
        + pages + "</office:presentation></office:body></office:document>\n";
}

inline bool toolsPresent()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The .pptx made from flatDocument(); empty when LibreOffice could not
// make it.
inline QString pptx()
{
    const QByteArray doc = flatDocument();
    const QString sum = QString::fromLatin1(QCryptographicHash::hash(doc, QCryptographicHash::Sha1).toHex().left(12));
    const QString cache = qEnvironmentVariable("CANTIVA_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/test-decks");
    const QString kept = cache + QStringLiteral("/deck-") + sum + QStringLiteral(".pptx");
    if (QFileInfo::exists(kept))
        return kept;
    QTemporaryDir work;
    QFile f(work.filePath(QStringLiteral("deck.fodp")));
    if (!f.open(QIODevice::WriteOnly) || f.write(doc) != doc.size())
        return {};
    f.close();
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
            {QStringLiteral("-env:UserInstallation=")
                 + QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pptx"),
             QStringLiteral("--outdir"), work.path(), f.fileName()});
    if (!p.waitForFinished(240000) || p.exitCode() != 0)
        return {};
    QDir().mkpath(cache);
    const QString made = work.filePath(QStringLiteral("deck.pptx"));
    // Another test may have put it there meanwhile.
    if (!QFile::copy(made, kept + QStringLiteral(".part")) && !QFileInfo::exists(kept))
        return {};
    QFile::rename(kept + QStringLiteral(".part"), kept);
    return QFileInfo::exists(kept) ? kept : QString();
}

} // namespace deckfixture

#include "presentation/slideexport.h"
#include "presentation/slidefiles.h"

#include <QVariantMap>

namespace deckfixture {

// The slide pictures and slides.ini of pptx(), exported once and kept in
// the build tree; empty when they cannot be made.
inline QString exportedSlides()
{
    const QString deck = pptx();
    if (deck.isEmpty())
        return {};
    const QString kept = deck + QStringLiteral(".slides");
    if (QFileInfo::exists(kept + QStringLiteral("/slides.ini")))
        return kept;
    const QString part = kept + QStringLiteral(".part") + QString::number(QCoreApplication::applicationPid());
    SlideExport exporter;
    if (!exporter.run(deck, part))
        return {};
    QDir(kept).removeRecursively();
    QDir().rename(part, kept);
    return QFileInfo::exists(kept + QStringLiteral("/slides.ini")) ? kept : QString();
}

// Copies the exported slides into `folder` (made when missing).
inline bool copySlides(const QString &folder)
{
    const QString from = exportedSlides();
    if (from.isEmpty())
        return false;
    QDir().mkpath(folder);
    for (const QString &f : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + QLatin1Char('/') + f, folder + QLatin1Char('/') + f))
            return false;
    return true;
}

// The deck put into the PowerPoint folder of `programFolder` as `stored`,
// with its slide pictures made; the columns of its presentation entry: the
// four slides, moved on by hand.
inline QVariantMap installDeck(const QString &programFolder, const QString &stored)
{
    const QString folder = programFolder + QStringLiteral("/PowerPoint");
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + stored;
    QFile::copy(pptx(), file);
    copySlides(SlideFiles::slideFolder(programFolder, stored));
    return {{QStringLiteral("PowerPointFile"), stored},
            {QStringLiteral("PPdate"), SlideFiles::fileDate(file)},
            {QStringLiteral("StartSlide"), 1},
            {QStringLiteral("EndSlide"), 4},
            {QStringLiteral("TimedSlides"), 0}};
}

} // namespace deckfixture
