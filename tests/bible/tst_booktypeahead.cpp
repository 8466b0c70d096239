// The book-name type-ahead: the whole decision table as rows of typed
// characters, and the keys of the projection.
#include "bible/booktypeahead.h"

#include <QTest>

using namespace BookTypeAhead;

class TstBookTypeAhead : public QObject
{
    Q_OBJECT

    static Entry typeIn(const QString &keys)
    {
        Entry e;
        for (const QChar c : keys)
            e = next(e, c);
        return e;
    }

private slots:
    void table_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("state");
        struct R { const char *typed, *entry; int state; };
        const R rows[] = {
            {"1", "1 ", 1}, {"2", "2 ", 1}, {"3", "3 John", 99}, {"C", "Colossians", 99},
            {"I", "Isaiah", 99}, {"S", "Song of Songs", 99}, {"T", "Titus", 99}, {"J", "J", 1},
            {"GE", "Genesis", 99}, {"LE", "Leviticus", 99}, {"RE", "Revelation", 99}, {"NE", "Nehemiah", 99},
            {"DE", "Deuteronomy", 99}, {"JE", "Jeremiah", 99}, {"HE", "Hebrews", 99}, {"ZE", "Ze", 2},
            {"GA", "Galatians", 99}, {"NA", "Nahum", 99}, {"DA", "Daniel", 99}, {"LA", "Lamentations", 99},
            {"JA", "James", 99}, {"HA", "Ha", 2}, {"MA", "Ma", 2},
            {"JO", "Jo", 2}, {"RO", "Romans", 99}, {"HO", "Hosea", 99},
            {"JU", "Ju", 2}, {"NU", "Numbers", 99}, {"LU", "Luke", 99}, {"RU", "Ruth", 99},
            {"EZ", "Ez", 2}, {"EX", "Exodus", 99},
            {"ES", "Esther", 99}, {"PS", "Psalms", 99}, {"1S", "1 Samuel", 99}, {"2S", "2 Samuel", 99},
            {"PR", "Proverbs", 99}, {"EC", "Ecclesiastes", 99}, {"AC", "Acts", 99}, {"1C", "1 C", 2},
            {"2C", "2 C", 2}, {"AM", "Amos", 99}, {"OB", "Obadiah", 99}, {"MI", "Micah", 99},
            {"EP", "Ephesians", 99}, {"1P", "1 Peter", 99}, {"2P", "2 Peter", 99}, {"PH", "Ph", 2},
            {"1K", "1 Kings", 99}, {"2K", "2 Kings", 99}, {"1T", "1 T", 2}, {"2T", "2 T", 2},
            {"1J", "1 John", 99}, {"2J", "2 John", 99},
            {"HAB", "Habakkuk", 99}, {"JOB", "Job", 99}, {"HAG", "Haggai", 99}, {"JOS", "Joshua", 99},
            {"JOH", "John", 99}, {"1CH", "1 Chronicles", 99}, {"2CH", "2 Chronicles", 99},
            {"1TH", "1 Thessalonians", 99}, {"2TH", "2 Thessalonians", 99}, {"JOE", "Joel", 99},
            {"EZE", "Ezekiel", 99}, {"JON", "Jonah", 99}, {"MAT", "Matthew", 99}, {"MAL", "Malachi", 99},
            {"ZEP", "Zephaniah", 99}, {"ZEC", "Zechariah", 99}, {"JUD", "Jud", 3}, {"PHI", "Phi", 3},
            {"1TI", "1 Timothy", 99}, {"2TI", "2 Timothy", 99}, {"EZR", "Ezra", 99}, {"MAR", "Mark", 99},
            {"1CO", "1 Corinthians", 99}, {"2CO", "2 Corinthians", 99},
            {"PHIL", "Phil", 4}, {"JUDE", "Jude", 99}, {"JUDG", "Judges", 99},
            {"PHILI", "Philippians", 99}, {"PHILE", "Philemon", 99},
            // Lower case is upper-cased first.
            {"joh", "John", 99},
            // Characters the table does not list change nothing.
            {"B", "", 0}, {"K", "", 0}, {"Q", "", 0}, {"4", "", 0}, {"0", "", 0}, {"JX", "J", 1},
            {"JOX", "Jo", 2}, {"JOHN", "John", 99},
            // A second "E" or "J" that matches no book completes the entry.
            {"PE", "P", 99}, {"AJ", "A", 99}, {"1E", "1 ", 99},
        };
        for (const R &r : rows)
            QTest::newRow(r.typed) << QString::fromLatin1(r.typed) << QString::fromLatin1(r.entry) << r.state;
    }
    void table()
    {
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        QFETCH(int, state);
        const Entry e = typeIn(typed);
        QCOMPARE(e.text, entry);
        QCOMPARE(int(e.state), state);
    }

    // Every book the table completes is one of the 66 names, and each of the
    // 66 can be typed.
    void everyBookCanBeTyped()
    {
        QCOMPARE(bookNames().size(), 66);
        QSet<QString> reached;
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123");
        std::function<void(const Entry &, int)> walk = [&](const Entry &e, int depth) {
            if (e.state == kComplete) {
                reached.insert(e.text);
                return;
            }
            if (depth == 5)
                return;
            for (const QChar c : alphabet) {
                const Entry n = next(e, c);
                if (!(n == e))
                    walk(n, depth + 1);
            }
        };
        walk(Entry{}, 0);
        for (const QString &book : bookNames())
            QVERIFY2(reached.contains(book), qPrintable(book));
        for (const QString &r : std::as_const(reached))
            QVERIFY2(bookNames().contains(r) || r.size() <= 2, qPrintable(r));
    }

    // Keypad digits are digits; letters and the digit row are themselves.
    void keysOfTheProjection_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("character");
        QTest::newRow("keypad 1") << 97 << "1";
        QTest::newRow("keypad 0") << 96 << "0";
        QTest::newRow("keypad 9") << 105 << "9";
        QTest::newRow("digit 3") << 51 << "3";
        QTest::newRow("J") << 74 << "J";
        QTest::newRow("A") << 65 << "A";
    }
    void keysOfTheProjection()
    {
        QFETCH(int, key);
        QFETCH(QString, character);
        QCOMPARE(QString(keyCharacter(key)), character);
    }
};

QTEST_APPLESS_MAIN(TstBookTypeAhead)
#include "tst_booktypeahead.moc"
