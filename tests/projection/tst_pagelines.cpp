// The lines of an entry's parts, the line table and the verse slot of a
// display-sequence step.
#include "core/module1.h"
#include "projection/pagelines.h"
#include "projection/projectionstate.h"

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

        QCOMPARE(projectionState().verseLineCount[0], 2);
        QCOMPARE(projectionState().verseLineCount[1], 1);
        QCOMPARE(projectionState().verseLineCount[2], 0);
        QCOMPARE(projectionState().verseLineCount[9], 4);
        for (int slot = 0; slot < 10; ++slot) {
            QVERIFY(PageLines::lineAt(slot, 4));
            QVERIFY(!PageLines::lineAt(slot, 5));
        }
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
        QCOMPARE(projectionState().verseLineCount[9], 0);
        QCOMPARE(projectionState().verseLineCount[3], 1);
        QCOMPARE(PageLines::lineAt(3, 1), std::optional<QString>("X"));
        QCOMPARE(PageLines::lineAt(9, 1).value_or("gone"), QString());
    }

    // A slot filled later (a Bible passage) grows every slot.
    void settingOneSlotGrowsTheTable()
    {
        PageLines::clearTable();
        QCOMPARE(PageLines::lineAt(5, 1), std::optional<QString>(""));
        QVERIFY(!PageLines::lineAt(5, 2));
        PageLines::setSlotText(1, "a\r\nb\r\nc");
        QCOMPARE(projectionState().verseLineCount[1], 3);
        QCOMPARE(PageLines::lineAt(5, 3), std::optional<QString>(""));
        QVERIFY(!PageLines::lineAt(5, 4));
        QCOMPARE(PageLines::lineAt(1, 3), std::optional<QString>("c"));
    }

    // A part of more lines than a 16-bit count holds is counted in full,
    // and its lines are found without a string per line being made.
    void partOfManyLines()
    {
        std::array<QString, 10> parts;
        QString text;
        for (int i = 1; i <= 40000; ++i)
            text += QString::number(i) + "\r\n";
        text += "last";
        parts[1] = text;
        parts[0] = "chorus";
        PageLines::fillTable(parts);
        QCOMPARE(projectionState().verseLineCount[1], 40001);
        QCOMPARE(PageLines::lineAt(1, 1), std::optional<QString>("1"));
        QCOMPARE(PageLines::lineAt(1, 32768), std::optional<QString>("32768"));
        QCOMPARE(PageLines::lineAt(1, 40001), std::optional<QString>("last"));
        QCOMPARE(PageLines::lineAt(0, 40001), std::optional<QString>(""));
        QVERIFY(!PageLines::lineAt(1, 40002));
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
