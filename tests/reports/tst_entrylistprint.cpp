// The printed entry list and the song register, printed to PDF and read
// back: columns, notices left out, page breaks and footers, the register's
// heading and its author filter.
#include "common/fixtures.h"
#include "common/pdftext.h"
#include "platform/dbworkspace.h"
#include "platform/printer.h"
#include "platform/recordset.h"
#include "reports/entrylistprint.h"
#include "reports/songregister.h"
#include "reports/usesregister.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TstEntryListPrint : public QObject
{
    Q_OBJECT
    QTemporaryDir m_out;
    Printer &p = Printer::instance();

    void arial10()
    {
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(10);
        p.setBold(false);
        p.setUnderline(false);
        p.setCopies(1);
    }

private slots:
    void init()
    {
        QVERIFY(m_out.isValid());
        p.redirectToPdf(m_out.path());
        arial10();
    }
    void cleanup() { jet::Workspace::defaultWorkspace().close(); }

    void hundredAndTwentyEntries()
    {
        fixtures::TempDatabase db;
        QVERIFY(db.isValid());
        for (int i = 1; i <= 120; ++i) {
            QVariantMap more;
            if (i % 3 == 0)
                more.insert("Category", "Praise");
            if (i % 4 == 0)
                more.insert("Key", "G");
            db.addEntry(QStringLiteral("Song %1").arg(i, 3, 10, QLatin1Char('0')), i % 2 ? "Watts" : "", more);
        }
        db.addEntry("Song 050a notice", "", {{"Category", "NOTICE"}});
        db.addEntry("Song 121 " + QString(60, QLatin1Char('x')), "An author whose name is longer than thirty");

        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        jet::Recordset rows = open->openRecordset("Select * from Chorus order by Title", {}, jet::Database::Snapshot);
        const int total = EntryListPrint::print(p, rows, "Sunday songs");
        const QStringList pages = pdftext::pages(p.lastOutputFile());
        QCOMPARE(pages.size(), total);
        QVERIFY(total >= 2);

        // Rows per page: the break comes after the row that takes the
        // position past the page height less 1600 twips.
        const double h = p.textHeight();
        const double limit = p.pageHeight() - 1600;
        QStringList printed;
        for (int n = 0; n < total; ++n) {
            const QStringList lines = pdftext::lines(pages.at(n));
            QCOMPARE(lines.last().trimmed(), QStringLiteral("-- Page %1 of %2 --").arg(n + 1).arg(total));
            QCOMPARE(lines.first().trimmed() == QLatin1String("Sunday songs"), n == 0);
            QStringList rowsHere;
            for (const QString &l : lines)
                if (l.trimmed().startsWith(QLatin1String("Song ")))
                    rowsHere << l;
            printed << rowsHere;
            if (n + 1 < total) {
                // Start line of the page's first row: 3 on the first page
                // (empty, heading, empty), 1 on the others.
                const int first = n == 0 ? 3 : 1;
                int expected = 1;
                while ((first + expected - 1) * h <= limit)
                    ++expected;
                QCOMPARE(rowsHere.size(), expected);
            }
        }
        QCOMPARE(printed.size(), 121); // the notice is left out
        QVERIFY(!pdftext::read(p.lastOutputFile()).contains("notice"));

        // Columns: title, author, category and key in their columns.
        const QString row3 = printed.at(2);
        QVERIFY2(row3.contains(QRegularExpression("Song 003\\s+Watts\\s+Praise$")), qPrintable(row3));
        const QString row4 = printed.at(3);
        QVERIFY2(row4.contains(QRegularExpression("Song 004\\s+G$")), qPrintable(row4));
        QCOMPARE(printed.at(0).indexOf("Watts"), printed.at(2).indexOf("Watts"));
        QCOMPARE(printed.at(2).indexOf("Praise"), printed.at(5).indexOf("Praise"));
        // Long values are cut: 40 characters of title, 30 of author.
        const QString longRow = printed.last().trimmed();
        QVERIFY(longRow.startsWith("Song 121 " + QString(31, QLatin1Char('x')) + " "));
        QVERIFY(longRow.endsWith("An author whose name is longer"));
    }

    void noticesOnlyGiveOnePage()
    {
        fixtures::TempDatabase db;
        db.addEntry("Coffee", "", {{"Category", "Notice"}});
        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        jet::Recordset rows = open->openRecordset("Select * from Chorus", {}, jet::Database::Snapshot);
        QCOMPARE(EntryListPrint::print(p, rows, "Notices"), 1);
        const QStringList lines = pdftext::lines(pdftext::read(p.lastOutputFile()));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).trimmed(), QStringLiteral("Notices"));
        QCOMPARE(lines.at(1).trimmed(), QStringLiteral("-- Page 1 of 1 --"));
    }

    void songRegisterForAPeriod()
    {
        fixtures::TempDatabase db;
        const int a = int(db.addEntry("Be Thou My Vision", "Irish"));
        const int b = int(db.addEntry("Abide With Me", "Lyte"));
        const int c = int(db.addEntry("Nameless", ""));
        const int d = int(db.addEntry("Old Tune", "Author Unknown"));
        const int e = int(db.addEntry("Notice board", "Office", {{"Category", "notice"}}));
        const int f = int(db.addEntry("Never sung", "Watts"));
        Q_UNUSED(f);
        const QString insert = "Insert into Uses (Ref, Uses, LastUsed) values (?, ?, ?)";
        QVERIFY(fixtures::exec(db.path(), insert, {a, 3, "2026-11-02 10:00:00"}));
        QVERIFY(fixtures::exec(db.path(), insert, {b, 12, "2026-12-06 10:00:00"}));
        QVERIFY(fixtures::exec(db.path(), insert, {c, 1, "2026-03-01 10:00:00"})); // earliest, not printed
        QVERIFY(fixtures::exec(db.path(), insert, {d, 2, "2026-11-01 10:00:00"}));
        QVERIFY(fixtures::exec(db.path(), insert, {e, 5, "2026-11-01 10:00:00"}));

        auto open = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        const QDate today(2026, 12, 14);
        const QString heading = SongRegister::heading(UsesRegister::periodStart(*open), today);
        QCOMPARE(heading, "Cantiva - Songs Sung From 1 March 2026 to " + QLocale::system().toString(today, QLocale::LongFormat));
        jet::Recordset rows = open->openRecordset(SongRegister::rowsQuery(), {}, jet::Database::Snapshot);
        SongRegister::print(p, rows, heading);
        const QStringList lines = pdftext::lines(pdftext::read(p.lastOutputFile()));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).trimmed(), heading);
        // By title, with author and count; no author, unknown authors and
        // notices are left out.
        QVERIFY2(lines.at(1).contains(QRegularExpression("^\\s*Abide With Me\\s+Lyte\\s+12$")), qPrintable(lines.join("|")));
        QVERIFY2(lines.at(2).contains(QRegularExpression("^\\s*Be Thou My Vision\\s+Irish\\s+3$")), qPrintable(lines.join("|")));
        QCOMPARE(lines.at(1).indexOf("Lyte"), lines.at(2).indexOf("Irish"));

        // After a clearing the period starts on the day of the clearing.
        UsesRegister::clear(*open, QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        QVERIFY(SongRegister::heading(UsesRegister::periodStart(*open), today).startsWith("Cantiva - Songs Sung From 10 December 2026 to "));
        QCOMPARE(open->openRecordset(SongRegister::rowsQuery(), {}, jet::Database::Snapshot).recordCount(), 0);
    }
};

QTEST_MAIN(TstEntryListPrint)
#include "tst_entrylistprint.moc"
