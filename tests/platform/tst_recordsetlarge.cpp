// Record sets over fields of megabytes (a database made elsewhere): every
// value comes whole when asked for, a shown value comes cut and says so,
// and saving a row writes what was edited whole and leaves the rest as
// stored.
#include "common/fixtures.h"
#include "library/entrylist.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace jet;

namespace {

const char *const kLargeColumns[] = {"Title", "Author", "Copyright", "Verse1", "Verse2", "Verse3", "Chorus", "Comments",
                                     "Music", "Bridge"};

} // namespace

class TstRecordsetLarge : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempDatabase> fx;
    std::shared_ptr<Database> db;
    qint64 largeRef = 0;

    QVariant stored(const char *column, qint64 ref) const
    {
        return db->scalar(QStringLiteral("Select \"%1\" from Chorus where Ref=?").arg(QLatin1String(column)), {ref});
    }

    // The entry list, on the large entry (first by title, among others).
    Recordset openList() const
    {
        Recordset rs = Recordset::open(db, EntryList::recordSource(EntryList::Mode::All), {}, false);
        rs.findFirst("C.Ref=?", {largeRef});
        return rs;
    }

    // Each large column as stored, compared with what the set answers.
    void compareWhole(const Recordset &rs, bool byPosition)
    {
        for (const char *column : kLargeColumns) {
            const int index = rs.fieldIndex(column);
            const QVariant answer = byPosition ? rs.valueAt(rs.absolutePosition(), index) : rs.value(index);
            const QVariant expected = stored(column, largeRef);
            QCOMPARE(answer.isNull(), expected.isNull());
            QCOMPARE(answer.toString().isNull(), expected.toString().isNull());
            QVERIFY2(answer.toString() == expected.toString(), column);
        }
    }

