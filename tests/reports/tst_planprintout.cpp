// The service plan printout and its dialog: the lists per sheet, columns
// and cuts by size, colours by kind, open lines without music, refused
// settings, the service date, the stored choices and the preview's check.
#include "common/fixtures.h"
#include "common/pdftext.h"
#include "core/dbglobals.h"
#include "platform/dbworkspace.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/settingsstore.h"
#include "reports/frmprintoptions.h"
#include "reports/planprintout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Row = PlanDocument::Row;

class TstPlanPrintout : public QObject
{
    Q_OBJECT
    QTemporaryDir m_out;
    Printer &p = Printer::instance();

    static Row row(double number, const QString &sequence, const QString &key, const QString &title,
                   const QString &music = QString())
    {
        Row r;
        r.planNumber = number;
        r.sequence = sequence;
        r.key = key.isEmpty() ? QVariant() : QVariant(key);
        r.title = title;
        r.music = music.isEmpty() ? QVariant() : QVariant(music);
        r.bibleRef = 0;
        r.liturgy = 0;
        return r;
    }
    static PlanPrintout::Options options(const QString &size, const QString &lists)
    {
        return {"Morning Service", QDate(2026, 12, 20), "Arial", size, "1", lists};
    }
    QStringList printed(const QList<Row> &rows, const PlanPrintout::Options &o, QStringList *errors = nullptr)
    {
        PlanPrintout::print(p, rows, o, [&](const QString &e) {
            if (errors)
                *errors << e;
        });
        QStringList lines;
        for (const QString &page : pdftext::pages(p.lastOutputFile()))
            lines << pdftext::lines(page);
        return lines;
    }

private slots:
    void init()
    {
        QVERIFY(m_out.isValid());
        p.redirectToPdf(m_out.path());
        p.setOrientation(1);
    }

    void colours_data()
    {
        QTest::addColumn<bool>("presentation");
        QTest::addColumn<int>("bibleRef");
        QTest::addColumn<bool>("liturgy");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("song") << false << 0 << false << QColor(Qt::black);
        QTest::newRow("presentation") << true << 0 << false << QColor(10, 180, 10);
        QTest::newRow("Bible passage") << false << 7 << false << QColor(255, 0, 0);
        QTest::newRow("liturgy") << false << 0 << true << QColor(0, 0, 255);
        QTest::newRow("presentation and liturgy") << true << 0 << true << QColor(0, 0, 255);
        QTest::newRow("Bible passage with a presentation") << true << 7 << false << QColor(255, 0, 0);
    }
    void colours()
    {
        QFETCH(bool, presentation);
        QFETCH(int, bibleRef);
        QFETCH(bool, liturgy);
        QFETCH(QColor, colour);
        Row r = row(1, "1", "", "X");
        if (presentation)
            r.powerPointFile = "show.ppt";
        r.bibleRef = bibleRef;
        r.liturgy = liturgy ? -1 : 0;
        QCOMPARE(PlanPrintout::colourOf(r), colour);
    }

