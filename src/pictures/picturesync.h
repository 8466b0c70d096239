#pragma once
// The start-up synchronisation of the picture folders with the Views table,
// and the text regions built from it.
//
// Rows whose View lies outside 0 to 32767 (or is no whole number) are
// left out of the pass and of the regions, and counted.
//
// Every ordinary picture file in a collection folder under Pictures whose key
// fits 40 characters gets a Views row; rows whose file has gone are dropped
// (View 1 stays) and the entries that used them fall back to View 1 without a
// picture; then viewRegions().left .. viewRegions().fontColour are filled
// from the rows, in twips of the projection (screenGeometry().screenW x
// screenGeometry().screenH).
//
// Names are changed on disk where they would not make good keys: each "'"
// becomes "`", and ".jpeg" becomes ".jpg". The keys that named the old
// name (Views.Picture, Chorus.picturefile) are rewritten to the new one in
// the transaction of the change of name, so every entry and region keeps
// its picture; Result::renamed lists the changes for the operator. A change
// of name whose new name exists already (in any letter case), or that the
// file system or the database refuses, is not made, and that file (or
// folder) is left out of the scan; nothing else is affected by it.
#include <QList>
#include <QStringList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace jet {
class Database;
}

class PictureSync
{
public:
    // The constants of a new or clamped region, in per cent.
    static constexpr int DefaultHeight = 83;
    static constexpr int DefaultWidth = 90;
    static constexpr int DefaultTop = 5;
    static constexpr int DefaultLeft = 5;
    static constexpr int DefaultJustify = 2;
    static constexpr int LongestKey = 40;

    struct Result
    {
        bool ok = true;          // false: a step failed, see errorNumber and error
        int errorNumber = 0;     // the engine's error number; 94 for a Null region value
        QString error;           // the failing step's description
        bool longName = false;   // some file made a key longer than 40 characters
        QString longNameFolder;  // the last folder in which that happened
        int badViews = 0;        // Views rows left out: a View outside 0 to 32767
        QStringList renamed;     // "old -> new" for each folder or file renamed
        bool keysRewritten = false; // some stored key followed a change of name
    };

    PictureSync(std::shared_ptr<jet::Database> db, const QString &programDir);

    // Splash progress (81, 84, 86, 88, 90); called only while
    // appState().formLoading is set.
    std::function<void(int)> progress;

    // Runs the whole pass, writing the start-up stages 34 to 49 into
    // appState().startupStage. Stops at the first failure (a database error,
    // or a Null size, place or Justify in a row), leaving
    // appState().startupStage at the failing step for the load's error
    // handling.
    Result run();

private:
    // One Views row as the pass holds it; a missing value is Null.
    struct Row
    {
        int view = 0;
        std::optional<QString> picture;
        std::optional<double> height, width, top, left;
        std::optional<double> justify, font;
    };

    void setStage(float stage);
    void showProgress(int value);
    void readHighestView();
    void loadRows();
    void allocateRegions(int upperBound);
    void checkDefaultRegion();
    void syncPictureFolders();
    void scanFolder(const QString &folder);
    void addRow(const QString &key);
    void clampRow(Row &row);
    void cleanUpViews();
    void fillViewRegions();
    void updateRow(const Row &row);
    Row *findPicture(const QString &key);
    bool hasView(int view) const;
    // Renames `name` in `dir` to `newName` unless an entry of that name
    // exists (in any letter case), with the stored keys that name it: the
    // keys equal to `oldKey`, or for a folder (`oldKey` ending in a
    // backslash) the keys it starts, get `newKey` in its place. False when
    // nothing was changed.
    bool renameEntry(const QString &dir, const QString &name, const QString &newName, const QString &oldKey,
                     const QString &newKey);
    // Rewrites the stored keys as renameEntry() says; the number of rows.
    int rewriteKeys(const QString &oldKey, const QString &newKey);


    std::shared_ptr<jet::Database> m_db;
    QString m_programDir;
    QString m_pictures;
    QList<Row> m_rows; // in View order; added rows at the end
    int m_upperBound = 0;
    Result m_result;
};

// The warning shown later in the load when Views rows were left out
// because their view number lies outside 0 to 32767.
QString BadViewWarningText(int rows);
// Shows it (exclamation icon) once, when `result` says rows were left out.
void ShowBadViewWarning(const PictureSync::Result &result);

// The warning shown later in the load when a key was too long, naming the
// folder of the last such key.
QString LongNameWarningText(const QString &folder);
// Shows that warning (exclamation icon) when `result` says a key was too long.
void ShowLongNameWarning(const PictureSync::Result &result);

// The notice of the names changed on disk, one per line, or empty.
QString RenamedNoticeText(const QStringList &renamed);
// Shows it (information icon) when `result` says names were changed.
void ShowRenamedNotice(const PictureSync::Result &result);
