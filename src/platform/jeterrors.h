#pragma once
// Database errors carry the engine error numbers that the program's error
// handlers test (3021 "No current record.", 3022 duplicate key, ...).
// Every SQLite or Qt SQL failure is turned into one of them by fromSqlite(),
// the one place where that mapping lives.
#include <QString>

#include <functional>
#include <stdexcept>

namespace jet {

namespace ErrorNumber {
enum : int {
    None = 0,
    DataControlDuplicate = 524,  // duplicate key reported by DataControl::updateRecord()
    Reserved = 3000,             // any engine failure without a number of its own
    InvalidArgument = 3001,
    UpdateWithoutEdit = 3020,    // Update or CancelUpdate without AddNew or Edit
    NoCurrentRecord = 3021,
    DuplicateKey = 3022,
    FileNotFound = 3024,
    DiskFull = 3026,
    ReadOnly = 3027,
    FileInUse = 3045,            // the file is held exclusively by someone else
    CorruptDatabase = 3049,
    CannotOpenFile = 3051,       // no permission to open the file
    TooFewParameters = 3061,     // unknown name in a statement, or a missing parameter value
    UnknownField = 3070,         // unknown name in a find criterion
    SyntaxError = 3075,
    TableNotFound = 3078,
    InvalidBookmark = 3159,
    FieldTooSmall = 3163,
    FieldNotUpdatable = 3164,
    RecordDeleted = 3167,
    RelatedRecordRequired = 3201,
    ItemNotFound = 3265,         // a field name the record set does not have
    RequiredField = 3314,
    NotADatabase = 3343,
    ObjectClosed = 3420,
    ConversionError = 3421,
};
}

class Error : public std::runtime_error
{
public:
    Error(int number, const QString &description);
    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// The engine's own text for an error number; %1 in the text takes arg.
QString describe(int number, const QString &arg = QString());

// An Error with the engine's own text.
Error makeError(int number, const QString &arg = QString());

// Maps an SQLite result (extended code and message) to the engine error.
// context is the file name for open failures or the statement's text.
Error fromSqlite(int extendedCode, const QString &sqliteMessage, const QString &context = QString());

// Runs fn and returns 0, or the number of the database error it raised.
// For handlers that skip a failing step and go on.
int attempt(const std::function<void()> &fn);

} // namespace jet
