// Rich text: a document with every format the program writes goes out as
// RTF and comes back the same, and RTF from elsewhere reads as expected.
#include "platform/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

namespace {

// The document as text: per paragraph its alignment and tab stops, per
// run its text and format.
QString describe(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        QString line = QStringLiteral("[%1").arg(int(bf.alignment() & Qt::AlignHorizontal_Mask));
        for (const QTextOption::Tab &t : bf.tabPositions())
            line += QStringLiteral(" tab%1").arg(qRound(Rtf::pixelsToTwips(t.position)));
        line += QLatin1Char(']');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList fams = f.fontFamilies().toStringList();
            line += QStringLiteral("{%1|%2|%3%4%5|%6|%7}")
                        .arg(it.fragment().text(), fams.value(0, doc.defaultFont().family()))
                        .arg(f.fontWeight() >= QFont::Bold ? "b" : "")
                        .arg(f.fontItalic() ? "i" : "")
                        .arg(f.fontUnderline() ? "u" : "")
                        .arg(f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF())
                        .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                         : QStringLiteral("auto"));
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TstRtf : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip()
    {
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        QTextCursor c(&doc);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(centred);
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Arial")});
        f.setFontPointSize(14);
        f.setFontWeight(QFont::Bold);
        f.setFontUnderline(true);
        c.insertText(QStringLiteral("Service Plan 13 December 2026"), f);
        QTextBlockFormat tabbed;
        tabbed.setAlignment(Qt::AlignLeft);
        tabbed.setTabPositions({QTextOption::Tab(Rtf::twipsToPixels(57), QTextOption::LeftTab),
                                QTextOption::Tab(Rtf::twipsToPixels(680), QTextOption::LeftTab)});
        QTextCharFormat plain;
        plain.setFontFamilies({QStringLiteral("Times New Roman")});
        plain.setFontPointSize(10);
        plain.setForeground(QColor(255, 0, 0));
        c.insertBlock(tabbed, plain);
        c.insertText(QStringLiteral("\t(1)\t"), plain);
        QTextCharFormat italic = plain;
        italic.setFontItalic(true);
        italic.setForeground(QColor(10, 180, 10));
        c.insertText(QStringLiteral("Caf\u00e9 \u20ac {braces} back\\slash \u4e2d"), italic);
        c.insertText(QStringLiteral("line") + QChar(QChar::LineSeparator) + QStringLiteral("break"), plain);
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        c.insertBlock(right, plain);
        QTextCharFormat under;
        under.setFontFamilies({QStringLiteral("Arial")});
        under.setFontPointSize(8.5);
        under.setFontUnderline(true);
        c.insertText(QStringLiteral("  leading blanks"), under);
        c.insertBlock(right, under);

        const QByteArray rtf = Rtf::write(doc);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}"));
        QVERIFY(rtf.contains("\\qc"));
        QVERIFY(rtf.contains("\\tx57\\tx680"));
        QVERIFY(rtf.contains("\\'e9 \\'80 \\{braces\\} back\\\\slash \\u20013?"));
        QVERIFY(rtf.contains("\\red10\\green180\\blue10;"));
        QVERIFY(rtf.contains("\\fs17"));

