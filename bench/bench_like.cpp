// The Like matcher alone, on the texts a full search looks in: every
// searched column of every entry of the 20,000-entry database (or the one
// named) read into memory once, then each search's pattern matched against
// them as the search's condition tries them (the columns of an entry in
// turn, up to the first that matches), UTF-8 as the database hands them
// over. Prints the median of several passes for each pattern, and the
// entries found. What a search spends beyond this is the database's: its
// pages read, its rows and columns taken apart.
#include "library/searchquery.h"
#include "platform/jetlike.h"

#include "benchutil.h"

#include <QByteArray>
#include <QList>

#include <sqlite3.h>

int main(int argc, char *argv[])
{
    const QString path = benchDatabase(argc, argv);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    const QStringList &columns = SearchQuery::searchedColumns();
    QList<QList<QByteArray>> entries;
    qint64 bytes = 0;
    {
        const QByteArray sql = "SELECT " + columns.join(QLatin1Char(',')).toUtf8() + " FROM Chorus";
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return 1;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QList<QByteArray> texts;
            for (int c = 0; c < columns.size(); ++c) {
                // A Null is no match: left out, as the condition skips it.
                if (sqlite3_column_type(st, c) == SQLITE_NULL)
                    continue;
                texts.append(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)));
                bytes += texts.last().size();
            }
            entries.append(texts);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    std::printf("database: %s, %lld entries, %.1f MB of searched text\n", qPrintable(path), qlonglong(entries.size()),
                bytes / 1e6);

    QString cls = QStringLiteral("[");
    for (int i = 0; i < 3000; ++i)
        cls += QChar(0x100 + i);
    const QList<std::pair<QString, QString>> searches{
        {"lo*ve", "\"lo*ve\""},
        {"ri#e", "\"ri#e\""},
        {"[gm]lory", "\"[gm]lory\""},
        {"love*grace", "\"love*grace\""},
        {"grace", "\"grace\""},
        {cls + QStringLiteral("z]q"), "[3000 characters z]q"},
        {cls + QStringLiteral("gm]l"), "[3000 characters gm]l"},
    };
    for (const auto &[text, label] : searches) {
        const jet::LikePattern pattern(SearchQuery::fullSearchPattern(text));
        int found = 0;
        const double ms = medianMs(7, [&] {
            found = 0;
            for (const QList<QByteArray> &texts : std::as_const(entries)) {
                for (const QByteArray &t : texts) {
                    bool decided = false;
                    bool hit = pattern.matchesUtf8(t.constData(), t.size(), &decided);
                    if (!decided)
                        hit = pattern.matches(QString::fromUtf8(t));
                    if (hit) {
                        ++found;
                        break;
                    }
                }
            }
        });
        std::printf("match %-24s %6d entries:  %8.1f ms\n", qPrintable(label), found, ms);
    }
    return 0;
}
