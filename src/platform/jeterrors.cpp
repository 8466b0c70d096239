#include "platform/jeterrors.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace jet {

Error::Error(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

QString describe(int number, const QString &arg)
{
    QString text;
    switch (number) {
    case ErrorNumber::DataControlDuplicate:
    case ErrorNumber::DuplicateKey:
        text = QStringLiteral("The changes you requested to the table were not successful because they would "
                              "create duplicate values in the index, primary key, or relationship. Change the "
                              "data in the field or fields that contain duplicate data, remove the index, or "
                              "redefine the index to permit duplicate entries and try again.");
        break;
    case ErrorNumber::InvalidArgument: text = QStringLiteral("Invalid argument."); break;
    case ErrorNumber::UpdateWithoutEdit: text = QStringLiteral("Update or CancelUpdate without AddNew or Edit."); break;
    case ErrorNumber::NoCurrentRecord: text = QStringLiteral("No current record."); break;
    case ErrorNumber::FileNotFound: text = QStringLiteral("Could not find file '%1'."); break;
    case ErrorNumber::DiskFull: text = QStringLiteral("Not enough space on disk."); break;
    case ErrorNumber::ReadOnly: text = QStringLiteral("Cannot update. Database or object is read-only."); break;
    case ErrorNumber::FileInUse: text = QStringLiteral("Could not use '%1'; file already in use."); break;
    case ErrorNumber::CorruptDatabase:
        text = QStringLiteral("Cannot open database '%1'. It may not be a database that your application "
                              "recognizes, or the file may be corrupt.");
        break;
    case ErrorNumber::CannotOpenFile:
        text = QStringLiteral("The database engine cannot open the file '%1'. It is already opened exclusively "
                              "by another user, or you need permission to view its data.");
        break;
    case ErrorNumber::TooFewParameters: text = QStringLiteral("Too few parameters. Expected %1."); break;
    case ErrorNumber::UnknownField:
        text = QStringLiteral("The database engine does not recognize '%1' as a valid field name or expression.");
        break;
    case ErrorNumber::SyntaxError: text = QStringLiteral("Syntax error in query expression '%1'."); break;
    case ErrorNumber::TableNotFound:
        text = QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure it "
                              "exists and that its name is spelled correctly.");
        break;
    case ErrorNumber::InvalidBookmark: text = QStringLiteral("Not a valid bookmark."); break;
    case ErrorNumber::FieldTooSmall:
        text = QStringLiteral("The field is too small to accept the amount of data you attempted to add. "
                              "Try inserting or pasting less data.");
        break;
    case ErrorNumber::FieldNotUpdatable: text = QStringLiteral("Field cannot be updated."); break;
    case ErrorNumber::RecordDeleted: text = QStringLiteral("Record is deleted."); break;
    case ErrorNumber::RelatedRecordRequired:
        text = QStringLiteral("You cannot add or change a record because a related record is required in table '%1'.");
        break;
    case ErrorNumber::ItemNotFound: text = QStringLiteral("Item not found in this collection."); break;
    case ErrorNumber::RequiredField:
        text = QStringLiteral("The field '%1' cannot contain a Null value because the Required property for "
                              "this field is set to True.  Enter a value in this field.");
        break;
    case ErrorNumber::NotADatabase: text = QStringLiteral("Unrecognized database format '%1'."); break;
    case ErrorNumber::ObjectClosed: text = QStringLiteral("Object invalid or no longer set."); break;
    case ErrorNumber::ConversionError: text = QStringLiteral("Data type conversion error."); break;
    default: text = QStringLiteral("Reserved error (%1); there is no message for this error."); break;
    }
    if (text.contains(QLatin1String("%1")))
        text = text.arg(arg.isEmpty() && number == ErrorNumber::TooFewParameters ? QStringLiteral("1") : arg);
    return text;
}

Error makeError(int number, const QString &arg)
{
    return Error(number, describe(number, arg));
}

static QString afterColon(const QString &message, const QString &prefix)
{
    // "no such column: C.Foo" -> "C.Foo"
    return message.mid(prefix.size()).trimmed();
}

Error fromSqlite(int extendedCode, const QString &sqliteMessage, const QString &context)
{
    const int primary = extendedCode & 0xff;
    const QString msg = sqliteMessage;
    switch (primary) {
    case SQLITE_CONSTRAINT:
        switch (extendedCode) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return makeError(ErrorNumber::DuplicateKey);
        case SQLITE_CONSTRAINT_NOTNULL: {
            // "NOT NULL constraint failed: Chorus.Author"
            QString field = msg.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char('.'), -1);
            return makeError(ErrorNumber::RequiredField, field);
        }
        case SQLITE_CONSTRAINT_CHECK:
            // The schema limits text lengths with CHECK constraints.
            return makeError(ErrorNumber::FieldTooSmall);
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return makeError(ErrorNumber::RelatedRecordRequired, context);
        default:
            return Error(ErrorNumber::Reserved, msg);
        }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return makeError(ErrorNumber::FileInUse, context);
    case SQLITE_NOTADB:
        return makeError(ErrorNumber::NotADatabase, context);
    case SQLITE_CORRUPT:
        return makeError(ErrorNumber::CorruptDatabase, context);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return makeError(ErrorNumber::CannotOpenFile, context);
    case SQLITE_READONLY:
        return makeError(ErrorNumber::ReadOnly);
    case SQLITE_FULL:
        return makeError(ErrorNumber::DiskFull);
    case SQLITE_TOOBIG:
        return makeError(ErrorNumber::FieldTooSmall);
    case SQLITE_MISMATCH:
        return makeError(ErrorNumber::ConversionError);
    case SQLITE_ERROR:
    default:
        break;
    }
    if (msg.startsWith(QLatin1String("no such column:")))
        return makeError(ErrorNumber::TooFewParameters, QStringLiteral("1"));
    if (msg.startsWith(QLatin1String("no such table:")))
        return makeError(ErrorNumber::TableNotFound, afterColon(msg, QStringLiteral("no such table:")));
    if (msg.contains(QLatin1String("syntax error")) || msg.startsWith(QLatin1String("incomplete input"))
        || msg.startsWith(QLatin1String("unrecognized token")))
        return makeError(ErrorNumber::SyntaxError, context);
    if (msg.startsWith(QLatin1String("file is not a database")))
        return makeError(ErrorNumber::NotADatabase, context);
    return Error(ErrorNumber::Reserved, msg);
}

int attempt(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const Error &e) {
        return e.number();
    }
    return 0;
}

} // namespace jet
