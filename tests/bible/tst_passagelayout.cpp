// The layout of a verse in lines, and the comma wrap of long verses.
#include "bible/passagelayout.h"

#include <QTest>

class TstPassageLayout : public QObject
{
    Q_OBJECT
private slots:
    void layOut_data()
    {
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QString>("lines"); // joined with "|" for CR LF
        QTest::newRow("no marks") << "In the beginning God created the heaven and the earth."
                                  << "In the beginning God created the heaven and the earth.";
        QTest::newRow("five marks") << "one. two; three! four? five." << "one.|two;|three!|four?|five.";
        QTest::newRow("spaced stops inside") << "x . . . y" << "x ...y";
        QTest::newRow("spaced stops at the end") << "x . . ." << "x .|.|.";
        QTest::newRow("stop closed by a quote") << "He said, Go.\" And he went." << "He said, Go.\"|And he went.";
        QTest::newRow("question closed by a quote") << "Who is it?\" he asked" << "Who is it?\" he asked";
        QTest::newRow("empty") << "" << "";
        // Over 90 characters with no break mark: broken after the last ", ".
        QTest::newRow("long verse, commas")
            << "And the LORD spake unto Moses, saying, Speak unto the children of Israel, that they bring me an offering"
            << "And the LORD spake unto Moses, saying, Speak unto the children of Israel,|that they bring me an offering";
        // Broken again on the commas of numbers: every digit stays.
        QTest::newRow("long verse, numbers")
            << "And there went out of the camp of Israel, of every tribe a thousand, 10,000 men of war armed for the "
               "battle against the Midianites and 12,000 of the other tribe, that they might keep the passage"
            << "And there went out of the camp of Israel, of every tribe a thousand, 10,|000 men of war armed for the "
               "battle against the Midianites and 12,|000 of the other tribe,|that they might keep the passage";
        // A break mark comes first: no comma wrap.
        QTest::newRow("long verse with a full stop")
            << "And God said. Let there be lights in the firmament of the heaven, to divide the day from the night, and signs"
            << "And God said.|Let there be lights in the firmament of the heaven, to divide the day from the night, and signs";
    }
    void layOut()
    {
        QFETCH(QString, verse);
        QFETCH(QString, lines);
        QCOMPARE(PassageLayout::layOut(verse), QString(lines).replace(QLatin1Char('|'), QStringLiteral("\r\n")));
    }

    // A first line still longer than 100 characters is broken again, at the
    // comma before the last break (a blank after it dropped, anything else
    // kept).
    void wrapAtCommasBreaksAgain()
    {
        const QString a = QString(60, QLatin1Char('a'));
        const QString b = QString(50, QLatin1Char('b'));
        const QString text = a + QStringLiteral(", ") + b + QStringLiteral(", c");
        QCOMPARE(PassageLayout::wrapAtCommas(text), a + QStringLiteral(",\r\n") + b + QStringLiteral(",\r\nc"));
        const QString digits = a + QStringLiteral(",5") + b + QStringLiteral(", c");
        QCOMPARE(PassageLayout::wrapAtCommas(digits), a + QStringLiteral(",\r\n5") + b + QStringLiteral(",\r\nc"));
        // At most 90 characters, or holding a line break: unchanged.
        QCOMPARE(PassageLayout::wrapAtCommas(QStringLiteral("short, text")), QStringLiteral("short, text"));
        const QString broken = a + QStringLiteral("\r\n") + b + QStringLiteral(", c");
        QCOMPARE(PassageLayout::wrapAtCommas(broken), broken);
        // No ", " at all: unchanged.
        const QString plain = QString(120, QLatin1Char('x'));
        QCOMPARE(PassageLayout::wrapAtCommas(plain), plain);
    }
};

QTEST_APPLESS_MAIN(TstPassageLayout)
#include "tst_passagelayout.moc"
