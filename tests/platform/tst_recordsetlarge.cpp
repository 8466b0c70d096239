// Record sets over fields of megabytes (a database made elsewhere): every
// value comes whole when asked for, a shown value comes cut and says so,
// and saving a row writes what was edited whole and leaves the rest as
// stored.
#include "common/fixtures.h"
#include "library/entrylist.h"
#include "platform/dbworkspace.h"
#include "platform/recordset.h"

#include <QTest>

using namespace jet;

namespace {

const char *const kLargeColumns[] = {"Title", "Author", "Copyright", "Verse1", "Verse2", "Verse3", "Chorus", "Comments"};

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
        // basic plane on both sides of where a kept text ends, a Null verse.
        const QString astral = QString::fromUcs4(U"\U0001D11E");
        db->execute("PRAGMA ignore_check_constraints=1");
        db->execute("Update Chorus set Title=?, Author=?, Copyright=?, Verse1=?, Verse2=?, Verse3=NULL, Chorus=?, "
                    "Comments=? where Ref=?",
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
