// The rules of the entry boxes: the title's search key, the default display
// sequence, the key and sequence filters, the key check, the panel scroll,
// the passage layout and the passage title.
#include "editor/entryfields.h"

#include <QTest>

using EntryFields::FilledBoxes;

namespace {

// Boxes filled by their letters: "C" chorus, "1".."7" verses, "E" ending,
// "B" bridge.
FilledBoxes filled(const QString &letters)
{
    FilledBoxes f{};
    for (const QChar c : letters) {
        if (c == QLatin1Char('C'))
            f[0] = true;
        else if (c == QLatin1Char('E'))
            f[8] = true;
        else if (c == QLatin1Char('B'))
            f[9] = true;
        else
            f[std::size_t(c.digitValue())] = true;
    }
    return f;
}

// Types `keys` into a key box from its end, as the box takes them (at most
// three characters).
QString typeKey(QString text, const QString &keys)
{
    for (const QChar k : keys) {
        const auto c = EntryFields::keyBoxAccepts(text, int(text.size()), 0, k);
        if (!c)
            continue;
        if (*c == EntryFields::kBackspace)
            text.chop(1);
        else if (text.size() < 3)
            text += *c;
    }
    return text;
}

} // namespace

class TstEntryFields : public QObject
{
    Q_OBJECT

private slots:
    void titleX_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::newRow("apostrophe and exclamation") << "Jesus' Love!" << "Jesus Love";
        QTest::newRow("repeated words") << "Holy, holy, holy!" << "Holy holy holy";
        QTest::newRow("every mark") << "a.b,c'd!e?f;g:h\"i" << "abcdefghi";
        QTest::newRow("ampersand stays") << "Faith & Hope" << "Faith & Hope";
        QTest::newRow("grave e") << QString::fromUtf8("Ensemble, chantons Noèl") << "Ensemble chantons Noel";
        QTest::newRow("capital grave stays") << QString::fromUtf8("ÈLAN") << QString::fromUtf8("ÈLAN");
        QTest::newRow("empty") << "" << "";
    }
    void titleX()
    {
        QFETCH(QString, title);
        QFETCH(QString, key);
        QCOMPARE(EntryFields::titleX(title), key);
    }

    void defaultSequence_data()
    {
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("sequence");
        QTest::newRow("chorus only") << "C" << "CC";
        QTest::newRow("verses 1-4 and ending") << "1234E" << "1234E";
        QTest::newRow("no text") << "" << "1";
        QTest::newRow("chorus, verses 1 and 3, ending") << "C13E" << "1C2C3CE";
        QTest::newRow("verses 1-3 and chorus") << "C123" << "1C2C3C";
        QTest::newRow("with bridge and ending") << "C123BE" << "1C2C3CBCE";
        QTest::newRow("verses 2 and 4") << "24" << "1234";
        QTest::newRow("bridge alone") << "B" << "B";
        QTest::newRow("verses and bridge, no chorus") << "12B" << "12B";
        QTest::newRow("longest") << "C1234567BE" << "1C2C3C4C5C6C7CBCE";
    }
    void defaultSequence()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, sequence);
        QCOMPARE(EntryFields::defaultSequence(filled(boxes)), sequence);
        QVERIFY(sequence.size() <= 24);
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("g x m gives Gbm") << "gxm" << "Gbm";
        QTest::newRow("G # m gives G#m") << "G#m" << "G#m";
        QTest::newRow("fourth character dropped") << "G#mb" << "G#m";
        QTest::newRow("digit first dropped") << "3a" << "A";
        QTest::newRow("letter past G dropped") << "hC" << "C";
        QTest::newRow("minor second") << "aM" << "Am";
        QTest::newRow("third only minor") << "Cbx" << "Cb";
        QTest::newRow("after minor only backspace") << "Amb" << "Am";
        QTest::newRow("backspace passes") << "Cb\bm" << "Cm";
    }
    void keyFilter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, result);
        keys.replace(QLatin1Char('\b'), EntryFields::kBackspace);
        QCOMPARE(typeKey(QString(), keys), result);
    }

    void keyFilterInside_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("takes");   // "" = dropped
        // Between the letter and a minor: sharp or flat.
        QTest::newRow("flat between") << "Am" << 1 << 0 << "B" << "b";
        QTest::newRow("sharp between") << "Am" << 1 << 0 << "#" << "#";
        QTest::newRow("other between") << "Am" << 1 << 0 << "x" << "";
        // The whole key selected is typed over from its first character.
        QTest::newRow("over a selection") << "G#m" << 0 << 3 << "d" << "D";
        // A selection of two from the second character: the second again.
        QTest::newRow("second over a selection") << "G#m" << 1 << 2 << "q" << "b";
    }
    void keyFilterInside()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, typed);
        QFETCH(QString, takes);
        const auto c = EntryFields::keyBoxAccepts(text, start, length, typed.at(0));
        QCOMPARE(c ? QString(*c) : QString(), takes);
    }

    void invalidKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("flat alone") << "b" << true;
        QTest::newRow("sharp first") << "#m" << true;
        QTest::newRow("minor first") << "m" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("Bb") << "Bb" << false;
        QTest::newRow("G#m") << "G#m" << false;
    }
    void invalidKey()
    {
        QFETCH(QString, key);
        QFETCH(bool, invalid);
        QCOMPARE(EntryFields::isInvalidKey(key), invalid);
    }

    void sequenceFilter_data()
    {
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("takes");
        QTest::newRow("3 with verse 3 empty") << "C12" << "3" << "";
        QTest::newRow("3 with verse 3") << "C123" << "3" << "3";
        QTest::newRow("lower c with chorus") << "C1" << "c" << "C";
        QTest::newRow("c without chorus") << "1" << "c" << "";
        QTest::newRow("ending") << "1E" << "e" << "E";
        QTest::newRow("bridge missing") << "1E" << "B" << "";
        QTest::newRow("bridge") << "1B" << "b" << "B";
        QTest::newRow("8 never") << "C1234567BE" << "8" << "";
        QTest::newRow("letter") << "C1" << "x" << "";
        QTest::newRow("backspace") << "" << "\b" << "\b";
    }
    void sequenceFilter()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, typed);
        QFETCH(QString, takes);
        const QChar t = typed == QLatin1String("\b") ? EntryFields::kBackspace : typed.at(0);
        const auto c = EntryFields::sequenceBoxAccepts(t, filled(boxes));
        const QString got = !c ? QString() : *c == EntryFields::kBackspace ? QStringLiteral("\b") : QString(*c);
        QCOMPARE(got, takes);
    }

    void panelScroll()
    {
        const int expected[10] = {0, -1, -1, -1, 57, 57, 57, 76, 0, 0};
        for (int box = 0; box < 10; ++box)
            QCOMPARE(EntryFields::panelScrollFor(box).value_or(-1), expected[box]);
    }

    void passageLayout()
    {
        const QString text = QStringLiteral("1 - He said. Go; run! \"Stop.\" Why? Now . . . end");
        QCOMPARE(EntryFields::layoutPassage(text),
                 QStringLiteral("1 - He said.\r\nGo;\r\nrun!\r\n\"Stop.\"\r\nWhy?\r\nNow ...end"));
    }

    void passageTitle_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("title");
        QTest::newRow("one chapter") << "John 3 verse 16" << "John 3 verse 18" << "John 3 verse 16 - 18";
        QTest::newRow("two chapters") << "John 3 verse 16" << "John 4 verse 2" << "John 3 verse 16 - John 4 verse 2";
        QTest::newRow("one verse") << "John 3 verse 16" << "John 3 verse 16" << "John 3 verse 16";
    }
    void passageTitle()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, title);
        QCOMPARE(EntryFields::passageTitle(start, end), title);
    }

    void caption()
    {
        QCOMPARE(EntryFields::captionWithCount(QStringLiteral("Title: ( 4 ) - All -"), 5),
                 QStringLiteral("Title: ( 5 ) - All -"));
        QCOMPARE(EntryFields::captionWithCount(QStringLiteral("Title"), 1), QStringLiteral("Title: ( 1 )"));
    }
};

QTEST_APPLESS_MAIN(TstEntryFields)
#include "tst_entryfields.moc"
