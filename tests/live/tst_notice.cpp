// Notices: Show slides the notice window in at the top or the bottom of
// the projection, its timer presses Remove after the notice tab's delay,
// and a second Show starts the delay again with a fresh window. The notice
// tab's controls: colours, the focus rule and what each does on the focus.
#include "common/mainwindowfixture.h"
#include "core/screengeometry.h"
#include "common/windowcontrols.h"
#include "core/shutdownsettings.h"
#include "live/noticepanel.h"
#include "core/startupgeometry.h"
#include "presentation/presentationstate.h"
#include "projection/projectionstate.h"

#include "platform/settingsstore.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/frmmessage.h"
#include "platform/twips.h"
#include "settings/frmdefaults.h"
#include "settings/projectionsize.h"

#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QTabWidget>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

class TstNotice : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // A control of the notice tab, found as the operator finds it.
    template <class Control = QWidget>
    Control *c(const char *name) const
    {
        return controls::control<Control>(f.m, name);
    }
    QLineEdit *box(const char *name) const { return c<QLineEdit>(name); }
    QPlainTextEdit *text(int i) const { return c<QPlainTextEdit>(i ? "txtMessage1" : "txtMessage0"); }
    QRadioButton *option(bool top) const { return c<QRadioButton>(top ? "optTop" : "OptBottom"); }
    QComboBox *fontList() const { return c<QComboBox>("lstMessageFonts"); }
    NoticePanel *panel() const { return f.m->noticePanel(); }
    // The notice's colours as the shutdown stores them.
    int back() const { return panel()->settings().backColour; }
    int fore() const { return panel()->settings().foreColour; }

