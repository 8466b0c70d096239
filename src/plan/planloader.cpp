#include "plan/planloader.h"

#include "plan/plantable.h"
#include "platform/dbtransaction.h"
#include "platform/recordset.h"

namespace {

bool nullOrEmpty(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

const QString kEntryColumns = QStringLiteral(
    "Select Ref, Sequence, BibleRef, BibleEndRef, PowerPointFile, Verse1, Chorus from Chorus ");

// Whether the entry of the current row is of the line's kind.
bool kindFits(const jet::Recordset &rs, const PlanFile::Item &item)
{
    const QString file = rs.value(QStringLiteral("PowerPointFile")).toString();
    if (!file.isEmpty() || !item.powerPointFile.isEmpty())
        return file.compare(item.powerPointFile, Qt::CaseInsensitive) == 0;
    const qint64 first = rs.value(QStringLiteral("BibleRef")).toLongLong();
    const qint64 last = rs.value(QStringLiteral("BibleEndRef")).toLongLong();
    if (first != 0 || item.hasVerseRange())
        return first == item.bibleRef && last == item.bibleEndRef;
    return true;
}

} // namespace

int PlanLoader::matchLine(const PlanFile::Item &item, PlanLoadOutcome &out)
{
    {
        jet::Recordset rs = m_db.openRecordset(kEntryColumns + QStringLiteral("where Ref=?"), {item.ref},
                                               jet::Database::Snapshot);
        if (!rs.eof() && kindFits(rs, item))
            return item.ref;
    }
    if (item.hasVerseRange()) {
        auto byRange = [&] {
            const QVariant ref =
                m_db.scalar(QStringLiteral("Select Ref from Chorus where BibleRef=? and BibleEndRef=? order by Ref"),
                            {item.bibleRef, item.bibleEndRef});
            return ref.isValid() && !ref.isNull() ? ref.toInt() : 0;
        };
        if (const int ref = byRange())
            return ref;
        if (!bibleLoaded || !createPassage) {
            out.bibleNotLoaded = true;
            return 0;
        }
        // One creation per line; a passage that still cannot be found by
        // its range leaves the line out.
        createPassage(item.bibleRef, item.bibleEndRef);
        out.passageCreated = true;
        if (const int ref = byRange())
            return ref;
        out.entryMissing = true;
        return 0;
    }
    if (item.powerPointFile.isEmpty()) {
        out.entryMissing = true;
        return 0;
    }
    const QVariant ref = m_db.scalar(QStringLiteral("Select Ref from Chorus where PowerPointFile=? order by Ref"),
                                     {item.powerPointFile});
    if (ref.isValid() && !ref.isNull())
        return ref.toInt();
    out.presentationMissing = true;
    return 0;
}

void PlanLoader::writeLook(int ref, const PlanFile::Item &item, PlanLoadOutcome &out)
{
    jet::Recordset rs =
        m_db.openRecordset(kEntryColumns + QStringLiteral("where Ref=?"), {ref}, jet::Database::Snapshot);
    if (rs.eof())
        return;
    const QVariant stored = rs.value(QStringLiteral("Sequence"));
    if (!stored.isNull() && stored.isValid() && stored.toString() != item.sequence)
        out.sequenceChanged = true;
    const bool hasText = !nullOrEmpty(rs.value(QStringLiteral("Verse1"))) || !nullOrEmpty(rs.value(QStringLiteral("Chorus")));
    const QVariant view =
        m_db.scalar(QStringLiteral("Select View from Views where Picture=? order by View"), {item.pictureFile});
    const int viewNumber = view.isValid() && !view.isNull() ? view.toInt() : 1;
    jet::SqlParams p;
    p.add(item.sequence).add(item.font).add(item.fontSize ? QVariant(*item.fontSize) : QVariant())
        .add(item.pictureFile)
        .add(hasText ? 0 : item.bibleRef)
        .add(hasText ? 0 : item.bibleEndRef)
        .add(viewNumber);
    QString sql = QStringLiteral("Update Chorus set Sequence=?, Font=?, FontSize=?, picturefile=?, BibleRef=?, "
                                 "BibleEndRef=?, View=?");
    if (item.foreColor) {
        sql += QStringLiteral(", ForeColor=?");
        p.add(*item.foreColor);
    }
    sql += QStringLiteral(" where Ref=?");
    p.add(ref);
    m_db.execute(sql, p);
}

PlanLoadOutcome PlanLoader::apply(const PlanFile::Contents &contents, const QString &planName)
{
    PlanLoadOutcome out;
    jet::Transaction t(m_db);
    PlanTable plan(m_db);
    plan.clear();
    const QString name = planName.left(50);
    const qsizetype total = contents.lines.size();
    qsizetype done = 0;
    for (const PlanFile::Line &line : contents.lines) {
        if (progress)
            progress(done++, total);
        if (!line.item) {
            ++out.linesRefused;
            continue;
        }
        const int ref = matchLine(*line.item, out);
        if (!ref)
            continue;
        plan.insertRow(name, line.number, ref);
        ++out.rowsInserted;
        writeLook(ref, *line.item, out);
    }
    t.commit();
    return out;
}

QString planCannotLocateMessage(const QString &lastSequenceField)
{
    const QString first = lastSequenceField.size() > 1
                              ? QStringLiteral("Cannot locate song(s) referenced in the service plan.")
                              : QStringLiteral("Cannot locate song(s)/liturgy referenced in the service plan.");
    return first + QStringLiteral("\r\nSuggest you synchronize databases by using\r\n"
                                  "'Backup Database' and 'Update Database' facilities!");
}
