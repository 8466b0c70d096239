#pragma once
// The picture folders and files on disk and in the database, kept in step:
// the folders of Pictures, a new folder, the removal of an empty one, the
// deletion of a picture and its move into another folder.
//
// A deletion or a move changes the file and the rows (Chorus.picturefile,
// Views.Picture) together or not at all: when the file system or the
// database refuses, both stay as they were and the error says why.
//
// The rows change first, in a transaction; before it is committed the file
// goes aside under a hidden name that tells what was under way
// (".deleting-<id>-<name>" in its own folder, ".moving-<id>-<name>" in
// the destination); after the commit the file is removed, or given its
// name in the destination. A program stopped at any point (a crash, a
// power cut) leaves either the rows as they were or the rows changed, and
// the file aside: recoverSetAside(), run at start-up before the folders
// are scanned, puts such a file where the database names it, or finishes
// the operation when nothing names it any more.
//
// Names from the operator are checked before they reach the file system:
// a folder name is a plain name (no "/" or "\", not "." or "..") short
// enough to leave room in a picture key of 40 characters for a file, with
// no apostrophe (the start-up would rename it) and no leading dot (a
// hidden folder is never listed).
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace jet {
class Database;
}

class PictureFiles
{
public:
    // The longest folder name: a key of 40 characters then still holds a
    // backslash and a file name of five ("a.jpg").
    static constexpr int kLongestFolder = 34;

    PictureFiles(std::shared_ptr<jet::Database> db, const QString &programDir);

    // The folders of Pictures (not hidden), sorted by name.
    QStringList folders() const;

    // Why `name` cannot be a picture folder; empty when it can.
    static QString folderNameProblem(const QString &name);
    // Why the picture of `key` cannot move into `folder`: its key there
    // would be longer than 40 characters. Empty when it can.
    static QString movedKeyProblem(const QString &key, const QString &folder);

    // Creates the folder; false with the reason in *error when the name is
    // refused or the file system refuses.
    bool addFolder(const QString &name, QString *error) const;
    // Whether the folder holds an ordinary (not hidden) file.
    bool hasFiles(const QString &folder) const;
    // Removes the folder; false with the reason when that fails.
    bool removeFolder(const QString &folder, QString *error) const;

    // Deletes the picture of `key`: the file, its Views row, and the
    // picture of every entry that had it (those get View 1). False with the
    // reason when the file or the database refused; nothing changed then.
    // *viewsRows tells how many Views rows went.
    bool deletePicture(const QString &key, QString *error, int *viewsRows = nullptr) const;

    // Moves the picture of `key` into `folder` under the same file name;
    // the entries, the Views row and the home page setting
    // (Defaults\HomePage) when it names the picture get the new key
    // (*newKey). False with the reason when the destination has a file of
    // that name, or the file system or the database refused; nothing
    // changed then.
    bool movePicture(const QString &key, const QString &folder, QString *newKey, QString *error,
                     int *viewsRows = nullptr) const;

    // Mends what an interrupted deletion or move left aside in the
    // collection folders: a file the database still names (Chorus or
    // Views) but that is missing from its place goes back there; a moved
    // file nothing names takes its name in the destination; a deleted one
    // nothing names is removed. A finished move also gives the home page
    // setting the picture's new key when it still names the old one. One
    // line per file (and per mended setting) says what was done.
    QStringList recoverSetAside() const;

    // The points a deletion or a move passes, for tests that stop the
    // program there: the statements have run (not committed), the file is
    // aside, the transaction is committed.
    enum class Step { StatementsRun, SetAside, Committed };
    static std::function<void(Step)> stepHook;

    // The file operations, replaceable by tests (a file system that
    // refuses). Each returns an empty text on success, else the reason.
    static std::function<QString(const QString &from, const QString &to)> renameFile;
    static std::function<QString(const QString &path)> removeFile;

private:
    QString pictures() const;
    // The key the database names for a file `name` that is missing from its
    // place, preferring one in `folder`; empty when there is none.
    QString missingNamedKey(const QString &folder, const QString &name) const;
    QString folderOnDisk(const QString &folder) const;
    // Gives Defaults\HomePage the key of a picture whose move the
    // recovery finished when it names the same file in a place where it is
    // no longer; the line saying so, or empty.
    QString mendHomePage(const QString &movedKey) const;

    std::shared_ptr<jet::Database> m_db;
    QString m_programDir;
};
