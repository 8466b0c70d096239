// The options dialog and the options store: the defaults an empty store
// shows, the outline depth's stored form, the size and slide checks, the
// default size read alike at start-up and by O.K., O.K. and a fresh load,
// Cancel and equal ports storing nothing, the converter on its own tab,
// and the projection geometry of single and dual screens; every caption
// fits.
#include "common/captions.h"
#include "common/fixtures.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "core/startupgeometry.h"
#include "core/startupsettings.h"
#include "live/livestate.h"
#include "pictures/viewregions.h"
#include "platform/dbworkspace.h"
#include "platform/fontfaces.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/outlinehost.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/vkeys.h"
#include "settings/displaysettings.h"
#include "settings/frmdefaults.h"
#include "settings/optionsstore.h"
#include "settings/projectionsize.h"
#include "settings/settingsstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

QByteArray storeFile()
{
    QFile f(SettingsStore::filePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString ticked(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out.join(',');
}

} // namespace

class TstOptionsDialog : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<fixtures::TempSettings> m_settings;
    QTemporaryDir m_folder;
    std::unique_ptr<MsgBoxRecorder> m_boxes;

    FrmDefaults *load()
    {
        unloadFrmDefaults();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frmDefaults();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(OutlineHost::startupProblem().isEmpty());
        QVERIFY(m_folder.isValid());
        SetProgramFolder(m_folder.path());
        for (const char *bible : {"KJV.bdb", "WEB.bdb"}) {
            QFile f(m_folder.filePath(QString::fromLatin1(bible)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // An entry database with three hash entries for the default plan
        // items, and View 1.
        const QString db = m_folder.filePath(QStringLiteral("test.sdb"));
        QVERIFY(fixtures::createEntryDatabase(db));
        for (const char *title : {"#Welcome", "#Notices", "Amazing Grace", "#Offering"})
            QVERIFY(fixtures::insertRow(db, QStringLiteral("Chorus"), {{"Title", QString::fromLatin1(title)}}) > 0);
        QVERIFY(fixtures::exec(db, QStringLiteral("Insert into Views (View, Height, Width, Top, \"Left\", Justify, "
                                                  "Font) values (1, 83, 90, 5, 5, 2, 0)")));
        gDb = jet::Workspace::defaultWorkspace().openDatabase(db, true, false);
        QVERIFY(gDb);
    }

    void cleanupTestCase()
    {
        unloadFrmDefaults();
        if (gDb)
            gDb->close();
        gDb.reset();
    }

    void init()
    {
        m_settings = std::make_unique<fixtures::TempSettings>();
        m_boxes = std::make_unique<MsgBoxRecorder>();
        screenGeometry().dualScreen = false;
        displaySettings().applyToAll = false;
        displaySettings().defForeColour = 0;
        displaySettings().defBackColour = 0xFFFFFF;
        displaySettings().autoPageSecs = 5;
        optionHooks() = OptionHooks{};
    }

    void cleanup()
    {
        unloadFrmDefaults();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_settings.reset();
    }

    // A store without Defaults keys: the dialog shows every default.
    void emptyStoreShowsTheDefaults_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default font") << "cboFonts" << "Arial";
        QTest::newRow("size") << "txtFontSize" << "40";
        QTest::newRow("general font") << "cboFontSpecial" << "MS Sans Serif";
        QTest::newRow("keys") << "optKeyNext" << "1";
        QTest::newRow("copyright") << "chkCopyright" << "1";
        QTest::newRow("sequence") << "chkSequence" << "1";
        QTest::newRow("music") << "chkMusic" << "1";
        QTest::newRow("F5 to F11") << "lblKey" << "0,ff0000,ffff00,ff00,40c0,8080ff,ffff";
        QTest::newRow("shadow") << "optShadow" << "1";
        QTest::newRow("outline colours") << "OutLine1/2" << "ff0000,ffffff";
        QTest::newRow("depth") << "cboDepth" << "1";
        QTest::newRow("blanking") << "lblBlanking" << "ff0000";
        QTest::newRow("projector control") << "chkProjControl" << "0";
        QTest::newRow("port") << "cboPort" << "2";
        QTest::newRow("second port") << "cboPort2" << "3";
        QTest::newRow("baud") << "cboBaud" << "9600";
        QTest::newRow("data bits") << "cboDataBits" << "7";
        QTest::newRow("parity") << "cboParity" << "None";
        QTest::newRow("stop bit") << "cboStopBit" << "1";
        QTest::newRow("flow control") << "chkFlow" << "0";
        QTest::newRow("RTS/CTS") << "optFlow(0)" << "1";
        QTest::newRow("plan items") << "lstPlan" << "|#Notices,#Offering,#Welcome";
        QTest::newRow("show monitor") << "chkMonitor" << "1";
        QTest::newRow("mouse") << "chkMouseClick" << "1";
        QTest::newRow("Bible") << "lstBible" << "KJV";
        QTest::newRow("load selection") << "optBibles" << "1";
        QTest::newRow("slides") << "txtMaxSlides" << "90";
        QTest::newRow("copy") << "optCopy" << "1";
        QTest::newRow("apply to current only") << "optDefault(1)" << "1";
        QTest::newRow("single screen") << "optSingle" << "1";
        QTest::newRow("backup drive") << "lblBackUpPath" << "/";
    }
    void emptyStoreShowsTheDefaults()
    {
        QFETCH(QString, what);
        QFETCH(QString, expected);
        FrmDefaults *d = load();
        const QMap<QString, std::function<QString()>> shown = {
            {"cboFonts", [d] { return d->cboFonts->currentText(); }},
            {"txtFontSize", [d] { return d->txtFontSize->text(); }},
            {"cboFontSpecial", [d] { return d->cboFontSpecial->currentText(); }},
            {"optKeyNext", [d] { return QString::number(d->optKeyNext->isChecked()); }},
            {"chkCopyright", [d] { return QString::number(d->chkCopyright->isChecked()); }},
            {"chkSequence", [d] { return QString::number(d->chkSequence->isChecked()); }},
            {"chkMusic", [d] { return QString::number(d->chkMusic->isChecked()); }},
            {"lblKey",
             [d] {
                 QStringList c;
                 for (int n = 5; n <= 11; ++n)
                     c << QString::number(FrmDefaults::colourOf(d->lblKey[std::size_t(n)]), 16);
                 return c.join(',');
             }},
            {"optShadow", [d] { return QString::number(d->optShadow->isChecked()); }},
            {"OutLine1/2",
             [d] {
                 return QString::number(int(d->OutLine1->backColor()), 16) + ','
                      + QString::number(int(d->OutLine2->backColor()), 16);
             }},
            {"cboDepth", [d] { return d->cboDepth->currentText(); }},
            {"lblBlanking", [d] { return QString::number(FrmDefaults::colourOf(d->lblBlanking), 16); }},
            {"chkProjControl", [d] { return QString::number(d->chkProjControl[0]->isChecked()); }},
            {"cboPort", [d] { return d->cboPort->currentText(); }},
            {"cboPort2", [d] { return d->cboPort2->currentText(); }},
            {"cboBaud", [d] { return d->cboBaud->currentText(); }},
            {"cboDataBits", [d] { return d->cboDataBits->currentText(); }},
            {"cboParity", [d] { return d->cboParity->currentText(); }},
            {"cboStopBit", [d] { return d->cboStopBit->currentText(); }},
            {"chkFlow", [d] { return QString::number(d->chkFlow->isChecked()); }},
            {"optFlow(0)", [d] { return QString::number(d->optFlow[0]->isChecked()); }},
            {"lstPlan",
             [d] {
                 QStringList titles;
                 for (int i = 0; i < d->lstPlan->count(); ++i)
                     titles << d->lstPlan->item(i)->text();
                 return ticked(d->lstPlan) + '|' + titles.join(',');
             }},
            {"chkMonitor", [d] { return QString::number(d->chkMonitor->isChecked()); }},
            {"chkMouseClick", [d] { return QString::number(d->chkMouseClick->isChecked()); }},
            {"lstBible", [d] { return ticked(d->lstBible); }},
            {"optBibles", [d] { return QString::number(d->optBibles->isChecked()); }},
            {"txtMaxSlides", [d] { return d->txtMaxSlides->text(); }},
            {"optCopy", [d] { return QString::number(d->optCopy->isChecked()); }},
            {"optDefault(1)", [d] { return QString::number(d->optDefault[1]->isChecked()); }},
            {"optSingle", [d] { return QString::number(d->optSingle->isChecked()); }},
            {"lblBackUpPath", [d] { return d->lblBackUpPath->text(); }},
        };
        QVERIFY(shown.contains(what));
        QCOMPARE(shown[what](), expected);
        // Opening the dialog stores nothing.
        QVERIFY(storeFile().isEmpty());
        QVERIFY(m_boxes->boxes.isEmpty());
    }

    // The depth: stored as list value x 10 + 20; below 30 read as 30; a
    // value the list does not hold shows "1" and is stored as 30 by O.K.
    void outlineDepthStoredForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("afterOk");
        QTest::newRow("first-run 1") << "1" << 30 << "1" << "30";
        QTest::newRow("25") << "25" << 30 << "1" << "30";
        QTest::newRow("35") << "35" << 35 << "1" << "30";
        QTest::newRow("60") << "60" << 60 << "4" << "60";
        QTest::newRow("120") << "120" << 120 << "10" << "120";
        QTest::newRow("200 is held to 120") << "200" << 120 << "10" << "120";
        QTest::newRow("text") << "deep" << 30 << "1" << "30";
        QTest::newRow("past 16 bits") << "99999" << 120 << "10" << "120";
    }
    void outlineDepthStoredForm()
    {
        QFETCH(QString, stored);
        QFETCH(int, depth);
        QFETCH(QString, list);
        QFETCH(QString, afterOk);
        SaveSetting("Defaults", "OutlineDepth", stored);
        FrmDefaults *d = load();
        QCOMPARE(int(settingsState().outlineDepth), depth);
        QCOMPARE(d->cboDepth->currentText(), list);
        QCOMPARE(d->OutLine1->offset().asInt16(), short(depth));
        d->cmdClose_Click();
        QCOMPARE(GetSetting("Defaults", "OutlineDepth"), afterOk);
        QVERIFY(!frmDefaultsLoaded());
    }

    // Choosing a depth takes effect at once, before O.K.
    void depthChosenTakesEffectAtOnce()
    {
        FrmDefaults *d = load();
        d->cboDepth->setCurrentIndex(d->cboDepth->findText("4"));
        d->cboDepth_Click();
        QCOMPARE(settingsState().outlineDepth, short(60));
        QCOMPARE(d->OutLine1->offset().asInt16(), short(60));
        QCOMPARE(d->OutLine2->offset().asInt16(), short(60));
    }

    void sizeCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("14") << "14" << true;
        QTest::newRow("199") << "199" << true;
        QTest::newRow("13") << "13" << false;
        QTest::newRow("200") << "200" << false;
        QTest::newRow("abc") << "abc" << false;
    }
    void sizeCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        FrmDefaults *d = load();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->SSTab1->setCurrentIndex(1);
        d->txtFontSize->setText(text);
        QCOMPARE(d->txtFontSize_Validate(), accepted);
        if (accepted) {
            QVERIFY(m_boxes->boxes.isEmpty());
        } else {
            QCOMPARE(m_boxes->texts(), QStringList{"Font Size invalid"});
            QCOMPARE(m_boxes->boxes[0].icon, MsgIcon::Exclamation);
            QCOMPARE(QApplication::focusWidget(), d->txtFontSize);
            QCOMPARE(d->txtFontSize->selectionStart(), 0);
        }
    }

    // One stored size text gives one default size of new entries, whether
    // the start-up reads it (the options loaded unseen, then the main
    // window's own reading) or the options' O.K. stores what the Edit tab's
    // box shows: the box shows the stored size whole and its numeric value
    // is taken, halves to the even neighbour.
    void defaultSizeSameAtStartUpAndOk_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("size");
        QTest::newRow("40") << "40" << "40" << 40;
        QTest::newRow("40.5: half down to the even 40") << "40.5" << "40.5" << 40;
        QTest::newRow("41.5: half up to the even 42") << "41.5" << "41.5" << 42;
        // The box allows 14 to 199: a hand-edited size outside shows and
        // counts as the nearer end.
        QTest::newRow("abc: no number, 0 held to 14") << "abc" << "14" << 14;
        QTest::newRow("14") << "14" << "14" << 14;
        QTest::newRow("13.6 held to 14") << "13.6" << "14" << 14;
        QTest::newRow("199") << "199" << "199" << 199;
        QTest::newRow("199.4 held to 199") << "199.4" << "199" << 199;
        QTest::newRow("5000 held to 199") << "5000" << "199" << 199;
        QTest::newRow("-40 held to 14") << "-40" << "14" << 14;
        QTest::newRow("past 32 bits held to 199") << "1e300" << "199" << 199;
    }
    void defaultSizeSameAtStartUpAndOk()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, size);
        SaveSetting("Defaults", "FontSize", stored);

        displaySettings().defFontSize = -1;
        load();
        QCOMPARE(displaySettings().defFontSize, size);
        unloadFrmDefaults();
        displaySettings().defFontSize = -1;
        StartupSettings::readDisplayDefaults();
        QCOMPARE(displaySettings().defFontSize, size);

        FrmDefaults *d = load();
        QCOMPARE(d->txtFontSize->text(), shown);
        displaySettings().defFontSize = -1;
        d->cmdClose_Click();
        QVERIFY(!frmDefaultsLoaded());
        QCOMPARE(GetSetting("Defaults", "FontSize"), shown);
        QCOMPARE(displaySettings().defFontSize, size);
        // The next start reads what O.K. stored to the same size.
        displaySettings().defFontSize = -1;
        StartupSettings::readDisplayDefaults();
        QCOMPARE(displaySettings().defFontSize, size);
    }

    // The size box takes three characters as typed; a longer stored size
    // shows whole and can be mended, but not made longer ("|" stands for
    // Backspace).
    void sizeBoxTyping_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three at most") << "40" << "99" << "409";
        QTest::newRow("no more than the stored size") << "41.5" << "9" << "41.5";
        QTest::newRow("a digit mended") << "41.5" << "|7" << "41.7";
    }
    void sizeBoxTyping()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        SaveSetting("Defaults", "FontSize", stored);
        FrmDefaults *d = load();
        d->show();
        d->SSTab1->setCurrentIndex(1);
        d->txtFontSize->setFocus();
        d->txtFontSize->end(false);
        const QStringList parts = typed.split(QLatin1Char('|'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                QTest::keyClick(d->txtFontSize, Qt::Key_Backspace);
            QTest::keyClicks(d->txtFontSize, parts[i]);
        }
        QCOMPARE(d->txtFontSize->text(), shown);
    }

    // The Ascii to Hex converter lies below the tab pages: it shows on the
    // Projector Control tab with projector control on, and on no other tab,
    // however the tick is set (stored, or ticked and unticked on the tab
    // shown).
    void converterOnItsTabOnly_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("on");
        const char *tabs[] = {"Display", "Edit", "Backup", "Hardware", "Projector Control",
                              "Projector Communications", "Bible", "Misc."};
        for (int tab = 0; tab < 8; ++tab)
            for (bool on : {true, false})
                QTest::addRow("%s, control %s", tabs[tab], on ? "on" : "off") << tab << on;
    }
    void converterOnItsTabOnly()
    {
        QFETCH(int, tab);
        QFETCH(bool, on);
        SaveSetting("Defaults", "Projector Control", on ? "1" : "0");
        FrmDefaults *d = load();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(!d->FrameAsc->isVisible());
        d->SSTab1->setCurrentIndex(tab);
        QCOMPARE(d->FrameAsc->isVisible(), tab == 4 && on);
        QCheckBox *tick = d->chkProjControl[tab == 5 ? 1 : 0];
        tick->click();
        QCOMPARE(tick->isChecked(), !on);
        QCOMPARE(d->FrameAsc->isVisible(), tab == 4 && !on);
        tick->click();
        QCOMPARE(d->FrameAsc->isVisible(), tab == 4 && on);
        // Back on the Display tab and again on this one.
        d->SSTab1->setCurrentIndex(tab == 0 ? 1 : 0);
        QVERIFY(!d->FrameAsc->isVisible());
        d->SSTab1->setCurrentIndex(tab);
        QCOMPARE(d->FrameAsc->isVisible(), tab == 4 && on);
    }

    void slideCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("91") << "91" << "Maximum is 90" << "90";
        QTest::newRow("1") << "1" << "Minimum is 2" << "2";
        QTest::newRow("abc") << "abc" << "Minimum is 2" << "2";
        QTest::newRow("2") << "2" << "" << "2";
        QTest::newRow("90") << "90" << "" << "90";
    }
    void slideCheck()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, after);
        FrmDefaults *d = load();
        d->txtMaxSlides->setText(text);
        d->txtMaxSlides_Validate();
        QCOMPARE(d->txtMaxSlides->text(), after);
        QCOMPARE(m_boxes->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(m_boxes->boxes[0].icon, MsgIcon::Information);
    }

    // O.K. stores what the dialog holds; a fresh load shows it again.
    void okThenAFreshLoadShowsTheSameValues()
    {
        FrmDefaults *d = load();
        d->cboFonts->setEditText("Not Installed Face");
        d->txtFontSize->setText("52");
        d->cboFontSpecial->setEditText("DejaVu Sans");
        d->txtInterval->setText("80");
        d->OptKeyPrev->setChecked(true);
        d->chkMouseClick->setChecked(false);
        d->chkMusic->setChecked(false);
        FrmDefaults::setColourOf(d->lblKey[7], 0x123456);
        FrmDefaults::setColourOf(d->lblBlanking, 0x00FF00);
        d->optOutline->setChecked(true);
        d->cboDepth->setCurrentIndex(d->cboDepth->findText("3"));
        d->lstPlan->item(1)->setCheckState(Qt::Checked);
        d->txtMaxSlides->setText("40");
        d->optMove->setChecked(true);
        d->optDual->setChecked(true);
        d->optDual_Click();
        d->opt800->setChecked(true);
        d->chkProjControl[0]->setChecked(true);
        d->chkPort2->setChecked(true);
        d->cboPort->setCurrentIndex(d->cboPort->findText("1"));
        d->cboPort2->setCurrentIndex(d->cboPort2->findText("4"));
        d->cboBaud->setCurrentIndex(d->cboBaud->findText("115200"));
        d->txtAction[2]->setText("Lamp");
        d->txtF2on->setText("02,50,4F,4E");
        d->lstBible->item(1)->setCheckState(Qt::Checked);
        const OptionValues before = d->values();
        d->cmdClose_Click();
        QVERIFY(!frmDefaultsLoaded());

        QCOMPARE(GetSetting("Defaults", "AutoPage"), QStringLiteral("65"));
        QCOMPARE(displaySettings().autoPageSecs, 65);
        QCOMPARE(GetSetting("Defaults", "Keys"), QStringLiteral("RightLeft"));
        QCOMPARE(displaySettings().keyNext, short(Vk::Right));
        QCOMPARE(GetSetting("Defaults", "Include in Service Plan1"), QStringLiteral("True"));
        QCOMPARE(settingsState().defaultPlanRefs.size(), 2);
        QCOMPARE(GetSetting("Defaults", "Hardware"), QStringLiteral("Dual"));
        QVERIFY(screenGeometry().dualScreen);
        QCOMPARE(GetSetting("Defaults", "Bible"), QStringLiteral("WEB"));
        QCOMPARE(settingsState().startBible, QStringLiteral("WEB"));

        FrmDefaults *again = load();
        const OptionValues after = again->values();
        QCOMPARE(after.font, QStringLiteral("Not Installed Face"));
        QCOMPARE(after.fontSize, before.fontSize);
        QCOMPARE(after.generalFont, before.generalFont);
        QCOMPARE(after.interval, QStringLiteral("65"));
        QCOMPARE(after.keysDownUp, false);
        QCOMPARE(after.mouse, false);
        QCOMPARE(after.music, false);
        QCOMPARE(after.keyColours, before.keyColours);
        QCOMPARE(after.blanking, 0x00FF00);
        QCOMPARE(after.outline, true);
        QCOMPARE(after.depth, QStringLiteral("3"));
        QCOMPARE(ticked(again->lstPlan), again->lstPlan->item(1)->text());
        QCOMPARE(after.maxSlides, QStringLiteral("40"));
        QCOMPARE(after.move, true);
        QCOMPARE(after.dual, true);
        QCOMPARE(after.res800, true);
        QCOMPARE(after.projectorControl, true);
        QCOMPARE(after.port2Enabled, true);
        QCOMPARE(after.port, QStringLiteral("1"));
        QCOMPARE(after.port2, QStringLiteral("4"));
        QCOMPARE(after.baud, QStringLiteral("115200"));
        QCOMPARE(after.actions[0], QStringLiteral("Lamp"));
        QCOMPARE(after.commands[0], QStringLiteral("02,50,4F,4E"));
        QCOMPARE(ticked(again->lstBible), QStringLiteral("WEB"));
        // A font that is not installed is shown as stored, and merely
        // opening and leaving the dialog never rewrites it.
        QCOMPARE(again->cboFonts->currentText(), QStringLiteral("Not Installed Face"));
    }

    // Cancel (Esc) stores nothing, not even a byte of the store file.
    void cancelWritesNothing()
    {
        SaveSetting("Defaults", "FontSize", "44");
        const QByteArray before = storeFile();
        FrmDefaults *d = load();
        d->txtFontSize->setText("60");
        d->optDual->setChecked(true);
        d->chkMusic->setChecked(false);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(d, &esc);
        QVERIFY(!frmDefaultsLoaded());
        QCOMPARE(storeFile(), before);
        QVERIFY(!screenGeometry().dualScreen);
    }

    // Equal ports with the second port enabled: O.K. stores nothing at all
    // and shows the Projector Communications tab.
    void samePortsStoreNothing()
    {
        const QByteArray before = storeFile();
        FrmDefaults *d = load();
        d->chkProjControl[0]->setChecked(true);
        d->chkPort2->setChecked(true);
        d->cboPort->setCurrentIndex(d->cboPort->findText("2"));
        d->cboPort2->setCurrentIndex(d->cboPort2->findText("2"));
        d->txtFontSize->setText("77");
        d->cmdClose_Click();
        QVERIFY(frmDefaultsLoaded());
        QCOMPARE(d->SSTab1->currentIndex(), 5);
        QCOMPARE(storeFile(), before);
        // Without the second port the same numbers are accepted.
        d->chkPort2->setChecked(false);
        d->cmdClose_Click();
        QVERIFY(!frmDefaultsLoaded());
        QCOMPARE(GetSetting("Defaults", "Port"), QStringLiteral("2"));
        QCOMPARE(GetSetting("Defaults", "Port2"), QStringLiteral("2"));
    }

    // Every load lists the Bible files anew in the Bible tab: a Bible copied
    // in since the last opening shows. (The main window's Bible menu with
    // them: tst_optionsmainwindow.)
    void bibleFilesListedAtEachLoad()
    {
        QCOMPARE(load()->lstBible->count(), 2);
        QFile added(m_folder.filePath(QStringLiteral("asv.bdb")));
        QVERIFY(added.open(QIODevice::WriteOnly));
        added.close();
        FrmDefaults *d = load();
        QCOMPARE(d->lstBible->count(), 3);
        QCOMPARE(d->lstBible->item(0)->text(), QStringLiteral("asv"));
        QVERIFY(QFile::remove(added.fileName()));
    }

    // The dialog as the operator reads it: every control drawn in the
    // dialog's font, every caption of a label, check box, radio button,
    // button and frame fitting its control on every tab, no caption over
    // another, nothing sticking out of its frame, tab or the dialog.
    // Projector control on, so that its frames are laid out as shown.
    void everyCaptionFits_data()
    {
        QTest::addColumn<bool>("projectorControl");
        QTest::newRow("projector control off") << false;
        QTest::newRow("projector control on") << true;
    }
    void everyCaptionFits()
    {
        QFETCH(bool, projectorControl);
        FrmDefaults *d = load();
        d->chkProjControl[0]->setChecked(projectorControl);
        d->chkPort2->setChecked(projectorControl);
        d->chkFlow->setChecked(projectorControl);
        d->optDual->setChecked(true);
        d->optDual_Click();
        d->FrameAsc->setVisible(projectorControl);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));

        // Every control in the dialog's font (frames' contents included).
        auto previews = [d](const QWidget *w) {
            for (const QWidget *p = w; p; p = p->parentWidget())
                if (p == d->OutLine1->widget() || p == d->OutLine2->widget())
                    return true;
            return false;
        };
        const QString face = QFontInfo(FontFaces::designFont()).family();
        QStringList otherFace;
        for (const QWidget *w : d->findChildren<QWidget *>()) {
            if (w->window() != d || w == d->lblGeneralFont || w == d->lstPlan || d->lstPlan->isAncestorOf(w) || previews(w))
                continue; // the general font's sample and the outline previews draw in their own
            if (QFontInfo(w->font()).family() != face || std::abs(w->font().pointSizeF() - 8.25) > 0.01)
                otherFace << QStringLiteral("%1 %2 (%3 %4)")
                                 .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                      QFontInfo(w->font()).family())
                                 .arg(w->font().pointSizeF());
        }
        QVERIFY2(otherFace.isEmpty(), qPrintable(otherFace.join(QStringLiteral("; "))));

        const QStringList cut = captions::cutCaptions(d, true);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        const QStringList over = captions::overlappingCaptions(d, true);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
        // The outline previews count by their "H": their boxes are taller than
        // the letter, which has no descender.
        const QStringList clipped =
            captions::clippedControls(d, true, {d->OutLine1->widget(), d->OutLine2->widget()});
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    }

    // The handlers that act at once.
    void immediateHandlers()
    {
        FrmDefaults *d = load();
        // Dual ticks Show Monitor; unticking it resets the small monitor's place.
        d->chkMonitor->setChecked(false);
        d->optDual->setChecked(true);
        d->optDual_Click();
        QVERIFY(d->chkMonitor->isChecked());
        QVERIFY(!d->frameDual->isHidden());
        d->chkMonitor->setChecked(false);
        d->chkMonitor_Click();
        QCOMPARE(GetSetting("Small Screen", "Top"), QStringLiteral("0"));
        QCOMPARE(GetSetting("Small Screen", "Left"), QStringLiteral("0"));
        d->optSingle->setChecked(true);
        d->optSingle_Click();
        QVERIFY(d->frameDual->isHidden());

        // Ticking a second Bible unticks the first.
        d->lstBible->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(ticked(d->lstBible), QStringLiteral("WEB"));
        d->optNone->setChecked(true);
        QVERIFY(!d->lstBible->isEnabled());

        // Set Default.
        d->cmdDefault_Click();
        QCOMPARE(d->cboFontSpecial->currentText(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(settingsState().generalFont, QStringLiteral("MS Sans Serif"));

        // The default colours are stored at once; Cancel in the colour
        // dialog changes and stores nothing.
        FrmDefaults::chooseColour = [](int) { return std::optional<int>(0x0000FF); };
        d->lblForeColor_Click();
        QCOMPARE(displaySettings().defForeColour, 0xFF);
        QCOMPARE(GetSetting("Defaults", "ForeColour"), QStringLiteral("255"));
        FrmDefaults::chooseColour = [](int) { return std::optional<int>(); };
        d->lblBackColor_Click();
        QCOMPARE(displaySettings().defBackColour, 0xFFFFFF);
        QVERIFY(!SettingsStore::hasSetting("Defaults", "BackColour"));
        d->optDefault[0]->click();
        QCOMPARE(GetSetting("Defaults", "ApplyToAll"), QStringLiteral("Yes"));
        QVERIFY(displaySettings().applyToAll);
    }


    // The projector tabs' handlers: the two "Use Projector Control" boxes
    // move together and show or hide the frames; the second port, flow
    // control and Force F2 boxes act at once; the converter and Force F2
    // show only on the Projector Control tab with projector control on.
    void projectorTabHandlers()
    {
        FrmDefaults *d = load();
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->SSTab1->setCurrentIndex(5);
        QVERIFY(d->frameProjector->isHidden() && d->FrameCommands->isHidden() && d->FrameDualProjectors->isHidden());
        d->chkProjControl[1]->setChecked(true);
        QVERIFY(d->chkProjControl[0]->isChecked());
        QVERIFY(!d->frameProjector->isHidden() && !d->FrameCommands->isHidden()
                && !d->FrameDualProjectors->isHidden());
        QVERIFY(d->cboPort2->isHidden());
        d->chkPort2->setChecked(true);
        d->chkPort2_Click();
        QVERIFY(!d->cboPort2->isHidden() && !d->lblProjector5->isHidden());
        QCOMPARE(QApplication::focusWidget(), d->cboPort2);

        QVERIFY(d->optFlow[0]->isHidden() && d->optFlow[1]->isHidden());
        d->chkFlow->setChecked(true);
        QVERIFY(!d->optFlow[0]->isHidden() && !d->optFlow[1]->isHidden());
        d->chkFlow->setChecked(false);
        QVERIFY(d->optFlow[0]->isHidden());

        liveState().forceF2 = false;
        d->chkBeforeESC->setChecked(true);
        QVERIFY(liveState().forceF2);
        d->chkBeforeESC->setChecked(false);
        QVERIFY(!liveState().forceF2);

        d->SSTab1->setCurrentIndex(4);
        QVERIFY(!d->FrameAsc->isHidden() && !d->chkBeforeESC->isHidden());
        d->SSTab1->setCurrentIndex(5);
        QVERIFY(d->FrameAsc->isHidden() && d->chkBeforeESC->isHidden());

        // Unticking either box unticks both and hides everything.
        d->chkProjControl[0]->setChecked(false);
        QVERIFY(!d->chkProjControl[1]->isChecked());
        QVERIFY(d->frameProjector->isHidden() && d->FrameCommands->isHidden() && d->FrameDualProjectors->isHidden());
        QVERIFY(d->cboPort2->isHidden());
        d->SSTab1->setCurrentIndex(4);
        QVERIFY(d->FrameAsc->isHidden() && d->chkBeforeESC->isHidden());
        QVERIFY(m_boxes->boxes.isEmpty());
    }

    // The load shows the projector tabs as stored. (What it does to the
    // main window and its port: tst_optionsmainwindow.)
    void projectorTabsLoaded()
    {
        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"Projector Control", "1"}, {"Port2 Enabled", "1"}, {"Flow Control", "1"},
                 {"flow Control Option 1", "True"}, {"Port", "4"}})
            SaveSetting("Defaults", key, value);
        FrmDefaults *d = load();
        QCOMPARE(d->cboPort->currentText(), QStringLiteral("4"));
        QVERIFY(d->chkProjControl[0]->isChecked() && d->chkProjControl[1]->isChecked());
        QVERIFY(!d->frameProjector->isHidden() && !d->cboPort2->isHidden());
        QVERIFY(!d->optFlow[1]->isHidden() && d->optFlow[1]->isChecked());
        QVERIFY(d->FrameAsc->isHidden());
    }

    // Leaving the second port list on the first port's number is refused
    // with a message.
    void secondPortCheck()
    {
        FrmDefaults *d = load();
        d->cboPort->setCurrentIndex(d->cboPort->findText("3"));
        d->cboPort2->setCurrentIndex(d->cboPort2->findText("3"));
        QVERIFY(!d->cboPort2_Validate());
        QCOMPARE(m_boxes->texts(), QStringList{"Cannot set to the same port!"});
        QCOMPARE(m_boxes->boxes[0].icon, MsgIcon::Exclamation);
        d->cboPort2->setCurrentIndex(d->cboPort2->findText("4"));
        QVERIFY(d->cboPort2_Validate());
        QCOMPARE(m_boxes->boxes.size(), 1);
    }

    // Typing into a command box: pairs of hexadecimal digits between
    // commas, letters upper-cased, everything else swallowed ("|" stands
    // for Backspace).
    void commandBoxTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lower case") << "a1,0d" << "A1,0D";
        QTest::newRow("digit at a comma's place") << "1a1,2" << "1A,2";
        QTest::newRow("comma first") << ",12" << "12";
        QTest::newRow("other keys") << "g z1 2" << "12";
        QTest::newRow("backspace (|)") << "12,3||,4" << "12,4";
    }
    void commandBoxTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FrmDefaults *d = load();
        d->chkProjControl[0]->setChecked(true);
        d->show();
        d->SSTab1->setCurrentIndex(4);
        d->txtF3off->setFocus();
        const QStringList parts = typed.split(QLatin1Char('|'));
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0)
                QTest::keyClick(d->txtF3off, Qt::Key_Backspace);
            QTest::keyClicks(d->txtF3off, parts[i]);
        }
        QCOMPARE(d->txtF3off->text(), shown);
        QCOMPARE(d->txtF3off->maxLength(), 47);
    }

    // The converter shows the character's code in hexadecimal.
    void asciiConverter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hex");
        QTest::newRow("letter") << "A" << "41";
        QTest::newRow("space") << " " << "0";
        QTest::newRow("pound sign") << QString(QChar(0xA3)) << "A3";
        QTest::newRow("cleared") << "" << "";
    }
    void asciiConverter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, hex);
        FrmDefaults *d = load();
        d->txtAsc->setText(QStringLiteral("x"));
        d->txtAsc->setText(typed);
        QCOMPARE(d->txtHex->text(), hex);
        QCOMPARE(d->txtAsc->selectedText(), typed);
    }


    // The load moves the splash's progress on only while the main window
    // loads; O.K. moves the main window's search frame with the projector
    // switch.
    void splashProgressAndSearchFrame()
    {
        frmSplash()->setProgress(4);
        QList<int> seen;
        QObject::connect(frmSplash()->Prog, &QProgressBar::valueChanged, frmSplash(), [&](int v) { seen << v; });
        appState().formLoading = true;
        LoadOptionValues();
        appState().formLoading = false;
        QCOMPARE(seen, (QList<int>{35, 40, 45, 50, 55, 60}));
        seen.clear();
        LoadOptionValues();
        QVERIFY(seen.isEmpty());
        unloadFrmSplash();

        QList<bool> switched;
        optionHooks().projectorSwitch = [&](bool on) { switched << on; };
        FrmDefaults *d = load();
        d->chkProjControl[0]->setChecked(true);
        d->cmdClose_Click();
        QCOMPARE(switched, (QList<bool>{false, true}));
    }

    // One rule for the projection's scale and footer, whoever sets the
    // geometry: start-up and O.K. agree for the same screens.
    void geometryRule_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("footer");
        QTest::newRow("800 x 600") << QSize(800, 600) << 1.0f << 10;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 0.74f << 12;
        QTest::newRow("single 1024 x 600") << QSize(1024, 600) << float(0.74 / 0.78125) << 9;
    }
    void geometryRule()
    {
        QFETCH(QSize, pixels);
        QFETCH(float, scale);
        QFETCH(int, footer);
        const ProjectionSize::Scale s = ProjectionSize::forPixels(pixels.width(), pixels.height());
        QCOMPARE(s.fontScale, scale);
        QCOMPARE(int(s.footerFontSize), footer);
        // The start-up's computation for a single screen of that size.
        const StartupGeometry::ProjectionGeometry g = StartupGeometry::ComputeProjectionGeometry(
            {true, false}, pixels.width() * 15, pixels.height() * 15, 15.0, 15.0);
        QCOMPARE(g.fontScale, scale);
        QCOMPARE(int(g.footerFontSize), footer);
    }

    // O.K.'s geometry on the test's screens (operator 1024 x 768, projector
    // 800 x 600), against the start-up's for the same stored choice.
    void geometryOfSingleAndDualScreens_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<bool>("res800");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("footer");
        QTest::newRow("single") << false << false << 15360 << 11520 << 0.74f << 12;
        QTest::newRow("dual, 800 chosen") << true << true << 12000 << 9000 << 1.0f << 10;
        // The projector's own size, whatever the resolution chosen.
        QTest::newRow("dual, 1024 chosen") << true << false << 12000 << 9000 << 1.0f << 10;
    }
    void geometryOfSingleAndDualScreens()
    {
        QFETCH(bool, dual);
        QFETCH(bool, res800);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(float, scale);
        QFETCH(int, footer);
        screenGeometry().primaryWidth = 15360;
        screenGeometry().primaryHeight = 11520;
        // The Pause hot key is grabbed from the X server, which this test
        // has not: its switch is seen here as asked.
        QList<bool> pause;
        optionHooks().pauseHotKey = [&pause](bool on) { pause << on; };
        viewRegions().left = viewRegions().top = viewRegions().width = viewRegions().height = QVector<int>(2, 0);

        ApplyProjectionGeometry(!dual, dual, res800);
        ProjectionSize::RescaleViews();
        QCOMPARE(screenGeometry().dualScreen, dual);
        QCOMPARE(screenGeometry().screenW, w);
        QCOMPARE(screenGeometry().screenH, h);
        QCOMPARE(screenGeometry().displayW, w);
        QCOMPARE(screenGeometry().displayH, h);
        QCOMPARE(screenGeometry().fontScale, scale);
        QCOMPARE(int(screenGeometry().footerFontSize), footer);
        QCOMPARE(pause, QList<bool>{dual});
        QCOMPARE(GetSetting("Defaults", "Hardware"), dual ? QStringLiteral("Dual") : QStringLiteral("Single"));
        QCOMPARE(GetSetting("Defaults", "Display Res"), res800 ? QStringLiteral("800") : QStringLiteral("1024"));
        QCOMPARE(GetSetting("Small Screen", "Top"), dual ? QString() : QStringLiteral("0"));
        // View 1 (90% x 83%, 5% in), rounded half to even.
        QCOMPARE(viewRegions().width[1], qRound(w * 0.9));
        QCOMPARE(viewRegions().height[1], int(NumberText::roundHalfEven(h * 0.83)));
        QCOMPARE(viewRegions().left[1], w / 20);

        // The start-up from the same stored choice gives the same.
        const int sw = screenGeometry().screenW, sh = screenGeometry().screenH;
        const float ss = screenGeometry().fontScale;
        const short sf = screenGeometry().footerFontSize;
        StartupGeometry::SetUpProjectionGeometry();
        QCOMPARE(screenGeometry().screenW, sw);
        QCOMPARE(screenGeometry().screenH, sh);
        QCOMPARE(screenGeometry().fontScale, ss);
        QCOMPARE(screenGeometry().footerFontSize, sf);
    }

    // A view of 90 x 83 per cent on a 15360 x 11520 twip screen: its size in whole twips.
    void rescaleRoundsHalfToEven()
    {
        screenGeometry().screenW = 15360;
        screenGeometry().screenH = 11520;
        viewRegions().left = viewRegions().top = viewRegions().width = viewRegions().height = QVector<int>(2, 0);
        ProjectionSize::RescaleViews();
        QCOMPARE(viewRegions().width[1], 13824);
        QCOMPARE(viewRegions().height[1], 9562);
    }
};

QTEST_MAIN(TstOptionsDialog)
#include "tst_optionsdialog.moc"
