#include "common/listrows.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace jet;

namespace listrows {

QList<Row> plainRows(Database &db, const QString &query, const SqlParams &params, bool keyed)
{
    QList<Row> out;
    QString sql = query;
    if (keyed) {
        Statement plan(db.checkedHandle(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        while (plan.step())
            if (plan.value(3).toString().startsWith(QLatin1String("USE TEMP B-TREE FOR ORDER BY")))
                sql += QStringLiteral(", C.Ref");
    }
    Statement st(db.checkedHandle(), sql, params);
    int ref = -1, title = -1, plan = -1;
    for (int c = 0; c < st.columnCount(); ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st.handle(), c)).toLower();
        if (name == QLatin1String("ref") && ref < 0)
            ref = c;
        else if (name == QLatin1String("title"))
            title = c;
        else if (name == QLatin1String("plannumber"))
            plan = c;
    }
    while (st.step())
        out.append({st.value(ref), st.value(title), plan >= 0 ? st.value(plan) : QVariant()});
    return out;
}

QList<Row> listedRows(const Recordset &rs)
{
    QList<Row> out;
    const int ref = rs.fieldIndex("Ref"), title = rs.fieldIndex("Title"), plan = rs.fieldIndex("PlanNumber");
    for (int i = 0; i < rs.recordCount(); ++i)
        out.append({rs.valueAt(i, ref), rs.valueAt(i, title), plan >= 0 ? rs.valueAt(i, plan) : QVariant()});
    return out;
}

int positionOfRef(const QList<Row> &rows, int ref)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).ref.toInt() == ref)
            return i;
    return -1;
}

MostRowsRead::MostRowsRead(sqlite3 *h) : m_h(h)
{
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &trace, this);
}

MostRowsRead::~MostRowsRead()
{
    sqlite3_trace_v2(m_h, 0, nullptr, nullptr);
}

int MostRowsRead::trace(unsigned event, void *self, void *stmt, void *)
{
    auto *me = static_cast<MostRowsRead *>(self);
    // Statements of SQL only (not the database's own, as for a blob).
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(stmt));
    if (!sql)
        return 0;
    if (event == SQLITE_TRACE_STMT)
        me->m_rows[stmt] = 0;
    else if (++me->m_rows[stmt] > me->m_most) {
        me->m_most = me->m_rows[stmt];
        me->m_sql = QString::fromUtf8(sql);
    }
    return 0;
}

void ListFixture::makeTemplate()
{
    m_template = std::make_unique<fixtures::TempDatabase>();
    QVERIFY(m_template->isValid());
    QVERIFY(fixtures::exec(m_template->path(), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Chorus (Title, TitleX, Author, Verse1, Songbook, Liturgy, BibleRef, BibleEndRef, "
        "PowerPointFile, \"Key\", Category, Plus, \"Mod\") "
        "SELECT 'Song ' || (i * 7919 % 1000) || CASE WHEN i % 11 = 0 THEN '!' ELSE '' END, "
        "'Song ' || (i * 7919 % 1000), 'Author ' || i, "
        "CASE WHEN i % 13 = 0 THEN 'Amazing GRACE, how sweet' ELSE 'The Lord is my shepherd' END, "
        "CASE WHEN i % 5 = 0 THEN -1 ELSE 0 END, CASE WHEN i % 17 = 0 THEN -1 ELSE 0 END, "
        "CASE WHEN i % 19 = 0 THEN 1000 + i ELSE 0 END, CASE WHEN i % 19 = 0 THEN 1001 + i ELSE 0 END, "
        "CASE WHEN i % 23 = 0 AND i % 17 <> 0 AND i % 19 <> 0 THEN 'deck' || i || '.ppt' END, "
        "CASE i % 4 WHEN 0 THEN 'C' WHEN 1 THEN 'G' WHEN 2 THEN NULL ELSE 'D' END, "
        "CASE i % 3 WHEN 0 THEN 'Praise' WHEN 1 THEN 'Advent' ELSE NULL END, "
        "CASE WHEN i % 7 = 0 THEN -1 ELSE 0 END, CASE WHEN i % 29 = 0 THEN -1 ELSE 0 END FROM n")
                                                .arg(kEntries)));
    // Entry 40 stands twice in the plan.
    for (const auto &[ref, number] : QList<QPair<int, int>>{{40, 1}, {1500, 2}, {40, 3}, {7, 4}})
        QVERIFY(fixtures::insertRow(m_template->path(), "Plan", {{"Ref", ref}, {"PlanNumber", number}}) > 0);
    QVERIFY(fixtures::exec(m_template->path(),
                           "INSERT INTO Uses (Ref, Uses) SELECT Ref, 1 FROM Chorus WHERE Ref % 10 = 0"));
}

void ListFixture::openCopy()
{
    fx = std::make_unique<QTemporaryDir>();
    QVERIFY(fx->isValid());
    const QString path = fx->filePath(QStringLiteral("test.sdb"));
    QVERIFY(QFile::copy(m_template->path(), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    db = Workspace::defaultWorkspace().openDatabase(path, true, false);
}

void ListFixture::closeCopy()
{
    db.reset();
    Workspace::defaultWorkspace().close();
    fx.reset();
}

void ListFixture::planOnce()
{
    db->execute("Delete from Plan where Ref=40 and PlanNumber=1");
}

void ListFixture::addSearchTies()
{
    for (const char *author : {"Carol", "Alice", "Dave", "Bob"})
        db->execute("Insert into Chorus (Title, TitleX, Author, Verse1, Category, Songbook) values (?, ?, ?, ?, ?, -1)",
                    {QString::fromLatin1(author) == QLatin1String("Dave") ? "grace tie" : "Grace Tie", "Grace Tie",
                     QString::fromLatin1(author), "Tied grace here", "Praise"});
}

void ListFixture::addPlanColumn()
{
    QTest::addColumn<bool>("planTwice");
    QTest::addRow("plan twice") << true;
    QTest::addRow("plan once") << false;
}

QList<int> ListFixture::refsOf(const QList<Row> &rows)
{
    QList<int> out;
    for (const Row &r : rows)
        out << r.ref.toInt();
    return out;
}

QList<int> ListFixture::refsOf(const QList<QVariant> &refs)
{
    QList<int> out;
    for (const QVariant &r : refs)
        out << r.toInt();
    return out;
}

QSet<int> ListFixture::plusRefs() const
{
    QSet<int> plus;
    Statement st(db->checkedHandle(), "Select Ref from Chorus where Plus=-1", {});
    while (st.step())
        plus.insert(st.value(0).toInt());
    return plus;
}

void ListFixture::comparePlusFinds(const Recordset &rs, const QString &criterion, const QList<int> &refs,
                                   const QSet<int> &plus, const QList<int> &froms)
{
    for (int from : froms) {
        int next = -1, previous = -1;
        for (int i = from; i < refs.size() && next < 0; ++i)
            if (plus.contains(refs.at(i)))
                next = i;
        for (int i = from; i >= 0 && previous < 0; --i)
            if (plus.contains(refs.at(i)))
                previous = i;
        QCOMPARE(rs.findPosition(criterion, {}, from, +1), next);
        QCOMPARE(rs.findPosition(criterion, {}, from, -1), previous);
    }
}

} // namespace listrows
