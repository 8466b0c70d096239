#include "pictures/picturefiles.h"

#include "pictures/picturepath.h"
#include "pictures/picturesync.h"
#include "platform/dbtransaction.h"
#include "platform/dbworkspace.h"
#include "platform/jeterrors.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cctype>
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

// The hidden names of a file set aside: the prefix, 32 hexadecimal digits
// (so that no two are alike), a dash and the file's own name.
const QString kDeleting = QStringLiteral(".deleting-");
const QString kMoving = QStringLiteral(".moving-");
constexpr int kIdLength = 32;

QString asideName(const QString &prefix, const QString &name)
{
    return prefix + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('-') + name;
}

// The file's own name in an aside name of `prefix`; empty when it is none.
QString ownName(const QString &prefix, const QString &aside)
{
    if (!aside.startsWith(prefix))
        return QString();
    const QString rest = aside.mid(prefix.size());
    if (rest.size() <= kIdLength + 1 || rest.at(kIdLength) != QLatin1Char('-'))
        return QString();
    for (int i = 0; i < kIdLength; ++i) {
        if (!isxdigit(static_cast<unsigned char>(rest.at(i).toLatin1())))
            return QString();
    }
    return rest.mid(kIdLength + 1);
}

// The home page picture's setting (Defaults\HomePage).
const QString kHomePageSection = QStringLiteral("Defaults");
const QString kHomePageKey = QStringLiteral("HomePage");

void reach(PictureFiles::Step step)
{
    if (PictureFiles::stepHook)
        PictureFiles::stepHook(step);
}

} // namespace

std::function<QString(const QString &, const QString &)> PictureFiles::renameFile = defaultRename;
std::function<QString(const QString &)> PictureFiles::removeFile = defaultRemove;
std::function<void(PictureFiles::Step)> PictureFiles::stepHook;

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
    // What the start-up would rename, or never find.
    if (name.contains(QLatin1Char('\'')))
        return QStringLiteral("A picture folder name cannot hold an apostrophe (').");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("A picture folder name cannot start with a dot.");
    return QString();
}

QString PictureFiles::movedKeyProblem(const QString &key, const QString &folder)
{
    constexpr int kLongestKey = PictureSync::LongestKey;
    const QString file = key.section(QLatin1Char('\\'), 1);
    const qsizetype length = folder.size() + 1 + file.size();
    if (length <= kLongestKey)
        return QString();
    return QStringLiteral("A picture's folder and file name together can have at most %1 characters;\r\n"
                          "'%2\\%3' would have %4.")
        .arg(kLongestKey)
        .arg(folder, file)
        .arg(length);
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
    // The rows first; the file goes aside under a hidden name (no scan sees
    // it) before the commit, and is removed after it.
    const QString aside = QFileInfo(path).dir().filePath(asideName(kDeleting, QFileInfo(path).fileName()));
    try {
        jet::Transaction t(*m_db);
        m_db->execute(QStringLiteral("Update Chorus set PictureFile = '', View = 1 where PictureFile = ?"), {key});
        const int rows = m_db->execute(QStringLiteral("Delete from Views where Picture = ?"), {key});
        reach(Step::StatementsRun);
        if (const QString failed = renameFile(path, aside); !failed.isEmpty()) {
            *error = failed;
            return false; // the transaction is undone as it ends
        }
        reach(Step::SetAside);
        try {
            t.commit();
        } catch (const jet::Error &) {
            renameFile(aside, path);
            throw;
        }
        if (viewsRows)
            *viewsRows = rows;
    } catch (const jet::Error &e) {
        *error = e.description();
        return false;
    }
    reach(Step::Committed);
    // The picture is gone for the program; a file that stays aside is
    // removed at the next start.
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
    // The file waits in the destination under a hidden name until the rows
    // are committed, then takes its own name.
    const QString staged = QDir(destination).filePath(asideName(kMoving, name));
    try {
        jet::Transaction t(*m_db);
        m_db->execute(QStringLiteral("Update Chorus set PictureFile = ? where PictureFile = ?"), {target, key});
        const int rows = m_db->execute(QStringLiteral("Update Views set Picture = ? where Picture = ?"), {target, key});
        reach(Step::StatementsRun);
        if (const QString failed = renameFile(path, staged); !failed.isEmpty()) {
            *error = failed;
            return false; // the transaction is undone as it ends
        }
        reach(Step::SetAside);
        try {
            t.commit();
        } catch (const jet::Error &) {
            renameFile(staged, path);
            throw;
        }
        if (viewsRows)
            *viewsRows = rows;
    } catch (const jet::Error &e) {
        *error = e.description();
        return false;
    }
    reach(Step::Committed);
    // The home page follows its picture before the file takes its name: a
    // program stopped before that leaves the file aside, and the start-up's
    // recovery then mends the setting as it finishes the move.
    if (GetSetting(kHomePageSection, kHomePageKey).compare(key, Qt::CaseInsensitive) == 0)
        SaveSetting(kHomePageSection, kHomePageKey, target);
    // The rows name the new place; a file that cannot take its name now
    // takes it at the next start.
    renameFile(staged, targetPath);
    *newKey = target;
    return true;
}

