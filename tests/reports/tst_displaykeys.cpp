// The key help of the projection: its 40 lines with both choices of the
// navigation keys, the window's place and its printout.
#include "common/pdftext.h"
#include "core/module1.h"
#include "platform/printer.h"
#include "platform/vkeys.h"
#include "reports/displaykeys.h"
#include "reports/frmdisplaykeys.h"
#include "settings/displaysettings.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TstDisplayKeys : public QObject
{
    Q_OBJECT

private slots:
    void helpText_data()
    {
        QTest::addColumn<int>("nextKey");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("down and up") << 40 << "<Enter>,<Down Arrow>\t\tNext line/verse"
                                     << "<Up Arrow>\t\t\tPrevious line/verse";
        QTest::newRow("right and left") << 39 << "<Enter>,<Right Arrow>\t\tNext line/verse"
                                        << "<Left Arrow>\t\t\tPrevious line/verse";
    }
    void helpText()
    {
        QFETCH(int, nextKey);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        const QString text = DisplayKeys::helpText(nextKey);
        QVERIFY(text.endsWith("\r\n"));
        const QStringList lines = text.split("\r\n");
        QCOMPARE(lines.size(), 41); // 40 lines, each ended
        QCOMPARE(lines.at(0), line1);
        QCOMPARE(lines.at(1), line2);
        // Lines 14 and 15 name the arrows they always named.
        QCOMPARE(lines.at(13), QStringLiteral("<CTRL><Left Arrow>\t\tResume Sequence entry Left."));
        QCOMPARE(lines.at(14), QStringLiteral("<CTRL><Right Arrow>\t\tResume Sequence entry Right."));
        QCOMPARE(lines.at(28), QString(121, '-'));
        QCOMPARE(lines.at(29), QStringLiteral("<F2> - <F4> \t\t\tProjector Functions."));
        QCOMPARE(lines.at(31), QString(121, '-'));
        QCOMPARE(lines.at(32), QStringLiteral("ADDITIONAL BIBLE COMMANDS:"));
        QCOMPARE(lines.at(34), QStringLiteral("(first part of book name) (after above)\tEnter book."));
        QCOMPARE(lines.at(39), QStringLiteral("\\\t\t\t\tHot Key for Bible (just enter book etc.)"));
    }

    void windowShowsTheTextAndPrintsItself()
    {
        QTemporaryDir out;
        Printer::instance().redirectToPdf(out.path());
        displaySettings().keyNext = Vk::Right;
        FrmDisplayKeys *w = frmDisplayKeys();
        QVERIFY(w->txtKeys->isReadOnly());
        QVERIFY(w->txtKeys->toPlainText().startsWith("<Enter>,<Right Arrow>"));
        QCOMPARE(w->txtKeys->toPlainText().count('\n'), 39);
        // The descriptions of keys followed by more than one tab start in
        // one column.
        w->show();
        QSet<int> starts;
        for (QTextBlock b = w->txtKeys->document()->begin(); b.isValid(); b = b.next()) {
            const QString text = b.text();
            const int last = int(text.lastIndexOf('\t'));
            if (text.count('\t') < 2)
                continue;
            const QTextLine line = b.layout()->lineAt(0);
            starts << qRound(line.cursorToX(last + 1));
        }
        QCOMPARE(starts.size(), 1);
        w->show();
        w->cmdPrint->click();
        QCOMPARE(Printer::instance().documentsEnded(), 1);
        QCOMPARE(pdftext::pages(Printer::instance().lastOutputFile()).size(), 1);
        QVERIFY(!frmDisplayKeysLoaded());
        w = frmDisplayKeys();
        w->cmdOK->click();
        QVERIFY(!frmDisplayKeysLoaded());
        displaySettings().keyNext = 0;
    }
};

QTEST_MAIN(TstDisplayKeys)
#include "tst_displaykeys.moc"