private slots:
    void init()
    {
        fx = std::make_unique<fixtures::TempDatabase>();
        QVERIFY(fx->isValid());
        QVERIFY(fixtures::exec(fx->path(), QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO Chorus (Title, TitleX, Author, Verse1) "
            "SELECT 'Song ' || i, 'Song ' || i, 'Author', 'Verse of song ' || i FROM n")));
        largeRef = fx->addEntry(QStringLiteral("Large"), QStringLiteral("Author"));
        db = Workspace::defaultWorkspace().openDatabase(fx->path(), true, false);
        // A title of half a megabyte, a verse of one line of a megabyte, one
        // of 200,000 line breaks, texts of characters outside the
        // basic plane on both sides of where a kept text ends, a Null verse,
        // an empty text.
        const QString astral = QString::fromUcs4(U"\U0001D11E");
        db->execute("PRAGMA ignore_check_constraints=1");
        db->execute("Update Chorus set Title=?, Author=?, Copyright=?, Verse1=?, Verse2=?, Verse3=NULL, Chorus=?, "
                    "Comments=?, Music='', Bridge=NULL where Ref=?",
                    {QString(512 * 1024, 'A'), QString(32768, 'a'), QString(32769, 'c'), QString(1024 * 1024, 'v'),
                     QStringLiteral("x\r\n").repeated(200000), astral.repeated(32768),
                     QString(32767, 'o') + astral + astral + QStringLiteral("end"), largeRef});
        db->execute("PRAGMA ignore_check_constraints=0");
    }
    void cleanup()
    {
        db.reset();
        Workspace::defaultWorkspace().close();
        fx.reset();
    }

    // Whole values, by position as a list reads them and as the current
    // row, on first asking, after the list has drawn, during an edit, and
    // after a write and its rollback.
    void valuesComeWhole_data()
    {
        QTest::addColumn<bool>("byPosition");
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("rolledBack");
        QTest::newRow("current row") << false << false << false << false;
        QTest::newRow("by position") << true << false << false << false;
        QTest::newRow("current row, after shown") << false << true << false << false;
        QTest::newRow("by position, after shown") << true << true << false << false;
        QTest::newRow("while editing") << false << true << true << false;
        QTest::newRow("after a rollback") << false << true << false << true;
    }
    void valuesComeWhole()
    {
        QFETCH(bool, byPosition);
        QFETCH(bool, shownFirst);
        QFETCH(bool, editing);
        QFETCH(bool, rolledBack);
        Recordset rs = openList();
        QVERIFY(rs.hasCurrent());
        QCOMPARE(rs.value("Ref").toLongLong(), largeRef);
        if (shownFirst) {
            for (const char *column : kLargeColumns) {
                rs.value(rs.fieldIndex(column), 100, nullptr);
                rs.valueAt(rs.absolutePosition(), rs.fieldIndex(column), 100);
            }
        }
        if (rolledBack) {
            db->execute("Begin");
            db->execute("PRAGMA ignore_check_constraints=1");
            db->execute("Update Chorus set Verse1='short', Title='short' where Ref=?", {largeRef});
            QCOMPARE(rs.value("Verse1").toString(), QStringLiteral("short"));
            db->execute("Rollback");
            db->execute("PRAGMA ignore_check_constraints=0");
        }
        if (editing)
            rs.edit();
        compareWhole(rs, byPosition);
    }

    // A shown value is the start of the stored one, cut to what was asked
    // for, and says when it is cut; other values come as they are.
    void shownValuesAreCut_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("maxChars");
        QTest::addRow("half a megabyte, to a cell") << "Title" << 512;
        QTest::addRow("half a megabyte, to a box") << "Title" << 32767;
        QTest::addRow("more than is kept") << "Verse1" << 100000;
        QTest::addRow("line breaks") << "Verse2" << 32767;
        QTest::addRow("exactly the most") << "Author" << 32768;
        QTest::addRow("one more than the most") << "Copyright" << 32768;
        QTest::addRow("outside the basic plane") << "Verse3" << 100;
        QTest::addRow("outside the basic plane, long") << "Chorus" << 32768;
        QTest::addRow("outside the basic plane, at the end") << "Comments" << 32768;
        QTest::addRow("an empty text") << "Music" << 10;
        QTest::addRow("a number") << "FontSize" << 1;
    }
    void shownValuesAreCut()
    {
        QFETCH(QString, column);
        QFETCH(int, maxChars);
        db->execute("PRAGMA ignore_check_constraints=1");
        db->execute("Update Chorus set Verse3=Chorus where Ref=?", {largeRef});
        db->execute("PRAGMA ignore_check_constraints=0");
        Recordset rs = openList();
        const int index = rs.fieldIndex(column);
        const QVariant whole = stored(column.toLatin1().constData(), largeRef);
        const bool isText = whole.typeId() == QMetaType::QString;
        const QString expected = isText ? whole.toString().left(maxChars) : QString();
        const bool expectCut = isText && whole.toString().size() > maxChars;
        bool cut = !expectCut;
        const QVariant shown = rs.value(index, maxChars, &cut);
        QCOMPARE(cut, expectCut);
        bool cutAt = !expectCut;
        const QVariant shownAt = rs.valueAt(rs.absolutePosition(), index, maxChars, &cutAt);
        QCOMPARE(cutAt, expectCut);
        if (isText) {
            QCOMPARE(shown.toString(), expected);
            QCOMPARE(shownAt.toString(), expected);
        } else {
            QCOMPARE(shown, whole);
            QCOMPARE(shownAt, whole);
        }
        // Asked for whole afterwards, it is whole.
        QCOMPARE(rs.value(index).toString(), whole.toString());
    }

    // A database whose texts are stored as UTF-16 (made elsewhere) gives
    // the same values, whole and cut.
    void textsStoredAsUtf16_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("little-endian") << "UTF-16le";
        QTest::newRow("big-endian") << "UTF-16be";
    }
    void textsStoredAsUtf16()
    {
        QFETCH(QString, encoding);
        // The same tables and rows in a database of that encoding.
        QTemporaryDir dir;
        const QString path = dir.filePath("utf16.sdb");
        db.reset();
        Workspace::defaultWorkspace().close();
        sqlite3 *from = nullptr, *to = nullptr;
        QCOMPARE(sqlite3_open(fx->path().toUtf8().constData(), &from), SQLITE_OK);
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &to), SQLITE_OK);
        auto run = [](sqlite3 *h, const QString &sql) {
            return sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        bool ok = run(to, QStringLiteral("PRAGMA encoding='%1'").arg(encoding)) && run(to, "PRAGMA ignore_check_constraints=1")
            && run(to, "BEGIN");
        sqlite3_stmt *schema = nullptr;
        sqlite3_prepare_v2(from,
                           "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY type='table' DESC",
                           -1, &schema, nullptr);
        while (ok && sqlite3_step(schema) == SQLITE_ROW) {
            // The tables of a text index come with it.
            run(to, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(schema, 0))));
        }
        for (const QString &table : {QStringLiteral("Chorus"), QStringLiteral("Plan")}) {
            sqlite3_stmt *read = nullptr, *write = nullptr;
            sqlite3_prepare_v2(from, QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8().constData(), -1, &read,
                               nullptr);
            const int n = sqlite3_column_count(read);
            QStringList marks;
            for (int i = 0; i < n; ++i)
                marks << QStringLiteral("?");
            sqlite3_prepare_v2(to,
                               QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table, marks.join(',')).toUtf8().constData(),
                               -1, &write, nullptr);
            while (ok && sqlite3_step(read) == SQLITE_ROW) {
                for (int i = 0; i < n; ++i)
                    sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
                ok = sqlite3_step(write) == SQLITE_DONE && sqlite3_reset(write) == SQLITE_OK;
            }
            sqlite3_finalize(read);
            sqlite3_finalize(write);
        }
        sqlite3_finalize(schema);
        ok = ok && run(to, "COMMIT");
        const QByteArray why = sqlite3_errmsg(to);
        sqlite3_close(from);
        sqlite3_close(to);
        QVERIFY2(ok, why.constData());
        Workspace::defaultWorkspace().close();
        db = Workspace::defaultWorkspace().openDatabase(path, true, false);
        Recordset rs = openList();
        QVERIFY(rs.hasCurrent());
        for (const char *column : {"Chorus", "Comments", "Copyright", "Author"}) {
            const QString whole = stored(column, largeRef).toString();
            bool cut = false;
            QCOMPARE(rs.value(rs.fieldIndex(column), 32768, &cut).toString(), whole.left(32768));
            QCOMPARE(cut, whole.size() > 32768);
        }
        compareWhole(rs, false);
        compareWhole(rs, true);
        db.reset();
        Workspace::defaultWorkspace().close();
    }

    // Saving the row writes the edited values whole and leaves the others
    // as stored: nothing cut, nothing lost.
    void savingKeepsWhatIsStored_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("value");
        QTest::addRow("a short column") << "FontSize" << "30";
        QTest::addRow("a large column, larger") << "Verse1" << QString(1536 * 1024, 'w');
        QTest::addRow("a large column, short") << "Verse2" << "short";
        QTest::addRow("a short column, large") << "Verse4" << QString(1024 * 1024, 'z');
    }
    void savingKeepsWhatIsStored()
    {
        QFETCH(QString, edited);
        QFETCH(QString, value);
        QHash<QString, QVariant> before;
        for (const char *column : kLargeColumns)
            before.insert(QLatin1String(column), stored(column, largeRef));
        Recordset rs = openList();
        // The list has drawn the row and the boxes shown it.
        for (const char *column : kLargeColumns) {
            rs.valueAt(rs.absolutePosition(), rs.fieldIndex(column), 512);
            rs.value(rs.fieldIndex(column), 32767, nullptr);
        }
        rs.edit();
        rs.setValue(edited, value);
        QCOMPARE(rs.value(edited).toString(), value);
        rs.update();
        QCOMPARE(stored(edited.toLatin1().constData(), largeRef).toString(), value);
        QCOMPARE(rs.value(edited).toString(), value);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() == edited)
                continue;
            const QVariant now = stored(it.key().toLatin1().constData(), largeRef);
            QCOMPARE(now.isNull(), it->isNull());
            QVERIFY2(now.toString() == it->toString(), qPrintable(it.key()));
            QVERIFY2(rs.value(it.key()).toString() == it->toString(), qPrintable(it.key()));
        }
    }
};

QTEST_GUILESS_MAIN(TstRecordsetLarge)
#include "tst_recordsetlarge.moc"
