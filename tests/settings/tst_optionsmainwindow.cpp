// What the options window does to the main window it opens over: its load
// moves the search frame below the projector lamps while projector control
// is stored as on, a port chosen on its first port list reopens the main
// window's projector port at once only then, and O.K. on one screen
// unloads the operator's small monitor; O.K. hands its values to the main
// window at once, and the load lists the Bible files in its Bible menu.
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/mainwindowfixture.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"

#include "platform/commport.h"
#include "platform/fontfaces.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "settings/frmdefaults.h"
#include "settings/optionsvalues.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTableView>

class TstOptionsMainWindow : public QObject
{
    Q_OBJECT
    // Each case has its own window and settings store.
    std::unique_ptr<MainWindowFixture> m_fx;

    FrmChorus *up()
    {
        m_fx = std::make_unique<MainWindowFixture>(MainWindowFixture::Entries::Own);
        return m_fx->bringUp() ? m_fx->m : nullptr;
    }

    // The Bible menu's items as the operator sees them.
    static QStringList bibleMenu(const FrmChorus *m)
    {
        QStringList names;
        for (const QAction *a : m->mnuBible->actions())
            if (a->isVisible() && !a->text().isEmpty())
                names << a->text();
        return names;
    }

    static FrmDefaults *load()
    {
        unloadFrmDefaults();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frmDefaults();
    }

private slots:
    void cleanup()
    {
        unloadFrmDefaults();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx.reset();
    }

