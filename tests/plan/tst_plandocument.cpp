// The plan document of a fixture plan, checked through its rich text: the
// heading, the tab stops, the line colours by kind, the title cut, the
// hidden sequence "1", and the service date.
#include "plan/plandocument.h"
#include "platform/rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

using PlanDocument::Row;

class TstPlanDocument : public QObject
{
    Q_OBJECT

    static QList<Row> fixture()
    {
        const QString sixty(60, QLatin1Char('t'));
        return {
            {1, "1C2C", "G", "Amazing Grace", "New Britain", 0, 0, QVariant()},
            {2, "1", QVariant(), "John 3 verse 16 - 18", QVariant(), 1203, 0, QVariant()},
            {3, "1", "", "Confession", QVariant(), 0, -1, QVariant()},
            {4, QVariant(), QVariant(), "Easter Talk", QVariant(), 0, 0, "Easter,Talk.ppt"},
            {5, "12", "D", sixty, QVariant(), 0, 0, QVariant()},
            {6, "12", "D", sixty + "u", QVariant(), 0, 0, QVariant()},
        };
    }

private slots:
    void nextSunday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("sunday");
        QTest::newRow("a Sunday is the day itself") << QDate(2026, 12, 13) << QDate(2026, 12, 13);
        QTest::newRow("a Monday: six days ahead") << QDate(2026, 12, 14) << QDate(2026, 12, 20);
        QTest::newRow("a Saturday at the year's end") << QDate(2026, 12, 26) << QDate(2026, 12, 27);
        QTest::newRow("across the year") << QDate(2026, 12, 29) << QDate(2027, 1, 3);
    }
    void nextSunday()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, sunday);
        QCOMPARE(PlanDocument::nextSunday(today), sunday);
    }

    void document()
    {
        QTextDocument doc;
        PlanDocument::Spec spec{QStringLiteral("Service Plan"), QDate(2026, 12, 13), QStringLiteral("Arial"), 10};
        PlanDocument::build(doc, spec, fixture());
        const QByteArray rtf = Rtf::write(doc);

        // Read back, the document is the same; its lines as the plan shows them.
        QTextDocument back;
        QVERIFY(Rtf::read(rtf, back));
        QCOMPARE(back.toPlainText(), doc.toPlainText());
        const QStringList lines = back.toPlainText().split(QLatin1Char('\n'));
        const QString heading = PlanDocument::heading(QStringLiteral("Service Plan"), QDate(2026, 12, 13));
        QCOMPARE(lines.mid(0, 5), (QStringList{"", heading, "", "\t # \tSequence\tKey\tTitle\tMusic", ""}));
        QCOMPARE(lines.at(5), QStringLiteral("\t(1)\t1C2C\tG\tAmazing Grace\tNew Britain"));
        QCOMPARE(lines.at(6), QStringLiteral("\t(2)\t\t\tJohn 3 verse 16 - 18"));
        QCOMPARE(lines.at(7), QStringLiteral("\t(3)\t\t\tConfession"));
        QCOMPARE(lines.at(8), QStringLiteral("\t(4)\t\t\tEaster Talk"));
        QCOMPARE(lines.at(9), QStringLiteral("\t(5)\t12\tD\t") + QString(60, QLatin1Char('t')));
        QCOMPARE(lines.at(10), QStringLiteral("\t(6)\t12\tD\t") + QString(60, QLatin1Char('t')) + "...");
        QCOMPARE(lines.mid(11), (QStringList{"", QString(72, QLatin1Char('_')), ""}));

        // The RTF: centred heading, bold and underlined at size + 4; the tab
        // stops at 1, 12, 48, 60 and 160 mm; colours by kind.
        QVERIFY(rtf.contains("\\pard\\qc\\plain\\f0\\fs28\\cf1\\b\\ul Service Plan"));
        QVERIFY(rtf.contains("\\tx57\\tx680\\tx2721\\tx3402\\tx9071"));
        QVERIFY(rtf.contains("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;"
                             "\\red10\\green180\\blue10;}"));
        auto lineColour = [&](int line) {
            const QTextBlock b = back.findBlockByNumber(line);
            return b.begin().fragment().charFormat().foreground().color();
        };
        QCOMPARE(lineColour(5), QColor(0, 0, 0));
        QCOMPARE(lineColour(6), QColor(255, 0, 0));
        QCOMPARE(lineColour(7), QColor(0, 0, 255));
        QCOMPARE(lineColour(8), QColor(10, 180, 10));
        // The sequence is bold; the spacer line is 6 points smaller.
        QVERIFY(rtf.contains("\\b \\tab 1C2C"));
        QCOMPARE(back.findBlockByNumber(4).charFormat().fontPointSize(), 4.0);
    }

    void titleCut_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::newRow("60 at size 10") << 10 << 60 << 60;
        QTest::newRow("61 at size 10") << 10 << 61 << 63;
        QTest::newRow("35 at size 16") << 16 << 35 << 35;
        QTest::newRow("36 at size 16") << 16 << 36 << 38;
        QTest::newRow("61 at size 14") << 14 << 61 << 63;
    }
    void titleCut()
    {
        QFETCH(int, size);
        QFETCH(int, length);
        QFETCH(int, shown);
        const QString t = PlanDocument::shownTitle(QString(length, QLatin1Char('x')), size);
        QCOMPARE(t.size(), shown);
        QCOMPARE(t.endsWith(QStringLiteral("...")), shown != length);
    }

    void smallSpacerKeepsSize()
    {
        QTextDocument doc;
        PlanDocument::build(doc, {QStringLiteral("T"), QDate(2026, 12, 13), QStringLiteral("Arial"), 6}, fixture());
        QCOMPARE(doc.findBlockByNumber(4).charFormat().fontPointSize(), 6.0);
    }
};

QTEST_MAIN(TstPlanDocument)
#include "tst_plandocument.moc"