QString PictureFiles::missingNamedKey(const QString &folder, const QString &name) const
{
    QString other;
    jet::Statement st(m_db->checkedHandle(),
                      QStringLiteral("Select picturefile from Chorus union Select Picture from Views"), {});
    while (st.step()) {
        const QString key = st.value(0).toString();
        QString keyFolder, keyFile;
        if (!PicturePath::splitKey(key, &keyFolder, &keyFile) || keyFile.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Its file is in place, or its folder is gone: nothing to put back.
        if (!PicturePath::resolve(m_programDir, key).isEmpty() || folderOnDisk(keyFolder).isEmpty())
            continue;
        if (keyFolder.compare(folder, Qt::CaseInsensitive) == 0)
            return key;
        if (other.isEmpty())
            other = key;
    }
    return other;
}

QString PictureFiles::mendHomePage(const QString &movedKey) const
{
    // The setting still names the picture's old place: a key of the same
    // file name whose file is gone.
    const QString home = GetSetting(kHomePageSection, kHomePageKey);
    QString homeFile, movedFile;
    if (home.isEmpty() || home.compare(movedKey, Qt::CaseInsensitive) == 0
        || !PicturePath::splitKey(home, nullptr, &homeFile) || !PicturePath::splitKey(movedKey, nullptr, &movedFile)
        || homeFile.compare(movedFile, Qt::CaseInsensitive) != 0
        || !PicturePath::resolve(m_programDir, home).isEmpty())
        return QString();
    SaveSetting(kHomePageSection, kHomePageKey, movedKey);
    return QStringLiteral("The home page picture is now %1 (it was %2)").arg(movedKey, home);
}

QStringList PictureFiles::recoverSetAside() const
{
    QStringList lines;
    for (const QString &folder : folders()) {
        const QDir dir(QDir(pictures()).filePath(folder));
        for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            const QString deleted = ownName(kDeleting, entry);
            const QString moved = ownName(kMoving, entry);
            const QString name = deleted.isEmpty() ? moved : deleted;
            if (name.isEmpty())
                continue;
            const QString what = deleted.isEmpty() ? QStringLiteral("Move Picture") : QStringLiteral("Delete Picture");
            const QString aside = dir.filePath(entry);
            QString key;
            try {
                key = missingNamedKey(folder, name);
            } catch (const jet::Error &e) {
                lines << QStringLiteral("Left %1 aside (the database could not be read: %2)")
                             .arg(QDir::toNativeSeparators(aside), e.description());
                continue;
            }
            if (!key.isEmpty()) {
                QString keyFolder;
                PicturePath::splitKey(key, &keyFolder);
                const QString failed = renameFile(aside, QDir(folderOnDisk(keyFolder)).filePath(name));
                const bool finished = !moved.isEmpty() && keyFolder.compare(folder, Qt::CaseInsensitive) == 0;
                lines << (failed.isEmpty()
                              ? (finished ? QStringLiteral("Finished moving the picture %1, left by a Move Picture "
                                                           "that did not finish")
                                                .arg(key)
                                          : QStringLiteral("Put back the picture %1, set aside by a %2 that did "
                                                           "not finish")
                                                .arg(key, what))
                              : QStringLiteral("Could not put back the picture %1 from %2: %3")
                                    .arg(key, QDir::toNativeSeparators(aside), failed));
                if (finished && failed.isEmpty())
                    if (const QString mended = mendHomePage(key); !mended.isEmpty())
                        lines << mended;
                continue;
            }
            const QString own = folder + QLatin1Char('\\') + name;
            if (!moved.isEmpty()) {
                // Nothing names it: the move had come this far; it ends in
                // this folder, unless the name is taken there.
                const bool taken = !PicturePath::findEntry(dir.path(), name, false).isEmpty()
                                || !PicturePath::findEntry(dir.path(), name, true).isEmpty();
                const QString failed = taken ? QStringLiteral("a file of that name is there") : renameFile(aside, dir.filePath(name));
                lines << (failed.isEmpty()
                              ? QStringLiteral("Finished moving the picture %1, left by a Move Picture that did not finish")
                                    .arg(own)
                              : QStringLiteral("Left %1 aside: %2").arg(QDir::toNativeSeparators(aside), failed));
                if (failed.isEmpty())
                    if (const QString mended = mendHomePage(own); !mended.isEmpty())
                        lines << mended;
                continue;
            }
            const QString failed = removeFile(aside);
            lines << (failed.isEmpty()
                          ? QStringLiteral("Removed the picture %1, deleted by a Delete Picture that did not finish")
                                .arg(own)
                          : QStringLiteral("Could not remove %1: %2").arg(QDir::toNativeSeparators(aside), failed));
        }
    }
    return lines;
}