    // The load shows the projector tabs as stored and switches the main
    // window: the search frame below the lamps while projector control is
    // on. Its own setting of the port list leaves the port alone.
    void loadSwitchesTheMainWindow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("frameTop"); // twips
        QTest::newRow("projector control on") << "1" << 4110;
        QTest::newRow("projector control off") << "0" << 3580;
    }
    void loadSwitchesTheMainWindow()
    {
        QFETCH(QString, stored);
        QFETCH(int, frameTop);
        FrmChorus *m = up();
        QVERIFY(m);
        QCOMPARE(controls::control(m, "FrameSearch")->y(), Twips::toPixelsYRounded(3580));
        const int port = controls::control<CommPort>(m, "MSComm1")->commPort();
        QVERIFY(port != 4);
        SaveSetting("Defaults", "Projector Control", stored);
        SaveSetting("Defaults", "Port", "4");
        FrmDefaults *d = load();
        QCOMPARE(d->cboPort->currentText(), QStringLiteral("4"));
        QCOMPARE(d->chkProjControl[0]->isChecked(), stored == QLatin1String("1"));
        QCOMPARE(controls::control(m, "FrameSearch")->y(), Twips::toPixelsYRounded(frameTop));
        QCOMPARE(controls::control<CommPort>(m, "MSComm1")->commPort(), port);
        QVERIFY(!controls::control<CommPort>(m, "MSComm1")->portOpen());
        QCOMPARE(m_fx->boxes->texts(), QStringList());
    }

    // The first port list reopens the main window's port on the chosen
    // number at once, but only while projector control is stored as on
    // (not merely ticked).
    void firstPortActsAtOnce_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("stored on") << "1" << true;
        QTest::newRow("stored off") << "0" << false;
        QTest::newRow("missing") << QString() << false;
    }
    void firstPortActsAtOnce()
    {
        QFETCH(QString, stored);
        QFETCH(bool, reopened);
        FrmChorus *m = up();
        QVERIFY(m);
        const int before = controls::control<CommPort>(m, "MSComm1")->commPort();
        QVERIFY(before != 5);
        if (!stored.isNull())
            SaveSetting("Defaults", "Projector Control", stored);
        FrmDefaults *d = load();
        d->chkProjControl[0]->setChecked(true);
        d->cboPort->setCurrentIndex(d->cboPort->findText("5"));
        QCOMPARE(controls::control<CommPort>(m, "MSComm1")->commPort(), reopened ? 5 : before);
        // This machine has no serial device for the port: the reopen says
        // so, and nothing else is said.
        for (const QString &text : m_fx->boxes->texts())
            QVERIFY2(reopened && text.startsWith(QStringLiteral("Projector communications:")), qPrintable(text));
        m_fx->boxes->boxes.clear();
    }

    // O.K. on one screen unloads the small monitor; on two it stays.
    void hardwareChoiceAndTheSmallMonitor_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::newRow("two screens") << true;
        QTest::newRow("one screen") << false;
    }
    void hardwareChoiceAndTheSmallMonitor()
    {
        QFETCH(bool, dual);
        FrmChorus *m = up();
        QVERIFY(m);
        frmSmallScreen();
        QVERIFY(frmSmallScreenLoaded());
        ApplyProjectionGeometry(!dual, dual, true);
        QCOMPARE(frmSmallScreenLoaded(), dual);
        QCOMPARE(GetSetting("Defaults", "Hardware"), dual ? QStringLiteral("Dual") : QStringLiteral("Single"));
        unloadFrmSmallScreen();
        QCOMPARE(m_fx->boxes->texts(), QStringList());
    }

    // The load lists the Bible files, and the main window's Bible menu with
    // them: a Bible copied in since the window loaded shows there too.
    void loadListsTheBiblesInTheMenu()
    {
        FrmChorus *m = up();
        QVERIFY(m);
        QFile added(m_fx->folder.filePath(QStringLiteral("asv.bdb")));
        QVERIFY(added.open(QIODevice::WriteOnly));
        added.close();
        QVERIFY(!bibleMenu(m).contains(QStringLiteral("asv")));
        FrmDefaults *d = load();
        QVERIFY(d->lstBible->findItems(QStringLiteral("asv"), Qt::MatchExactly).size() == 1);
        QVERIFY(bibleMenu(m).contains(QStringLiteral("asv")));
        QCOMPARE(m_fx->boxes->texts(), QStringList());
    }

    // O.K. hands the values to the main window at once: its boxes, list
    // and grid in the general font, the function keys' names, the category
    // list's height, and the default size in the size box of the next
    // entry added.
    void okReachesTheMainWindow()
    {
        FrmChorus *m = up();
        QVERIFY(m);
        const QString face = FontFaces::installedFace(QStringLiteral("DejaVu Serif"));
        QVERIFY(controls::control<QLineEdit>(m, "txtSearch")->font().family() != face);
        controls::control<QWidget>(m, "DBList1")->resize(controls::control<QWidget>(m, "DBList1")->width(), 10);
        FrmDefaults *d = load();
        d->cboFontSpecial->setEditText(QStringLiteral("DejaVu Serif"));
        d->txtAction[2]->setText(QStringLiteral("Lamp"));
        d->txtFontSize->setText(QStringLiteral("52"));
        d->cmdClose_Click();
        QVERIFY(!frmDefaultsLoaded());
        QCOMPARE(controls::control<QLabel>(m, "lblFuncsF2")->text(), QStringLiteral("Lamp"));
        for (QWidget *w : std::initializer_list<QWidget *>{controls::control<QLineEdit>(m, "txtSearch"), editorControls(m).txtTitle, m->entryListPanel()->grid(), controls::control<QWidget>(m, "DBList1")})
            QCOMPARE(w->font().family(), face);
        QCOMPARE(controls::control<QWidget>(m, "DBList1")->height(), Twips::toPixelsYRounded(645));
        m->SSTab1->setCurrentIndex(0);
        m->editorPanel()->cmdAdd_Click();
        QCOMPARE(editorControls(m).txtFontSize->text(), QStringLiteral("52"));
        m->editorPanel()->cmdCancel_Click();
        QCOMPARE(m_fx->boxes->texts(), QStringList());
    }
};

QTEST_MAIN(TstOptionsMainWindow)
#include "tst_optionsmainwindow.moc"
