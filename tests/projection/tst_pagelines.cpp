// The lines of an entry's parts, the line table and the verse slot of a
// display-sequence step.
#include "core/module1.h"
#include "projection/pagelines.h"

#include <QTest>

class TstPageLines : public QObject
{
    Q_OBJECT

private slots:
    void splitsPartsAtLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty part") << QString() << QStringList();
        QTest::newRow("one line") << "A" << QStringList{"A"};
        QTest::newRow("two lines") << "A\r\nB" << QStringList{"A", "B"};
        QTest::newRow("trailing break") << "A\r\n" << QStringList{"A", ""};
        QTest::newRow("page break") << "A\r\n\r\nB" << QStringList{"A", "", "B"};
        // Only the pair cuts: a lone CR or LF stays in the line.
        QTest::newRow("lone LF and CR") << "A\nB\rC" << QStringList{"A\nB\rC"};
        QTest::newRow("only a break") << "\r\n" << QStringList{"", ""};
    }
    void splitsPartsAtLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(PageLines::splitPart(text), lines);
    }

    // Every slot is as long as the longest part; lines above a slot's count
    // are empty, and lines beyond the table are none.
    void tableIsAsLongAsTheLongestPart()
    {
        std::array<QString, 10> parts;
        parts[0] = "C1\r\nC2";
        parts[1] = "V1";
        parts[9] = "B1\r\nB2\r\n\r\nB4";
        PageLines::fillTable(parts);

        QCOMPARE(gVerseLineCount[0], short(2));
        QCOMPARE(gVerseLineCount[1], short(1));
        QCOMPARE(gVerseLineCount[2], short(0));
        QCOMPARE(gVerseLineCount[9], short(4));
        for (const QStringList &slot : gVerseLines)
            QCOMPARE(slot.size(), 5); // element 0 unused
        QCOMPARE(PageLines::lineAt(0, 2), std::optional<QString>("C2"));
        QCOMPARE(PageLines::lineAt(0, 3), std::optional<QString>(""));
        QCOMPARE(PageLines::lineAt(9, 3), std::optional<QString>(""));
        QCOMPARE(PageLines::lineAt(9, 4), std::optional<QString>("B4"));
        QVERIFY(!PageLines::lineAt(9, 5));
        QVERIFY(!PageLines::lineAt(9, 0));
        QVERIFY(!PageLines::lineAt(10, 1));

        // A shorter entry after a longer one leaves nothing of it behind.
        parts = {};
        parts[3] = "X";
        PageLines::fillTable(parts);
        QCOMPARE(gVerseLineCount[9], short(0));
        QCOMPARE(gVerseLineCount[3], short(1));
        QCOMPARE(PageLines::lineAt(3, 1), std::optional<QString>("X"));
        QCOMPARE(PageLines::lineAt(9, 1).value_or("gone"), QString());
    }

    // A slot filled later (a Bible passage) grows every slot.
    void settingOneSlotGrowsTheTable()
    {
        PageLines::clearTable();
        PageLines::setSlot(1, {"a", "b", "c"});
        QCOMPARE(gVerseLineCount[1], short(3));
        QCOMPARE(gVerseLines[5].size(), 4);
        QCOMPARE(PageLines::lineAt(1, 3), std::optional<QString>("c"));
    }

    void slotOfAStep_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<int>("slot");
        QTest::newRow("1C2C3C") << "1C2C3C" << 1;
        QTest::newRow("C") << "C" << 0;
        QTest::newRow("B") << "B12" << 9;
        QTest::newRow("E") << "E" << 8;
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("lower-case c") << "c1" << 0;
        QTest::newRow("lower-case b") << "b" << 0;
        QTest::newRow("blank") << " 1" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void slotOfAStep()
    {
        QFETCH(QString, sequence);
        QFETCH(int, slot);
        QCOMPARE(PageLines::slotForStep(sequence.left(1)), slot);
    }
};

QTEST_APPLESS_MAIN(TstPageLines)
#include "tst_pagelines.moc"