private slots:
    void initTestCase() { QVERIFY(f.bringUp()); }

    void init()
    {
        f.beginTest();
        screenGeometry().secondMonitorTop = 0;
        box("txtSeconds")->setText(QStringLiteral("10"));
        text(1)->setPlainText(QStringLiteral("Will the owner of car Z123 please come out."));
        box("txtMessageFontSize")->setText(QStringLiteral("30"));
    }

    void cleanup()
    {
        unloadFrmMessage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(f.endTest(), "no message box is shown");
        // The screens as the stored options give them, after a test that
        // tried others.
        StartupGeometry::SetUpProjectionGeometry();
    }

    void cleanupTestCase() { f.tearDown(); }

    // Opening the notice tab, the font list shows the face the sample is
    // drawn in.
    void fontListShowsTheSamplesFace()
    {
        f.m->SSTab1->setCurrentIndex(0);
        f.m->SSTab1->setCurrentIndex(4);
        QString drawn = QFontInfo(text(0)->font()).family();
        if (drawn.endsWith(QLatin1Char(']')) && drawn.contains(QStringLiteral(" [")))
            drawn.truncate(drawn.lastIndexOf(QStringLiteral(" [")));
        QCOMPARE(fontList()->currentText(), drawn);
    }

    // The font list names each family as the sample is drawn in it: a
    // family made by several foundries is listed by its name alone, once,
    // and picking it draws the sample in it.
    void fontListNamesTheSamplesFont()
    {
        QComboBox *list = fontList();
        QStringList several;
        for (const QString &family : QFontDatabase::families())
            if (family.endsWith(QLatin1Char(']')) && family.contains(QStringLiteral(" [")))
                several << family.left(family.lastIndexOf(QStringLiteral(" [")));
        QStringList listed;
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        for (const QString &name : std::as_const(listed)) {
            QVERIFY2(!name.endsWith(QLatin1Char(']')), qPrintable(name));
            QCOMPARE(listed.count(name), 1);
        }
        if (several.isEmpty())
            QSKIP("no font family here is made by more than one foundry");
        f.m->SSTab1->setCurrentIndex(4);
        const QFont before = text(0)->font();
        const int beforeIndex = list->currentIndex();
        for (const QString &name : std::as_const(several)) {
            const int i = list->findText(name, Qt::MatchFixedString);
            QVERIFY2(i >= 0, qPrintable(name));
            list->setCurrentIndex(i);
            emit list->activated(i);
            // The face drawn, whichever foundry's it is.
            QString drawn = QFontInfo(text(0)->font()).family();
            if (drawn.endsWith(QLatin1Char(']')) && drawn.contains(QStringLiteral(" [")))
                drawn.truncate(drawn.lastIndexOf(QStringLiteral(" [")));
            QCOMPARE(drawn, name);
        }
        text(0)->setFont(before);
        list->setCurrentIndex(beforeIndex);
    }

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
        box("txtSeconds")->setText(seconds);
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
        screenGeometry().dualScreen = dual;
        screenGeometry().secondMonitorTop = 0;
        option(true)->setChecked(atTop);
        option(false)->setChecked(!atTop);
        panel()->cmdNotify_Click();
        QVERIFY(frmMessageLoaded());
        FrmMessage *w = frmMessage();
        QVERIFY(w->isVisible());
        QCOMPARE(w->leftTwips(), dual ? double(screenGeometry().primaryWidth) : 0.0);
        QCOMPARE(w->widthTwips(), double(screenGeometry().displayW));
        QCOMPARE(w->lblMessage->leftTwips(), 100.0);
        QCOMPARE(w->lblMessage->widthTwips(), double(screenGeometry().displayW - 50));
        QVERIFY(w->heightTwips() > 0);
        QCOMPARE(w->heightTwips(), w->lblMessage->heightTwips());
        QCOMPARE(w->topTwips(), atTop ? 0.0 : screenGeometry().displayH - w->heightTwips());
        QCOMPARE(w->lblMessage->caption(), text(1)->toPlainText());
        QCOMPARE(w->lblMessage->backColour(), back());
        QCOMPARE(w->lblMessage->foreColour(), fore());
    }

    // The notice keeps its share of the projection's height whatever the
    // projector's size, as the lyrics and footers do: the share it has at
    // 1024 x 768.
    void shareOfTheProjection_data()
    {
        QTest::addColumn<QSize>("projector");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("3840 x 2160") << QSize(3840, 2160);
    }
    void shareOfTheProjection()
    {
        QFETCH(QSize, projector);
        auto share = [this](QSize size) {
            ProjectionSize::applyPixels(size);
            panel()->cmdNotify_Click();
            const int height = frmMessage()->height();
            return double(height) / Twips::toPixelsYRounded(screenGeometry().displayH);
        };
        const double atReference = share(QSize(1024, 768));
        const double shown = share(projector);
        QVERIFY2(qAbs(shown - atReference) < atReference * 0.1,
                 qPrintable(QStringLiteral("%1 of the height, %2 at 1024 x 768").arg(shown).arg(atReference)));
        QCOMPARE(frmMessage()->width(), Twips::toPixelsXRounded(screenGeometry().displayW));
    }

    // A long notice wraps, and the window grows with it.
    void longNoticeGrows()
    {
        panel()->cmdNotify_Click();
        const double oneLine = frmMessage()->heightTwips();
        text(1)->setPlainText(QString(100, QLatin1Char('W')).replace(10, 1, QLatin1Char(' ')));
        panel()->cmdNotify_Click();
        QVERIFY(frmMessage()->heightTwips() > oneLine);
    }

    // The timer's tick removes the notice; a second Show replaces the
    // window and starts the delay again.
    void removedAfterItsDelay()
    {
        panel()->cmdNotify_Click();
        QPointer<FrmMessage> first(frmMessage());
        QCOMPARE(first->Timer1->interval(), 10000);
        QVERIFY(first->Timer1->isActive());

        box("txtSeconds")->setText(QStringLiteral("4"));
        panel()->cmdNotify_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        FrmMessage *second = frmMessage();
        QCOMPARE(second->Timer1->interval(), 4000);
        QVERIFY(second->Timer1->isActive());

        second->Timer1_Timer();
        QVERIFY(!frmMessageLoaded());
        // Remove is ready again: it takes the next notice away.
        panel()->cmdNotify_Click();
        panel()->cmdRemove_Click();
        QVERIFY(!frmMessageLoaded());
    }


    // The colour buttons open the colour dialog on the sample's colour; a
    // chosen colour replaces it, Cancel keeps it.
    void colourButtons()
    {
        std::optional<int> answer = 0x80FF;
        FrmDefaults::chooseColour = [&](int) { return answer; };
        controls::click(f.m, "cmdMessageBack");
        answer = 0xFFFFFF;
        controls::click(f.m, "cmdMessageFore");
        QCOMPARE(back(), 0x80FF);
        QCOMPARE(fore(), 0xFFFFFF);
        QList<int> startedOn;
        answer = 0x00FF00;
        FrmDefaults::chooseColour = [&](int start) {
            startedOn << start;
            return answer;
        };
        controls::click(f.m, "cmdMessageBack");
        controls::click(f.m, "cmdMessageFore");
        QCOMPARE(startedOn, (QList<int>{0x80FF, 0xFFFFFF}));
        QCOMPARE(back(), 0x00FF00);
        QCOMPARE(fore(), 0x00FF00);
        answer.reset();
        controls::click(f.m, "cmdMessageBack");
        QCOMPARE(back(), 0x00FF00);
        FrmDefaults::chooseColour = nullptr;
    }

    // Every control of the tab hands the keys back when it gets the focus
    // while live; some then act on their own.
    void focusRule_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("selected");
        QTest::newRow("delay box selects two characters") << "txtSeconds" << "12";
        QTest::newRow("size box selects five characters") << "txtMessageFontSize" << "12345";
        QTest::newRow("Show") << "cmdNotify" << "";
        QTest::newRow("Top option chooses itself") << "optTop" << "";
        QTest::newRow("font list") << "lstMessageFonts" << "";
        QTest::newRow("notice text") << "txtMessage1" << "";
        QTest::newRow("sample gives the text the focus") << "txtMessage0" << "";
    }
    void focusRule()
    {
        QFETCH(QString, control);
        QFETCH(QString, selected);
        const QMap<QString, QWidget *> controls = {
            {"txtSeconds", box("txtSeconds")}, {"txtMessageFontSize", box("txtMessageFontSize")},
            {"cmdNotify", c("cmdNotify")},   {"optTop", option(true)},
            {"lstMessageFonts", fontList()}, {"txtMessage1", text(1)},
            {"txtMessage0", text(0)}};
        f.m->SSTab1->setCurrentIndex(4);
        box("txtSeconds")->setText(QStringLiteral("12345"));
        box("txtMessageFontSize")->setText(QStringLiteral("123456"));
        option(false)->setChecked(true);
        f.m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.m));
        controls::control<QPushButton>(f.m, "cmdDisplay")->setFocus(Qt::TabFocusReason);
        controls::control<QPushButton>(f.m, "cmdDisplay")->setDefault(true);
        f.m->Live(true);
        QVERIFY(controls::control<QLabel>(f.m, "lblLive")->isVisible());
        controls[control]->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(!controls::control<QLabel>(f.m, "lblLive")->isVisible());
        if (auto *box = qobject_cast<QLineEdit *>(controls[control]))
            QCOMPARE(box->selectedText(), selected);
        if (control == QLatin1String("optTop")) {
            QVERIFY(option(true)->isChecked());
            QCOMPARE(GetSetting("Message", "Position"), QStringLiteral("False"));
        }
        if (control.startsWith(QLatin1String("txtMessage"))) {
            // Enter types a new line; the caret goes after the text.
            QCOMPARE(QApplication::focusWidget(), text(1));
            QVERIFY(!controls::control<QPushButton>(f.m, "cmdDisplay")->isDefault());
            QCOMPARE(text(1)->textCursor().position(), text(1)->toPlainText().size());
            c("cmdNotify")->setFocus(Qt::TabFocusReason);
            QVERIFY(controls::control<QPushButton>(f.m, "cmdDisplay")->isDefault());
        }
        box("txtSeconds")->setText(QStringLiteral("10"));
        option(false)->click();
    }

    // The size box left empty or without a number reads 20, and so does
    // the sample.
    void sizeBoxLeftEmpty()
    {
        f.m->SSTab1->setCurrentIndex(4);
        f.m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.m));
        box("txtMessageFontSize")->setFocus(Qt::TabFocusReason);
        box("txtMessageFontSize")->setText(QString());
        box("txtSeconds")->setFocus(Qt::TabFocusReason);
        QCOMPARE(box("txtMessageFontSize")->text(), QStringLiteral("20"));
        QCOMPARE(text(0)->font().pointSizeF(), 20.0);
    }

    // Tabbing onto Remove removes the notice.
    void tabbingOntoRemove()
    {
        f.m->SSTab1->setCurrentIndex(4);
        panel()->cmdNotify_Click();
        QVERIFY(frmMessageLoaded());
        QFocusEvent tabbedOnto(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(c("cmdRemove"), &tabbedOnto);
        QTRY_VERIFY_WITH_TIMEOUT(!frmMessageLoaded(), 3000);
    }

    // A change of the notice text during a slide show hands the keys back;
    // the text holds at most 100 characters and the sample follows it.
    void noticeText()
    {
        presentationState().showRunning = true;
        f.m->Live(true);
        text(1)->setPlainText(QStringLiteral("Car"));
        presentationState().showRunning = false;
        QVERIFY(controls::control<QLabel>(f.m, "lblLive")->isHidden());
        QCOMPARE(text(0)->toPlainText(), QStringLiteral("Car"));
        text(1)->setPlainText(QString(120, QLatin1Char('x')));
        QCOMPARE(text(1)->toPlainText().size(), 100);
        QCOMPARE(text(0)->toPlainText().size(), 100);
    }


    // A notice window destroyed while it slides in or out stops the slide:
    // nothing runs on the destroyed window.
    void destroyedWhileSliding_data()
    {
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("remove");
        QTest::newRow("sliding in at the bottom") << false << false;
        QTest::newRow("sliding in at the top") << true << false;
        QTest::newRow("sliding out at the bottom") << false << true;
        QTest::newRow("sliding out at the top") << true << true;
    }
    void destroyedWhileSliding()
    {
        QFETCH(bool, top);
        QFETCH(bool, remove);
        option(top)->setChecked(true);
        if (remove)
            panel()->cmdNotify_Click();
        // The first events let run during the slide destroy the window.
        QTimer::singleShot(0, f.m, [] {
            if (frmMessageLoaded())
                delete frmMessage();
        });
        remove ? panel()->cmdRemove_Click() : panel()->cmdNotify_Click();
        QVERIFY(!frmMessageLoaded());
        // Remove is ready again: it takes the next notice away.
        panel()->cmdNotify_Click();
        panel()->cmdRemove_Click();
        QVERIFY(!frmMessageLoaded());
        option(false)->setChecked(true);
    }

    // M on the projection shows the notice, and M again removes it; Esc
    // removes a notice that is shown.
    void noticeKey()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        f.key(Vk::KeyM);
        QVERIFY(frmMessageLoaded() && frmMessage()->isVisible());
        QCOMPARE(f.page(), QStringLiteral("Line 1/Line 2/Line 3"));
        f.key(Vk::KeyM);
        QVERIFY(!frmMessageLoaded());
        f.key(Vk::KeyM);
        QVERIFY(frmMessageLoaded());
        f.key(Vk::Escape);
        QVERIFY(!frmMessageLoaded());
        QVERIFY(!projectionState().screenDriven);
    }
};

QTEST_MAIN(TstNotice)
#include "tst_notice.moc"
