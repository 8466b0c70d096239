// The plan editor as View, Service Plan Email/Print Editor opens it on a
// plan added through the main window's list: it opens on the top of the
// plan (heading and first columns in view), inside the operator's
// monitor, as large as the plan needs there.
#include "common/fixtures.h"
#include "common/plancontrols.h"
#include "common/mainwindowfixture.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "plan/frmpreview.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/recordset.h"
#include "reports/frmprintoptions.h"

#include <QApplication>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

class TstPlanEditorOpen : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};
    int m_inPlan = 0;

    void addToPlan(const QString &title)
    {
        fx.m->entryListPanel()->cmdShowAll_Click();
        fx.m->datPrimaryRS->recordset().findFirst(QStringLiteral("Title=?"), {title});
        QVERIFY(!fx.m->datPrimaryRS->recordset().noMatch());
        fx.m->planPanel()->popAddToPlan_Click();
        ++m_inPlan;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        for (int i = 1; i <= 40; ++i)
            fx.ownDb->addEntry(QStringLiteral("Hymn %1").arg(i, 2, 10, QLatin1Char('0')), "Watts",
                               {{"Music", "ST ANNE"}, {"Key", "C"}});
        Printer::systemDefaultPrinter = [] { return QString(); };
        QVERIFY(fx.bringUp());
        for (int i = 1; i <= 3; ++i)
            addToPlan(QStringLiteral("Hymn %1").arg(i, 2, 10, QLatin1Char('0')));
    }

    void init() { fx.beginTest(); }
    void cleanup() { QVERIFY(fx.endTest()); }
    void cleanupTestCase() { fx.tearDown(); }

    void opensOnTheTop_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("entries");
        QTest::newRow("portrait, short plan") << false << 3;
        QTest::newRow("landscape, short plan") << true << 3;
        QTest::newRow("portrait, plan longer than the monitor") << false << 40;
        QTest::newRow("landscape, plan longer than the monitor") << true << 40;
    }
    void opensOnTheTop()
    {
        QFETCH(bool, landscape);
        QFETCH(int, entries);
        while (m_inPlan < entries)
            addToPlan(QStringLiteral("Hymn %1").arg(m_inPlan + 1, 2, 10, QLatin1Char('0')));
        FrmPrintOptions *o = frmPrintOptions();
        (landscape ? o->optLand : o->optPortrait)->setChecked(true);
        landscape ? o->optLand_Click() : o->optPortrait_Click();
        o->txtFontSize->setText(QStringLiteral("10"));
        o->Command1_Click();

        bool seen = false;
        int caret = -1, scrolledDown = -1, scrolledRight = -1, hiddenBelow = -1, hiddenRight = -1;
        QRect frame;
        QRect heading;
        QRect viewport;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *p = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
            if (!p || seen || !p->isVisible())
                return;
            seen = true;
            QTest::qWait(200);
            caret = p->RTB->textCursor().position();
            scrolledDown = p->RTB->verticalScrollBar()->value();
            scrolledRight = p->RTB->horizontalScrollBar()->value();
            hiddenBelow = p->RTB->verticalScrollBar()->maximum();
            hiddenRight = p->RTB->horizontalScrollBar()->maximum();
            frame = p->frameGeometry();
            viewport = p->RTB->viewport()->rect();
            // The heading's line, as the box shows it.
            QTextCursor c(p->RTB->document()->findBlockByNumber(1));
            heading = p->RTB->cursorRect(c);
            p->tbToolBar_ButtonClick(QStringLiteral("Happy"));
        });
        poll.start(50);
        fx.m->planPanel()->mnuPlanEdit_Click();
        poll.stop();
        QVERIFY(seen);
        QCOMPARE(caret, 0);
        QCOMPARE(scrolledDown, 0);
        QCOMPARE(scrolledRight, 0);
        QVERIFY2(viewport.contains(heading), "the heading shows");
        const QRect monitor = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(monitor.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        // As large as the plan needs, as far as the monitor allows: a short
        // plan shows whole; a long one fills the monitor's height.
        if (entries <= 3)
            QCOMPARE(hiddenBelow, 0);
        else
            QVERIFY2(frame.height() > monitor.height() * 3 / 4, qPrintable(QString::number(frame.height())));
        // The portrait line fits the monitor's width and shows whole.
        if (!landscape)
            QCOMPARE(hiddenRight, 0);
    }

    // Landscape chosen in the open editor: the box widens for the longer
    // line, and the window stays on the operator's monitor.
    void landscapeWidensTheOpenEditor()
    {
        FrmPrintOptions *o = frmPrintOptions();
        o->optPortrait->setChecked(true);
        o->optPortrait_Click();
        o->Command1_Click();
        bool seen = false;
        int portraitWidth = 0, landscapeWidth = 0, lineWidth = 0;
        QRect frame;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *p = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
            if (!p || seen || !p->isVisible())
                return;
            seen = true;
            QTest::qWait(100);
            portraitWidth = p->RTB->viewport()->width();
            QTest::mouseClick(p->optLand, Qt::LeftButton, {}, QPoint(4, p->optLand->height() / 2));
            QTest::qWait(200);
            landscapeWidth = p->RTB->viewport()->width();
            lineWidth = p->RTB->lineWrapColumnOrWidth();
            frame = p->frameGeometry();
            p->tbToolBar_ButtonClick(QStringLiteral("Happy"));
        });
        poll.start(50);
        fx.m->planPanel()->mnuPlanEdit_Click();
        poll.stop();
        QVERIFY(seen);
        QVERIFY2(landscapeWidth > portraitWidth, qPrintable(QStringLiteral("%1 -> %2").arg(portraitWidth).arg(landscapeWidth)));
        const QRect monitor = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(monitor.contains(frame));
        // As wide as the line, or as the monitor allows.
        QVERIFY(landscapeWidth >= lineWidth || frame.width() > monitor.width() - 64);
        frmPrintOptions()->optPortrait_Click();
        frmPrintOptions()->Command1_Click();
    }

    // The editor's title names the plan the main window's plan label names:
    // none while it is "Not named", the file's name once it is saved.
    void titleNamesThePlan()
    {
        const auto titleOfEditor = [this] {
            QString title;
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&] {
                auto *p = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
                if (!p || !title.isEmpty() || !p->isVisible())
                    return;
                title = p->windowTitle();
                p->tbToolBar_ButtonClick(QStringLiteral("Happy"));
            });
            poll.start(50);
            fx.m->planPanel()->mnuPlanEdit_Click();
            return title;
        };
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nNot named"));
        QCOMPARE(titleOfEditor(), QStringLiteral("Service Plan Preview/Edit"));
        const QString file = fx.folder.filePath(QStringLiteral("Morning.pln"));
        PlanPanel::choosePlanFileToSave = [file](const QString &, const QString &) { return file; };
        fx.m->planPanel()->mnuSaveSongPlan_Click();
        QCOMPARE(fx.m->planPanel()->planLabel(), QStringLiteral("Service Plan:\r\nMorning"));
        QCOMPARE(titleOfEditor(), QStringLiteral("Service Plan Preview/Edit for Morning"));
    }
};

QTEST_MAIN(TstPlanEditorOpen)
#include "tst_planeditoropen.moc"