        QTextDocument back;
        back.setDefaultFont(doc.defaultFont());
        QVERIFY(Rtf::read(rtf, back));
        QCOMPARE(describe(back), describe(doc));
        QCOMPARE(Rtf::write(back), rtf);
    }

    // A run's font name and text go out and come back as they were, odd
    // letters included.
    void roundTripOddLetters_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("written"); // a part of the RTF
        QTest::newRow("control characters in a font name")
            << QStringLiteral("\x01\x02" "al") << QStringLiteral("Hymn") << QByteArray("\\u1?\\u2?al;}");
        QTest::newRow("tab, line end and return in a font name")
            << QStringLiteral("Ari\tal\nNarrow\r") << QStringLiteral("Hymn") << QByteArray("Ari\\u9?al\\u10?Narrow\\u13?;}");
        QTest::newRow("a semicolon in a font name")
            << QStringLiteral("Ar;ial") << QStringLiteral("Hymn") << QByteArray("Ar\\'3bial;}");
        QTest::newRow("braces and backslash in a font name")
            << QStringLiteral("{Br}ace\\d") << QStringLiteral("Hymn") << QByteArray("\\{Br\\}ace\\\\d;}");
        QTest::newRow("letters beyond Windows-1252 in a font name")
            << QStringLiteral("\u5b8b\u4f53 Caf\u00e9") << QStringLiteral("Hymn") << QByteArray("\\u23435?\\u20307? Caf\\'e9;}");
        QTest::newRow("object replacement letter in the text")
            << QStringLiteral("Arial") << QStringLiteral("a\uFFFCb") << QByteArray("a\\u-4?b");
        QTest::newRow("object replacement letter alone")
            << QStringLiteral("Arial") << QStringLiteral("\uFFFC") << QByteArray("\\u-4?");
        QTest::newRow("control characters in the text")
            << QStringLiteral("Arial") << QStringLiteral("a\x01" "b\x1f" "c") << QByteArray("a\\u1?b\\u31?c");
    }
    void roundTripOddLetters()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(QByteArray, written);
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        QTextCharFormat f;
        f.setFontFamilies({family});
        f.setFontPointSize(12);
        QTextCursor(&doc).insertText(text, f);
        const QByteArray rtf = Rtf::write(doc);
        QVERIFY2(rtf.contains(written), rtf.constData());

        QTextDocument back;
        back.setDefaultFont(doc.defaultFont());
        QVERIFY(Rtf::read(rtf, back));
        QCOMPARE(back.toPlainText(), text);
        QCOMPARE(back.begin().begin().fragment().charFormat().fontFamilies().toStringList(), QStringList{family});
        QCOMPARE(describe(back), describe(doc));
        QCOMPARE(Rtf::write(back), rtf);
    }

    // \u-4 read from elsewhere is written out again.
    void objectLetterFromElsewhere()
    {
        QTextDocument doc;
        QVERIFY(Rtf::read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a\\u-4?b}", doc));
        QCOMPARE(doc.toPlainText(), QStringLiteral("a\uFFFCb"));
        QVERIFY(Rtf::write(doc).contains("a\\u-4?b"));
    }

    // RTF from a word processor: other destinations are skipped, the
    // colour table starts with "auto", \ulnone and \u with its stand-in.
    void foreignRtf()
    {
        const QByteArray rtf =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times;}}\r\n"
            "{\\colortbl ;\\red0\\green0\\blue255;}\r\n{\\stylesheet{\\s0 Normal;}}{\\*\\generator Writer;}"
            "\\viewkind4\\uc1\\pard\\qc\\f1\\fs28\\cf1\\b Bold\\b0  \\ul under\\ulnone  \\u8364?uro\\par\r\n"
            "\\pard\\tx567 \\f0\\fs20\\tab x\\'e9\\par\r\n}";
        QTextDocument doc;
        QVERIFY(Rtf::read(rtf, doc));
        QCOMPARE(doc.toPlainText(), QStringLiteral("Bold under \u20acuro\n\tx\u00e9\n"));
        const QString d = describe(doc);
        QVERIFY2(d.startsWith(QStringLiteral("[4]{Bold|Times|b|14|#0000ff}{ |Times||14|#0000ff}{under|Times|u|14|#0000ff}")),
                 qPrintable(d));
        QVERIFY2(d.contains(QStringLiteral("[1 tab567]{\txé|Arial||10|#0000ff}")), qPrintable(d));
        QVERIFY(!Rtf::read("plain text", doc));
    }

    // Inserting at a cursor keeps what was there.
    void insertAtCursor()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("after"));
        c.setPosition(0);
        QTextDocument part;
        QTextCursor(&part).insertText(QStringLiteral("first"));
        QVERIFY(Rtf::insert(Rtf::write(part), c));
        QCOMPARE(doc.toPlainText(), QStringLiteral("firstafter"));
    }
};

QTEST_MAIN(TstRtf)
#include "tst_rtf.moc"
