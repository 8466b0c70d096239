// Long fields in the printed service plan, added through the main
// window's list and printed to PDF from Print Service Plan and from the plan
// editor, in both orientations: every word lies on the paper, none is
// lost, and the music stays in its column (also where it goes on below,
// and after the longest title).
#include "common/fixtures.h"
#include "reports/reportspanel.h"
#include "common/plancontrols.h"
#include "common/mainwindowfixture.h"
#include "common/pdftext.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "plan/frmpreview.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/recordset.h"
#include "reports/frmprintoptions.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kLongTitle = QStringLiteral("O God, Our Help in Ages Past, Our Hope for Years to Come Now"); // 60
const QString kLongMusic = QStringLiteral("Tune: St Anne by Croft 1708; harmony Dykes, 1861, arranged");   // 58

} // namespace

class TstPlanLongFields : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};
    QTemporaryDir m_out;

    static QString describe(const pdftext::Word &w)
    {
        return QStringLiteral("\"%1\" at %2,%3-%4,%5 on a page %6 x %7")
            .arg(w.text)
            .arg(w.box.left())
            .arg(w.box.top())
            .arg(w.box.right())
            .arg(w.box.bottom())
            .arg(w.page.width())
            .arg(w.page.height());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready() && m_out.isValid());
        QCOMPARE(kLongTitle.size(), 60);
        QCOMPARE(kLongMusic.size(), 58);
        fx.ownDb->addEntry(kLongTitle, "Watts", {{"Music", "ST ANNE"}, {"Key", "C"}, {"Sequence", "1234"}});
        fx.ownDb->addEntry("Amazing Grace", "Newton", {{"Music", kLongMusic}, {"Key", "G"}});
        Printer::systemDefaultPrinter = [] { return QString(); };
        Printer::instance().redirectToPdf(QString());
        QVERIFY(fx.bringUp());
        for (const QString &title : {kLongTitle, QStringLiteral("Amazing Grace")}) {
            fx.m->entryListPanel()->cmdShowAll_Click();
            fx.m->datPrimaryRS->recordset().findFirst(QStringLiteral("Title=?"), {title});
            QVERIFY(!fx.m->datPrimaryRS->recordset().noMatch());
            fx.m->planPanel()->popAddToPlan_Click();
        }
        fx.boxes->boxes.clear();
    }

    void cleanupTestCase()
    {
        Printer::chooseInSetUp = [] { return Printer::Destination{}; };
        Printer::instance().setUpDialog(nullptr);
        Printer::chooseInSetUp = nullptr;
        fx.tearDown();
    }

    void printedOnThePaper_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("size");
        for (bool editor : {false, true})
            for (bool landscape : {false, true})
                for (int size : {10, 16})
                    QTest::addRow("%s, %s, size %d", editor ? "plan editor" : "Print Service Plan",
                                  landscape ? "landscape" : "portrait", size)
                        << editor << landscape << size;
    }
    void printedOnThePaper()
    {
        QFETCH(bool, editor);
        QFETCH(bool, landscape);
        QFETCH(int, size);
        const QString file = m_out.filePath(QStringLiteral("plan%1.pdf").arg(QTest::currentDataTag()).replace(' ', '_'));
        Printer::chooseInSetUp = [file] { return Printer::Destination{QString(), file}; };
        fx.m->reportsPanel()->mnuPrinterSetUp_Click();
        Printer::chooseInSetUp = nullptr;

        FrmPrintOptions *o = frmPrintOptions();
        (landscape ? o->optLand : o->optPortrait)->setChecked(true);
        landscape ? o->optLand_Click() : o->optPortrait_Click();
        o->txtFontSize->setText(QString::number(size));
        o->txtCopies->setText(QStringLiteral("1"));
        o->txtCopiesperSheet->setText(QStringLiteral("1"));
        if (editor) {
            o->Command1_Click();
            FrmPreview preview(fx.m);
            QVERIFY(preview.Form_Load());
            QCOMPARE(preview.optLand->isChecked(), landscape);
            fx.boxes->queueAnswer(MsgResult::Yes); // one list per page
            preview.tbToolBar_ButtonClick(QStringLiteral("Print"));
        } else {
            o->cmdOK_Click();
        }
        QVERIFY2(QFile::exists(file), qPrintable(fx.boxes->texts().join(" | ")));

        const QList<pdftext::Word> words = pdftext::words(file);
        QVERIFY(!words.isEmpty());
        QCOMPARE(words.first().page.width() > words.first().page.height(), landscape);
        QStringList printed;
        for (const pdftext::Word &w : words) {
            printed << w.text;
            const QRectF paper(QPointF(0, 0), w.page);
            QVERIFY2(paper.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box), qPrintable(describe(w)));
        }
        // Nothing of the music is lost, nor the start of the title.
        for (const QString &word : kLongMusic.split(QLatin1Char(' ')))
            QVERIFY2(printed.contains(word), qPrintable(word + QStringLiteral(" missing from: ") + printed.join(' ')));
        for (const char *word : {"ST", "ANNE", "God,", "Help"})
            QVERIFY2(printed.contains(QLatin1String(word)), word);

        // Where the music column fits on the line, the tunes are in it, the
        // long one also where it goes on below.
        if (size > 10)
            return;
        auto first = [&](const QString &text) {
            for (const pdftext::Word &w : words)
                if (w.text == text)
                    return w;
            return pdftext::Word();
        };
        const double column = first(QStringLiteral("Music")).box.left();
        QVERIFY(column > 0);
        for (const char *word : {"ST", "Tune:", "arranged"}) {
            const pdftext::Word w = first(QLatin1String(word));
            QVERIFY2(w.box.left() > column - 1.5, qPrintable(describe(w) + QStringLiteral(", Music at %1").arg(column)));
        }
        // The long music goes on below its start.
        QVERIFY(first(QStringLiteral("arranged")).box.top() >= first(QStringLiteral("Tune:")).box.top());
    }
};

QTEST_MAIN(TstPlanLongFields)
#include "tst_planlongfields.moc"