    void columnsAndCutsBySize_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("cut");
        QTest::newRow("size 10") << "10" << 45;
        QTest::newRow("size 11") << "11" << 40;
    }
    void columnsAndCutsBySize()
    {
        QFETCH(QString, size);
        QFETCH(int, cut);
        const QString exact(cut, QLatin1Char('i')); // narrow: the music still fits after it
        const QString longer = QString(cut, QLatin1Char('l')) + "TAIL";
        const QStringList lines = printed({row(1, "1C2C", "G", exact, "Tune A"), row(2, "12", "", longer),
                                           row(3, "1", "D", "After open line", "Tune B")},
                                          options(size, "1"));
        QVERIFY2(lines.size() == 6, qPrintable(lines.join("\n")));
        QCOMPARE(lines.at(0).trimmed(), QStringLiteral("Morning Service ") + PlanDocument::longDate(QDate(2026, 12, 20)));
        QVERIFY(lines.at(1).contains(QRegularExpression("^\\s*#\\s+Sequence\\s+Key\\s+Title\\s+Music$")));
        QVERIFY2(lines.at(2).contains(QRegularExpression("^\\s*\\(\\s*1\\s*\\)\\s+1C2C\\s+G\\s+" + exact + "\\s+Tune A$")),
                 qPrintable(lines.at(2)));
        // Cut with "..." after it; no music leaves the line open, the next
        // item still starts its own line.
        QVERIFY2(lines.at(3).contains(QRegularExpression("^\\s*\\(\\s*2\\s*\\)\\s+12\\s+" + QString(cut, 'l') + "\\.\\.\\.$")),
                 qPrintable(lines.at(3)));
        QVERIFY(lines.at(4).contains(QRegularExpression("^\\s*\\(\\s*3\\s*\\)\\s+1\\s+D\\s+After open line\\s+Tune B$")));
        QVERIFY(lines.at(5).contains(QRegularExpression("^\\s*_{72}$")));
        // The title column lies further right at the smaller size.
        const int titleAt = lines.at(1).indexOf("Title") - lines.at(1).indexOf("#");
        QVERIFY(size == "10" ? titleAt > 30 : titleAt < 35);
    }

    void listsPerSheet_data()
    {
        QTest::addColumn<QString>("lists");
        QTest::addColumn<int>("headings");
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("two and a half") << "2.5" << 3;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-2" << 0;
        QTest::newRow("no number") << "many" << 0;
    }
    void listsPerSheet()
    {
        QFETCH(QString, lists);
        QFETCH(int, headings);
        const QStringList lines = printed({row(1, "1", "", "Only item", "Tune")}, options("10", lists));
        QCOMPARE(int(lines.filter("Morning Service").size()), headings);
        QCOMPARE(int(lines.filter("Only item").size()), headings);
        QCOMPARE(pdftext::pages(p.lastOutputFile()).size() >= 1, true);
    }

    void refusedSizeIsReportedAndPrintingGoesOn()
    {
        QStringList errors;
        const QStringList lines = printed({row(1, "1", "", "Item", "Tune")}, options("0", "1"), &errors);
        QVERIFY(!errors.isEmpty());
        QVERIFY(lines.filter("Item").size() == 1);
    }

    void copiesAreRoundedHalfToEven()
    {
        PlanPrintout::Options o = options("10", "1");
        o.copies = "2.5";
        printed({row(1, "1", "", "Item", "Tune")}, o);
        QCOMPARE(pdftext::pages(p.lastOutputFile()).size(), 2);
        p.setCopies(1);
    }

    void dialogLoadsStoresAndChecks()
    {
        fixtures::TempSettings settings;
        fixtures::TempDatabase db;
        QVERIFY(db.isValid());
        gDb = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        MsgBoxRecorder rec;
        SaveSetting("Options", "PrintPlan", "Evening");
        SaveSetting("Options", "PrintFontSize", "12pt");
        FrmPrintOptions::today = [] { return QDate(2026, 12, 14); }; // a Monday
        FrmPrintOptions *d = frmPrintOptions();
        QCOMPARE(d->DTPicker1->date(), QDate(2026, 12, 20));
        QCOMPARE(d->txtTitle->text(), QStringLiteral("Evening"));
        QCOMPARE(d->txtFontSize->text(), QStringLiteral("12"));
        QCOMPARE(d->txtCopiesperSheet->text(), QStringLiteral("3"));
        QCOMPARE(d->cboFonts->currentText(), QStringLiteral("Arial"));
        QVERIFY(d->optPortrait->isChecked());

        // An empty plan: nothing printed, the dialog stays.
        d->cmdOK->click();
        QCOMPARE(rec.texts().last(), QStringLiteral("Nothing to print."));
        QVERIFY(frmPrintOptionsLoaded());

        // The preview refuses sizes above 16 and texts that are no number.
        int previews = 0;
        FrmPrintOptions::showPreview = [&](const PlanPrintout::Options &o) {
            ++previews;
            QCOMPARE(o.title, QStringLiteral("Typed"));
        };
        for (const char *size : {"16.5", "big"}) {
            d->txtFontSize->setText(size);
            d->cmdPreview->click();
            QCOMPARE(rec.texts().last(), QStringLiteral("Default font size maximum is 16"));
        }
        QCOMPARE(previews, 0);
        d->txtTitle->setText("Typed");
        d->txtFontSize->setText("16");
        d->cmdPreview->click();
        QCOMPARE(previews, 1);
        // The preview replaced the dialog, which stored what was typed.
        QVERIFY(!frmPrintOptionsLoaded());
        QCOMPARE(SettingsStore::readText("Options", "PrintPlan", QString()), QStringLiteral("Typed"));
        QCOMPARE(SettingsStore::readText("Options", "PrintFontSize", QString()), QStringLiteral("16"));

        // A Sunday is its own service date.
        FrmPrintOptions::today = [] { return QDate(2026, 12, 13); };
        QCOMPARE(frmPrintOptions()->DTPicker1->date(), QDate(2026, 12, 13));
        frmPrintOptions()->Command1->click();
        QVERIFY(!frmPrintOptionsLoaded());
        FrmPrintOptions::today = [] { return QDate::currentDate(); };
        gDb.reset();
        jet::Workspace::defaultWorkspace().close();
    }

    void dialogPrintsThePlan()
    {
        fixtures::TempSettings settings;
        fixtures::TempDatabase db;
        const qint64 a = db.addEntry("Amazing Grace", "Newton", {{"Sequence", "1C2C"}, {"Music", "New Britain"}});
        const qint64 b = db.addEntry("Psalm 23", "", {{"BibleRef", 4}, {"BibleEndRef", 5}, {"Sequence", "1"}});
        QVERIFY(fixtures::exec(db.path(), "Insert into Plan (Ref, PlanNumber) values (?, 2)", {a}));
        QVERIFY(fixtures::exec(db.path(), "Insert into Plan (Ref, PlanNumber) values (?, 1)", {b}));
        gDb = jet::Workspace::defaultWorkspace().openDatabase(db.path(), true, false);
        MsgBoxRecorder rec;
        FrmPrintOptions *d = frmPrintOptions();
        d->txtCopiesperSheet->setText("2");
        d->cmdOK->click();
        QVERIFY(!frmPrintOptionsLoaded());
        const QStringList lines = pdftext::lines(pdftext::read(p.lastOutputFile()));
        QCOMPARE(int(lines.filter("Service Plan").size()), 2);
        const QStringList items = lines.filter(QRegularExpression("^\\s*\\(\\s*\\d\\s*\\)"));
        QVERIFY2(items.size() == 4, qPrintable(lines.join("\n")));
        QVERIFY(items.at(0).contains("Psalm 23"));
        QVERIFY(items.at(1).contains("Amazing Grace") && items.at(1).contains("New Britain"));
        QCOMPARE(SettingsStore::readText("Options", "PrintCopiesPerSheet", QString()), QStringLiteral("2"));
        gDb.reset();
        jet::Workspace::defaultWorkspace().close();
    }

    void orientationButtonsSetThePrinter()
    {
        FrmPrintOptions *d = frmPrintOptions();
        d->optLand->click();
        QCOMPARE(p.orientation(), 2);
        d->optPortrait->click();
        QCOMPARE(p.orientation(), 1);
        unloadFrmPrintOptions();
    }
};

QTEST_MAIN(TstPlanPrintout)
#include "tst_planprintout.moc"
