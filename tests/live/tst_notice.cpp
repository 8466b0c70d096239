// Notices: Show slides the notice window in at the top or the bottom of
// the projection, its timer presses Remove after the notice tab's delay,
// and a second Show starts the delay again with a fresh window.
#include "projection/projectionfixture.h"

#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/frmmessage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

class TstNotice : public QObject
{
    Q_OBJECT
    ProjectionFixture f;

private slots:
    void initTestCase() { QVERIFY(f.bringUp()); }

    void init()
    {
        f.beginTest();
        gSecondMonitorTop = 0;
        f.m->txtSeconds->setText(QStringLiteral("10"));
        f.m->txtMessage[1]->setPlainText(QStringLiteral("Will the owner of car Z123 please come out."));
        f.m->txtMessageFontSize->setText(QStringLiteral("30"));
    }

    void cleanup()
    {
        unloadFrmMessage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(f.endTest(), "no message box is shown");
    }

    void cleanupTestCase() { f.tearDown(); }

    void delay_data()
    {
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("ms");
        QTest::newRow("10") << "10" << 10000;
        QTest::newRow("2.5") << "2.5" << 2500;
        QTest::newRow("65.535") << "65.535" << 65535;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "soon" << 0;
        QTest::newRow("70 is beyond the timer") << "70" << 0;
        QTest::newRow("negative") << "-3" << 0;
    }
    void delay()
    {
        QFETCH(QString, seconds);
        QFETCH(int, ms);
        QCOMPARE(FrmMessage::delayMilliseconds(seconds), ms);
        // The window's load arms the timer with it; no interval, no tick.
        f.m->txtSeconds->setText(seconds);
        FrmMessage *w = frmMessage();
        QCOMPARE(w->Timer1->isActive(), ms > 0);
        if (ms > 0)
            QCOMPARE(w->Timer1->interval(), ms);
        unloadFrmMessage();
    }

    // Bottom: from just below the projection up to its bottom edge; top:
    // from just above down to its top edge. Full projection width, the text
    // 100 twips in.
    void slideIn_data()
    {
        QTest::addColumn<bool>("atTop");
        QTest::addColumn<bool>("dual");
        QTest::newRow("bottom, dual screen") << false << true;
        QTest::newRow("top, dual screen") << true << true;
        QTest::newRow("top, single screen") << true << false;
    }
    void slideIn()
    {
        QFETCH(bool, atTop);
        QFETCH(bool, dual);
        gDualScreen = dual;
        gSecondMonitorTop = 0;
        f.m->optTop->setChecked(atTop);
        f.m->OptBottom->setChecked(!atTop);
        QCOMPARE(f.m->bMessageAtTop, atTop);
        f.m->cmdNotify_Click();
        QVERIFY(frmMessageLoaded());
        FrmMessage *w = frmMessage();
        QVERIFY(w->isVisible());
        QCOMPARE(w->leftTwips(), dual ? double(gPrimaryWidth) : 0.0);
        QCOMPARE(w->widthTwips(), double(gDisplayW));
        QCOMPARE(w->lblMessage->leftTwips(), 100.0);
        QCOMPARE(w->lblMessage->widthTwips(), double(gDisplayW - 50));
        QVERIFY(w->heightTwips() > 0);
        QCOMPARE(w->heightTwips(), w->lblMessage->heightTwips());
        QCOMPARE(w->topTwips(), atTop ? 0.0 : gDisplayH - w->heightTwips());
        QCOMPARE(w->lblMessage->caption(), f.m->txtMessage[1]->toPlainText());
        QCOMPARE(w->lblMessage->backColour(), f.m->lMessageBack);
        QCOMPARE(w->lblMessage->foreColour(), f.m->lMessageFore);
    }

    // A long notice wraps, and the window grows with it.
    void longNoticeGrows()
    {
        f.m->cmdNotify_Click();
        const double oneLine = frmMessage()->heightTwips();
        f.m->txtMessage[1]->setPlainText(QString(100, QLatin1Char('W')).replace(10, 1, QLatin1Char(' ')));
        f.m->cmdNotify_Click();
        QVERIFY(frmMessage()->heightTwips() > oneLine);
    }

    // The timer's tick removes the notice; a second Show replaces the
    // window and starts the delay again.
    void removedAfterItsDelay()
    {
        f.m->cmdNotify_Click();
        QPointer<FrmMessage> first(frmMessage());
        QCOMPARE(first->Timer1->interval(), 10000);
        QVERIFY(first->Timer1->isActive());

        f.m->txtSeconds->setText(QStringLiteral("4"));
        f.m->cmdNotify_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        FrmMessage *second = frmMessage();
        QCOMPARE(second->Timer1->interval(), 4000);
        QVERIFY(second->Timer1->isActive());

        second->Timer1_Timer();
        QVERIFY(!frmMessageLoaded());
        QVERIFY(!f.m->bRemovingMessage);
    }

    // M on the projection shows the notice, and M again removes it; Esc
    // removes a notice that is shown.
    void noticeKey()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key('M');
        QVERIFY(frmMessageLoaded() && frmMessage()->isVisible());
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        f.key('M');
        QVERIFY(!frmMessageLoaded());
        f.key('M');
        QVERIFY(frmMessageLoaded());
        f.key(Vk::Escape);
        QVERIFY(!frmMessageLoaded());
        QVERIFY(!gScreenDriven);
    }
};

QTEST_MAIN(TstNotice)
#include "tst_notice.moc"
