#include "pictures/picturefiles.h"

#include "pictures/picturepath.h"
#include "platform/dbtransaction.h"
#include "platform/dbworkspace.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdString());
}

QString reason(const std::error_code &ec)
{
    return QString::fromLocal8Bit(ec.message().c_str());
}

QString defaultRename(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return ec ? reason(ec) : QString();
}

QString defaultRemove(const QString &path)
{
    std::error_code ec;
    if (!std::filesystem::remove(fsPath(path), ec) && !ec)
        return QStringLiteral("No such file");
    return ec ? reason(ec) : QString();
}

} // namespace

std::function<QString(const QString &, const QString &)> PictureFiles::renameFile = defaultRename;
std::function<QString(const QString &)> PictureFiles::removeFile = defaultRemove;

PictureFiles::PictureFiles(std::shared_ptr<jet::Database> db, const QString &programDir)
    : m_db(std::move(db)), m_programDir(programDir)
{
}

QString PictureFiles::pictures() const
{
    return PicturePath::picturesFolder(m_programDir);
}

QString PictureFiles::folderOnDisk(const QString &folder) const
{
    const QString found = PicturePath::findEntry(pictures(), folder, true);
    return found.isEmpty() ? QString() : QDir(pictures()).filePath(found);
}

QStringList PictureFiles::folders() const
{
    QStringList names = QDir(pictures()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString PictureFiles::folderNameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("The folder needs a name.");
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QStringLiteral("A folder name cannot hold \\ or /, nor be . or ..");
    if (name.size() > kLongestFolder)
        return QStringLiteral("A folder name can have at most %1 characters.").arg(kLongestFolder);
    return QString();
}

bool PictureFiles::addFolder(const QString &name, QString *error) const
{
    const QString problem = folderNameProblem(name);
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::create_directory(fsPath(QDir(pictures()).filePath(name)), ec)) {
        *error = ec ? reason(ec) : QStringLiteral("A file or folder of that name exists.");
        return false;
    }
    return true;
}

bool PictureFiles::hasFiles(const QString &folder) const
{
    const QString dir = folderOnDisk(folder);
    return !dir.isEmpty() && !QDir(dir).entryList(QDir::Files).isEmpty();
}

bool PictureFiles::removeFolder(const QString &folder, QString *error) const
{
    const QString dir = PicturePath::splitKey(folder + QStringLiteral("\\x")) ? folderOnDisk(folder) : QString();
    if (dir.isEmpty()) {
        *error = QStringLiteral("There is no such folder.");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::remove(fsPath(dir), ec) || ec) {
        *error = ec ? reason(ec) : QStringLiteral("There is no such folder.");
        return false;
    }
    return true;
}

bool PictureFiles::deletePicture(const QString &key, QString *error, int *viewsRows) const
{
    const QString path = PicturePath::resolve(m_programDir, key);
    if (path.isEmpty()) {
        *error = QStringLiteral("No such file");
        return false;
    }
    // The file goes aside first under a hidden name (no scan sees it), so
    // that a database that refuses can have it back.
    const QString aside = QFileInfo(path).dir().filePath(
        QStringLiteral(".deleting-") + QUuid::createUuid().toString(QUuid::Id128));
    if (const QString failed = renameFile(path, aside); !failed.isEmpty()) {
        *error = failed;
        return false;
    }
    try {
        jet::Transaction t(*m_db);
        m_db->execute(QStringLiteral("Update Chorus set PictureFile = '', View = 1 where PictureFile = ?"), {key});
        const int rows = m_db->execute(QStringLiteral("Delete from Views where Picture = ?"), {key});
        t.commit();
        if (viewsRows)
            *viewsRows = rows;
    } catch (const jet::Error &e) {
        renameFile(aside, path);
        *error = e.description();
        return false;
    }
    // The picture is gone for the program; a file that stays aside is
    // hidden and never listed.
    removeFile(aside);
    return true;
}

bool PictureFiles::movePicture(const QString &key, const QString &folder, QString *newKey, QString *error,
                               int *viewsRows) const
{
    QString oldFolder, file;
    const QString path = PicturePath::resolve(m_programDir, key);
    const QString destination = folderOnDisk(folder);
    if (path.isEmpty() || !PicturePath::splitKey(key, &oldFolder, &file)) {
        *error = QStringLiteral("No such file");
        return false;
    }
    if (destination.isEmpty() || !PicturePath::splitKey(folder + QLatin1Char('\\') + file)) {
        *error = QStringLiteral("There is no such folder.");
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    if (!PicturePath::findEntry(destination, name, false).isEmpty()
        || !PicturePath::findEntry(destination, name, true).isEmpty()) {
        *error = QStringLiteral("The folder holds a file of that name already.");
        return false;
    }
    const QString target = folder + QLatin1Char('\\') + file;
    const QString targetPath = QDir(destination).filePath(name);
    try {
        jet::Transaction t(*m_db);
        m_db->execute(QStringLiteral("Update Chorus set PictureFile = ? where PictureFile = ?"), {target, key});
        const int rows = m_db->execute(QStringLiteral("Update Views set Picture = ? where Picture = ?"), {target, key});
        if (const QString failed = renameFile(path, targetPath); !failed.isEmpty()) {
            *error = failed;
            return false; // the transaction is undone as it ends
        }
        try {
            t.commit();
        } catch (const jet::Error &) {
            renameFile(targetPath, path);
            throw;
        }
        if (viewsRows)
            *viewsRows = rows;
    } catch (const jet::Error &e) {
        *error = e.description();
        return false;
    }
    *newKey = target;
    return true;
}
