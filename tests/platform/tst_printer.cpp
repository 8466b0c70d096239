// The printer layer: column tabs, line ends, automatic and explicit page
// breaks, abandoning a document, copies, and what reaches the PDF.
#include "common/pdftext.h"
#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstPrinter : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Printer &p = Printer::instance();

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        p.redirectToPdf(m_dir.path());
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(10);
        p.setBold(false);
        p.setUnderline(false);
        p.setCopies(1);
        p.setOrientation(1);
    }

    void columnTabsAndLineEnds()
    {
        const double col = p.columnWidth();
        const double line = p.textHeight();
        QVERIFY(col > 60 && col < 150);   // an average Arial 10 character
        QVERIFY(line > 200 && line < 260);
        p.print({Printer::tab(5), QStringLiteral("Abc"), Printer::tab(20), QStringLiteral("Def")}, Printer::KeepLine);
        QCOMPARE(p.currentY(), 0.0);
        QCOMPARE(p.currentX(), 19 * col + p.textWidth(QStringLiteral("Def")));
        // A tab left of the position goes to that column of the next line.
        p.print({Printer::tab(5), QStringLiteral("Next")}, Printer::KeepLine);
        QCOMPARE(p.currentY(), line);
        QCOMPARE(p.currentX(), 4 * col + p.textWidth(QStringLiteral("Next")));
        // An empty print ends the open line, a second one gives an empty line.
        p.print();
        QCOMPARE(p.currentX(), 0.0);
        QCOMPARE(p.currentY(), 2 * line);
        p.print();
        QCOMPARE(p.currentY(), 3 * line);
        // A font twice the size measures about twice as large.
        const double width10 = p.textWidth(QStringLiteral("Abc"));
        p.setFontSize(20);
        QVERIFY(p.textWidth(QStringLiteral("Abc")) > 1.8 * width10);
        QVERIFY(p.textHeight() > 1.8 * line);
        p.setFontSize(10);
        p.killDoc();
    }

    void numbersPrintWithSignSpace_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 5.0 << " 5 ";
        QTest::newRow("negative") << -3.0 << "-3 ";
        QTest::newRow("fraction") << 2.5 << " 2.5 ";
        QTest::newRow("zero") << 0.0 << " 0 ";
    }
    void numbersPrintWithSignSpace()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Printer::number(value), text);
    }

    void pagesBreakByThemselvesAndOnRequest()
    {
        // 150 lines do not fit one page: the printer turns pages itself.
        for (int i = 1; i <= 150; ++i)
            p.print({QStringLiteral("Line %1").arg(i)});
        const int automatic = p.page();
        QVERIFY(automatic >= 2);
        p.newPage();
        QCOMPARE(p.page(), automatic + 1);
        QCOMPARE(p.currentY(), 0.0);
        p.print({QStringLiteral("Last page")});
        p.endDoc();
        QCOMPARE(p.page(), 1);
        const QStringList pages = pdftext::pages(p.lastOutputFile());
        QCOMPARE(pages.size(), automatic + 1);
        // No line was lost or doubled, and each page's last line fits on it.
        QStringList all;
        for (const QString &page : pages)
            all << pdftext::lines(page);
        QCOMPARE(all.size(), 151);
        QCOMPARE(all.first().trimmed(), QStringLiteral("Line 1"));
        QCOMPARE(all.at(149).trimmed(), QStringLiteral("Line 150"));
        QCOMPARE(pdftext::lines(pages.last()), QStringList{QStringLiteral("Last page")});
        const int perPage = int(pdftext::lines(pages.first()).size());
        QCOMPARE(perPage, int(p.pageHeight() / p.textHeight()));
    }

    void abandonedDocumentIsDiscarded()
    {
        p.print({QStringLiteral("Thrown away")});
        p.newPage();
        QCOMPARE(p.page(), 2);
        p.killDoc();
        QCOMPARE(p.page(), 1);
        QCOMPARE(p.currentY(), 0.0);
        p.print({QStringLiteral("Kept")});
        p.endDoc();
        QCOMPARE(p.documentsEnded(), 1);
        const QString text = pdftext::read(p.lastOutputFile());
        QVERIFY(text.contains(QStringLiteral("Kept")));
        QVERIFY(!text.contains(QStringLiteral("Thrown")));
    }

    void copiesRepeatTheDocument()
    {
        p.setCopies(3);
        p.print({QStringLiteral("First")});
        p.newPage();
        p.print({QStringLiteral("Second")});
        p.endDoc();
        const QStringList pages = pdftext::pages(p.lastOutputFile());
        QCOMPARE(pages.size(), 6);
        QVERIFY(pages.at(2).contains(QStringLiteral("First")));
        QVERIFY(pages.at(5).contains(QStringLiteral("Second")));
        QVERIFY_THROWS_EXCEPTION(std::exception, p.setCopies(0));
    }

    void landscapeIsWiderThanHigh()
    {
        const double portraitWidth = p.pageWidth();
        QVERIFY(p.pageHeight() > portraitWidth);
        p.setOrientation(2);
        QCOMPARE(p.orientation(), 2);
        QVERIFY(p.pageWidth() > p.pageHeight());
        p.setOrientation(1);
        QCOMPARE(p.pageWidth(), portraitWidth);
    }

    // The set-up choice is where documents go from then on: a printer of
    // the system by its name or a PDF file; a choice that cannot print
    // says why, and nothing counts as printed.
    void setUpChoiceIsFollowed_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("pdfFile");
        QTest::addColumn<QString>("error");
        QTest::newRow("pdf file") << QString() << QStringLiteral("out/plan.pdf") << QString();
        QTest::newRow("no printer on the machine") << QString() << QString() << QStringLiteral("No printer is set up.");
        QTest::newRow("printer gone") << QStringLiteral("Office") << QString()
                                      << QStringLiteral("The printer \"Office\" is not available.");
        QTest::newRow("pdf under a file") << QString() << QStringLiteral("blocker/plan.pdf")
                                          << QStringLiteral("cannot be written");
    }
    void setUpChoiceIsFollowed()
    {
        QFETCH(QString, printer);
        QFETCH(QString, pdfFile);
        QFETCH(QString, error);
        QDir(m_dir.path()).mkpath(QStringLiteral("out"));
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString file = pdfFile.isEmpty() ? QString() : m_dir.filePath(pdfFile);
        Printer::systemDefaultPrinter = [] { return QString(); };
        // Cancel keeps the destination as it was.
        Printer::chooseInSetUp = [] { return std::nullopt; };
        QVERIFY(!p.setUpDialog(nullptr));
        Printer::chooseInSetUp = [&] { return Printer::Destination{printer, file}; };
        QVERIFY(p.setUpDialog(nullptr));
        Printer::chooseInSetUp = nullptr;
        QCOMPARE(p.chosenPrinter(), printer);
        p.redirectToPdf(QString());
        const int before = p.documentsEnded();
        p.setOrientation(2);
        p.print({QStringLiteral("Chosen")});
        QString thrown;
        try {
            p.endDoc();
        } catch (const std::exception &e) {
            thrown = QString::fromUtf8(e.what());
        }
        p.setOrientation(1);
        // Back to the system's printer for the tests that follow.
        Printer::chooseInSetUp = [] { return Printer::Destination{}; };
        p.setUpDialog(nullptr);
        Printer::chooseInSetUp = nullptr;
        Printer::systemDefaultPrinter = [] { return QString(); };
        if (error.isEmpty()) {
            QCOMPARE(thrown, QString());
            QCOMPARE(p.documentsEnded(), before + 1);
            QVERIFY(pdftext::read(file).contains(QStringLiteral("Chosen")));
            const QSizeF size = pdftext::pageSize(file);
            QVERIFY2(size.width() > size.height(), "landscape reaches the page");
        } else {
            QVERIFY2(thrown.contains(error), qPrintable(thrown));
            QVERIFY(thrown.contains(QStringLiteral("Printer Set up")));
            QCOMPARE(p.documentsEnded(), before);
            if (!file.isEmpty())
                QVERIFY(!QFile::exists(file));
        }
    }
};

QTEST_MAIN(TstPrinter)
#include "tst_printer.moc"
