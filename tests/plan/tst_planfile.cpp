// The plan file on its own: splitting lines and fields, the checks of
// each line, writing, and reading back what was written.
#include "plan/planfile.h"
#include "platform/codepage1252.h"

#include <QTest>

using PlanFile::Record;

class TstPlanFile : public QObject
{
    Q_OBJECT

private slots:
    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("CR LF") << QByteArray("a,1\r\nb,2\r\n") << QList<QByteArray>{"a,1", "b,2"};
        QTest::newRow("lone CR ends a line") << QByteArray("a\rb") << QList<QByteArray>{"a", "b"};
        QTest::newRow("lone LF ends a line") << QByteArray("a\nb\r\nc") << QList<QByteArray>{"a", "b", "c"};
        QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb\r\r\n") << QList<QByteArray>{"a", "", "b", ""};
    }
    void splitLines()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(PlanFile::splitLines(data), lines);
    }

    void readLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("problem");   // "" : read
        QTest::addColumn<int>("ref");
        QTest::addColumn<int>("fontSize");      // -1 : Null
        QTest::addColumn<int>("foreColor");     // -1 : absent
        QTest::addColumn<int>("bibleRef");
        QTest::addColumn<int>("bibleEndRef");
        QTest::addColumn<QString>("powerPointFile");

        QTest::newRow("nine fields") << QByteArray("12,1C2C,Arial,40,Favourites\\Cross.jpg,255,0,0,")
                                     << "" << 12 << 40 << 255 << 0 << 0 << "";
        QTest::newRow("presentation with commas")
            << QByteArray("7,1,Arial,40,,0,0,0,My,Talk,2024.ppt") << "" << 7 << 40 << 0 << 0 << 0
            << "My,Talk,2024.ppt";
        QTest::newRow("six fields") << QByteArray("3,1,Arial,40,,16711680") << "" << 3 << 40 << 16711680 << 0 << 0
                                    << "";
        QTest::newRow("seven fields") << QByteArray("3,1,Arial,40,,0,77") << "" << 3 << 40 << 0 << 77 << 0 << "";
        QTest::newRow("empty numbers") << QByteArray("3,,,,,,,,") << "" << 3 << -1 << 0 << 0 << 0 << "";
        QTest::newRow("size 121 reads 50") << QByteArray("3,1,Arial,121,,0,0,0,") << "" << 3 << 50 << 0 << 0 << 0
                                           << "";
        QTest::newRow("size 120 stays") << QByteArray("3,1,Arial,120,,0,0,0,") << "" << 3 << 120 << 0 << 0 << 0
                                        << "";
        QTest::newRow("verse range") << QByteArray("9,1,Arial,40,,0,1203,1210,") << "" << 9 << 40 << 0 << 1203
                                     << 1210 << "";
        QTest::newRow("size 0") << QByteArray("3,1,Arial,0,,0,0,0,") << "size" << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("five fields") << QByteArray("3,1,Arial,40,") << "few" << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("three commas") << QByteArray("3,1,Arial,40") << "few" << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("key not a number") << QByteArray("3 or 1=1,1,Arial,40,,0,0,0,") << "key" << 0 << 0 << 0 << 0
                                          << 0 << "";
        QTest::newRow("key with a fraction") << QByteArray("3.5,1,Arial,40,,0,0,0,") << "key" << 0 << 0 << 0 << 0
                                             << 0 << "";
        QTest::newRow("size not a number") << QByteArray("3,1,Arial,40pt,,0,0,0,") << "size" << 0 << 0 << 0 << 0
                                           << 0 << "";
        QTest::newRow("colour not a number") << QByteArray("3,1,Arial,40,,red,0,0,") << "colour" << 0 << 0 << 0
                                             << 0 << 0 << "";
        QTest::newRow("verse not a number") << QByteArray("3,1,Arial,40,,0,x,0,") << "verse" << 0 << 0 << 0 << 0
                                            << 0 << "";
        QTest::newRow("picture key outside the folder") << QByteArray("3,1,Arial,40,..\\..\\x.jpg,0,0,0,")
                                                        << "picture" << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("picture key of two folders") << QByteArray("3,1,Arial,40,a\\b\\c.jpg,0,0,0,") << "picture"
                                                    << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("picture key of 41 characters")
            << QByteArray("3,1,Arial,40,Favourites\\") + QByteArray(30, 'x') + QByteArray(",0,0,0,") << "picture"
            << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("sequence with a foreign character") << QByteArray("3,1C2X,Arial,40,,0,0,0,") << "sequence"
                                                           << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("sequence of 25") << QByteArray("3,") + QByteArray(25, '1') + QByteArray(",Arial,40,,0,0,0,")
                                        << "sequence" << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("NUL in the font") << QByteArray("3,1,Ari\0al,40,,0,0,0,", 21) << "control" << 0 << 0 << 0 << 0
                                         << 0 << "";
        QTest::newRow("escape in the picture key") << QByteArray("3,1,Arial,40,Fav\\a\x1b.jpg,0,0,0,") << "control"
                                                   << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("tab in the presentation") << QByteArray("3,1,Arial,40,,0,0,0,Talk\t.ppt") << "control" << 0
                                                 << 0 << 0 << 0 << 0 << "";
    }
    void readLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, problem);
        const PlanFile::Contents c = PlanFile::read(line + "\r\n");
        QVERIFY(c.compatible);
        QCOMPARE(c.lines.size(), 1);
        const PlanFile::Line &l = c.lines.first();
        QCOMPARE(l.number, 1);
        if (!problem.isEmpty()) {
            QVERIFY2(!l.item, qPrintable(problem));
            QVERIFY2(l.problem.contains(problem), qPrintable(l.problem));
            return;
        }
        QVERIFY2(l.item, qPrintable(l.problem));
        QFETCH(int, ref);
        QFETCH(int, fontSize);
        QFETCH(int, foreColor);
        QFETCH(int, bibleRef);
        QFETCH(int, bibleEndRef);
        QFETCH(QString, powerPointFile);
        QCOMPARE(l.item->ref, ref);
        QCOMPARE(l.item->fontSize.value_or(-1), fontSize);
        QCOMPARE(l.item->foreColor.value_or(-1), foreColor);
        QCOMPARE(l.item->bibleRef, bibleRef);
        QCOMPARE(l.item->bibleEndRef, bibleEndRef);
        QCOMPARE(l.item->powerPointFile, powerPointFile);
    }

    // A line without any comma makes the whole file unusable; the file
    // says which line.
    void incompatible()
    {
        const PlanFile::Contents c = PlanFile::read("1,1,Arial,40,,0,0,0,\r\n2,1,Arial,40,,0,0,0,\r\nhello\r\n");
        QVERIFY(!c.compatible);
        QCOMPARE(c.incompatibleLine, 3);
        QVERIFY(c.lines.isEmpty());
        QVERIFY(PlanFile::read(QByteArray()).compatible);
    }

    // Blank lines, wherever they are and however the lines end, are no plan
    // lines: the plan numbers follow the plan lines, the reasons of refused
    // lines name the lines of the file.
    void blankLinesAndEndings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<int>>("fileLines");
        const QByteArray a = "1,1,Arial,40,,0,0,0,";
        const QByteArray b = "2,1,Arial,40,,0,0,0,";
        QTest::newRow("a blank line at the end") << a + "\r\n" + b + "\r\n\r\n" << QList<int>{1, 2};
        QTest::newRow("blank lines with blanks at the end") << a + "\r\n" + b + "\r\n  \r\n\t\r\n\r\n"
                                                            << QList<int>{1, 2};
        QTest::newRow("LF endings") << a + "\n" + b + "\n\n" << QList<int>{1, 2};
        QTest::newRow("CR CR LF endings") << a + "\r\r\n" + b + "\r\r\n" << QList<int>{1, 3};
        QTest::newRow("no ending at the end") << a + "\r\n" + b << QList<int>{1, 2};
        QTest::newRow("a blank line between") << a + "\r\n\r\n" + b + "\r\n" << QList<int>{1, 3};
    }
    void blankLinesAndEndings()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<int>, fileLines);
        const PlanFile::Contents c = PlanFile::read(data);
        QVERIFY(c.compatible);
        QCOMPARE(c.lines.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(c.lines.at(i).item, qPrintable(c.lines.at(i).problem));
            QCOMPARE(c.lines.at(i).item->ref, i + 1);
            QCOMPARE(c.lines.at(i).number, i + 1);
            QCOMPARE(c.lines.at(i).fileLine, fileLines.at(i));
        }
        QCOMPARE(PlanFile::refusedLinesReport(c), QString());
    }

    // Each refused line is named with its line of the file and the reason.
    void refusedLinesReported()
    {
        QByteArray data = "1,1,Arial,40,,0,0,0,\r\n\r\n";        // 1 loads, 2 blank
        data += "2,1,Arial,0,,0,0,0,\r\n";                          // 3 size 0
        data += "3,1,Arial,40,a\\b\\c.jpg,0,0,0,\r\n";              // 4 picture key
        data += "4,1X,Arial,40,,0,0,0,\r\n";                        // 5 sequence
        data += QByteArray("5,1,Ar\0ial,40,,0,0,0,\r\n", 23);         // 6 NUL in the font
        data += "6,1,Arial\r\n";                                    // 7 too few fields
        const PlanFile::Contents c = PlanFile::read(data);
        QVERIFY(c.compatible);
        QCOMPARE(c.lines.size(), 6);
        QCOMPARE(PlanFile::refusedLinesReport(c),
                 QStringLiteral("These lines of the service plan file were not loaded:\r\n"
                                "Line 3: the font size is out of range\r\n"
                                "Line 4: the picture name is not valid\r\n"
                                "Line 5: the display sequence is not valid\r\n"
                                "Line 6: a name holds a control character\r\n"
                                "Line 7: too few fields"));
        // Many refused lines: the first twenty and how many more.
        QByteArray many;
        for (int i = 0; i < 25; ++i)
            many += "7,1,Arial,0,,0,0,0,\r\n";
        const QStringList report = PlanFile::refusedLinesReport(PlanFile::read(many)).split(QStringLiteral("\r\n"));
        QCOMPARE(report.size(), 22);
        QCOMPARE(report.at(20), QStringLiteral("Line 20: the font size is out of range"));
        QCOMPARE(report.last(), QStringLiteral("... and 5 more"));
    }

    // What is written reads back as it was, byte for byte, in Windows-1252.
    void roundTrip()
    {
        const QList<Record> records = {
            {12, "1C2C3C", "Arial", 40, "Favourites\\Cross.jpg", 16777215, 0, 0, QVariant()},
            {12, "1C2C3C", "Arial", 40, "Favourites\\Cross.jpg", 16777215, 0, 0, QVariant()},
            {5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {40, "1", "Times New Roman", 36, QString(), 255, 1203, 1210, QVariant()},
            {41, "1", QString::fromUtf8("Caf\u00e9 \u20ac Sans"), 44, "Caf\u00e9\\N\u00f6el.jpg", 0, 0, 0,
             QStringLiteral("Easter,Talk,2024.ppt")},
        };
        QString problem;
        const auto bytes = PlanFile::write(records, &problem);
        QVERIFY2(bytes, qPrintable(problem));
        QVERIFY(bytes->startsWith("12,1C2C3C,Arial,40,Favourites\\Cross.jpg,16777215,0,0,\r\n"));
        QVERIFY(bytes->contains("5,,,,,,,,\r\n"));
        QVERIFY(bytes->contains("Caf\xe9 \x80 Sans"));
        QVERIFY(bytes->endsWith(",Easter,Talk,2024.ppt\r\n"));

        const PlanFile::Contents c = PlanFile::read(*bytes);
        QVERIFY(c.compatible);
        QList<Record> back;
        for (const PlanFile::Line &l : c.lines) {
            QVERIFY2(l.item, qPrintable(l.problem));
            const PlanFile::Item &i = *l.item;
            back.append({i.ref, i.sequence, i.font, i.fontSize ? QVariant(*i.fontSize) : QVariant(), i.pictureFile,
                         i.foreColor ? QVariant(*i.foreColor) : QVariant(), i.bibleRef, i.bibleEndRef,
                         i.powerPointFile});
        }
        QCOMPARE(back.size(), records.size());
        // The Null colour of line 3 reads as colour 0.
        back[2].foreColor = QVariant();
        back[2].bibleRef = back[2].bibleEndRef = QVariant();
        QCOMPARE(PlanFile::write(back).value_or(QByteArray()), *bytes);
    }

    // A comma in fields 2 to 8 would shift the fields after it, a line break
    // would split the line, and some characters have no byte: refused.
    void unwritable_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("problem");
        QTest::newRow("comma in the font") << 2 << "Arial, Bold" << "font";
        QTest::newRow("comma in the picture") << 4 << "Fav\\a,b.jpg" << "picture";
        QTest::newRow("comma in the sequence") << 1 << "1,C" << "field";
        QTest::newRow("CR in the presentation") << 8 << "a\rb.ppt" << "line break";
        QTest::newRow("LF in the presentation") << 8 << "a\nb.ppt" << "line break";
        QTest::newRow("no byte for the character") << 2 << QString::fromUtf8("Ar\u0100al") << "character";
    }
    void unwritable()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, problem);
        Record r{1, "1", "Arial", 40, QString(), 0, 0, 0, QString()};
        QVariant *fields[9] = {&r.ref,       &r.sequence, &r.font,     &r.fontSize,      &r.pictureFile,
                               &r.foreColor, &r.bibleRef, &r.bibleEndRef, &r.powerPointFile};
        *fields[field] = value;
        QString why;
        int bad = -1;
        QVERIFY(!PlanFile::write({Record{2, "1", "Arial", 40, {}, 0, 0, 0, {}}, r}, &why, &bad));
        QCOMPARE(why, problem);
        QCOMPARE(bad, 1);
    }

    void codePage()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = CodePage1252::decode(all);
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0x92), QChar(0x2019));
        QCOMPARE(text.at(0xE9), QChar(0x00E9));
        QCOMPARE(CodePage1252::encode(text).value_or(QByteArray()), all);
        qsizetype bad = -1;
        QVERIFY(!CodePage1252::encode(QStringLiteral("ab\u4e2d"), &bad));
        QCOMPARE(bad, 2);
    }

    void planName()
    {
        QCOMPARE(PlanFile::planNameOfTitle(QStringLiteral("Easter Sunday.pln")), QStringLiteral("Easter Sunday"));
        QCOMPARE(PlanFile::planNameOfTitle(QStringLiteral("x.txt")), QStringLiteral("x"));
        QCOMPARE(PlanFile::planNameOfTitle(QStringLiteral("ab")), QString());
    }
};

QTEST_GUILESS_MAIN(TstPlanFile)
#include "tst_planfile.moc"
