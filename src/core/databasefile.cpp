#include "core/databasefile.h"

#include "library/entrycolumns.h"
#include "platform/dbworkspace.h"
#include "platform/jeterrors.h"
#include "platform/recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DatabaseFile {

bool hasEntryDatabaseName(const QString &name)
{
    return name.endsWith(QLatin1String(".sdb"), Qt::CaseSensitive);
}

bool onFloppyDrive(const QString &name)
{
    return name.startsWith(QLatin1String("A:")) || name.startsWith(QLatin1String("B:"));
}

QString folderOf(const QString &name)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const int back = name.lastIndexOf(QLatin1Char('\\'));
    const int at = qMax(slash, back);
    return at < 0 ? QString() : name.left(at);
}

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString entryDatabaseProblem(const QString &name)
{
    jet::Workspace probe;
    try {
        auto db = probe.openDatabase(name, false, true);
        jet::Recordset rs = db->openRecordset(QStringLiteral("Select * from Chorus where 0"), {},
                                              jet::Database::Snapshot);
        for (const QString &column : EntryColumns::required()) {
            if (rs.fieldIndex(column) < 0)
                return QStringLiteral("Wrong database version!");
        }
    } catch (const jet::Error &e) {
        if (e.number() == jet::ErrorNumber::NotADatabase || e.number() == jet::ErrorNumber::TableNotFound
            || e.number() == jet::ErrorNumber::UnknownField)
            return QStringLiteral("Not a valid Cantiva database.");
        return e.description();
    }
    return QString();
}

CopyResult copy(const QString &source, const QString &destination)
{
    CopyResult result;
    auto fail = [&](const QFileDevice &f) {
        result.ok = false;
        if (f.error() == QFileDevice::ResourceError) {
            result.errorNumber = 61;
            result.description = QStringLiteral("Disk full");
        } else {
            result.description = f.errorString();
        }
        return result;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in);
    QSaveFile out(destination);
    // Never written straight into the destination, whatever the folder.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out);
    QByteArray chunk;
    for (;;) {
        chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            break;
        if (out.write(chunk) != chunk.size()) {
            CopyResult r = fail(out);
            out.cancelWriting();
            return r;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return fail(in);
    }
    if (!out.commit())
        return fail(out);
    result.ok = true;
    return result;
}

} // namespace DatabaseFile
