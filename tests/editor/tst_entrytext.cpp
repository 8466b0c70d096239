// The entry as clipboard text: a song's parts in reading order with the
// chorus and bridge headed, a liturgy, a Bible passage, and the limit on
// a passage's length.
#include "editor/entrytext.h"

#include <QTest>

class TstEntryText : public QObject
{
    Q_OBJECT

    static QString lines(QString text) { return text.replace(QLatin1Char('|'), QStringLiteral("\r\n")); }

    static EntryText::Song morningSong()
    {
        EntryText::Song s;
        s.title = QStringLiteral("Morning Song");
        s.sequence = QStringLiteral("1C2C");
        s.verses[1] = lines(QStringLiteral("Line a|Line b"));
        s.chorus = QStringLiteral("Line c");
        s.verses[2] = QStringLiteral("Line d");
        s.author = QStringLiteral("A. Writer");
        s.copyright = QStringLiteral("1990 Someone");
        return s;
    }

private slots:
    void song()
    {
        QCOMPARE(EntryText::song(morningSong()),
                 lines(QStringLiteral("\"Morning Song\"||Line a|Line b||Chorus:|Line c||Line d||A. Writer|"))
                     + QStringLiteral("Copyright \u00A9 1990 Someone\r\n\r\n"));
    }

    // Every part, the ending and the headed bridge, in reading order.
    void songWithBridgeAndEnding()
    {
        EntryText::Song s = morningSong();
        s.sequence = QStringLiteral("c1c2");
        s.verses[3] = QStringLiteral("Line e");
        s.verses[8] = QStringLiteral("The end");
        s.bridge = lines(QStringLiteral("Over||the bridge|||again"));
        s.author.clear();
        s.copyright.clear();
        QCOMPARE(EntryText::song(s),
                 lines(QStringLiteral("\"Morning Song\"||Chorus:|Line c||Line a|Line b||Line d||Line e||The end||"
                                      "Bridge:|Over|the bridge||again||")));
    }

    void chorusFirst_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<bool>("chorusFirst");
        QTest::newRow("C1C2C") << "C1C2C" << true;
        QTest::newRow("c1c2") << "c1c2" << true;
        QTest::newRow("1C2C") << "1C2C" << false;
        QTest::newRow("C2") << "C2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void chorusFirst()
    {
        QFETCH(QString, sequence);
        QFETCH(bool, chorusFirst);
        EntryText::Song s = morningSong();
        s.sequence = sequence;
        const QString text = EntryText::song(s);
        QCOMPARE(text.indexOf(QLatin1String("Chorus:")) < text.indexOf(QLatin1String("Line a")), chorusFirst);
    }

    void emptyChorusHasNoHeading()
    {
        EntryText::Song s = morningSong();
        s.chorus.clear();
        QVERIFY(!EntryText::song(s).contains(QLatin1String("Chorus:")));
    }

    void liturgyKeepsItsBlankLines()
    {
        QCOMPARE(EntryText::liturgy(QStringLiteral("Call"), lines(QStringLiteral("Come||all"))),
                 lines(QStringLiteral("\"Call\"||Come||all||")));
    }

    void passage()
    {
        const QList<EntryText::Verse> verses{
            {QStringLiteral("John 3 verse 16"), QStringLiteral("For God so loved. That he gave")},
            {QStringLiteral("John 3 verse 17"), QStringLiteral("For God sent")},
        };
        QCOMPARE(EntryText::passage(QStringLiteral("John 3 verse 16 - 17"), QStringLiteral("KJV"), verses),
                 lines(QStringLiteral("John 3 verse 16 - 17 (KJV)||16:|For God so loved.|That he gave|17:|"
                                      "For God sent|||")));
    }

    void passageLimit_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("500") << 510 << false;
        QTest::newRow("501") << 511 << true;
    }
    void passageLimit()
    {
        QFETCH(int, last);
        QFETCH(bool, tooLong);
        QCOMPARE(EntryText::passageTooLong(10, last), tooLong);
    }
};

QTEST_MAIN(TstEntryText)
#include "tst_entrytext.moc"
