// The main window's load sequence on fixture program folders: the list it
// opens on (service plan or all entries), the screen check, the program
// folders and the picture views, a database without the views table, and
// where the window is placed.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/fixtures.h"
#include "common/plancontrols.h"
#include "common/mainwindow.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/desktophelper.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TstLoadSequence : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString db() const { return m_dir.filePath(QStringLiteral("VezurEZ3.sdb")); }

    FrmChorus *load() { return mainwindow::loadOn(db()); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        QVERIFY(fixtures::createEntryDatabase(db()));
        SetProgramFolder(m_dir.path());
        FrmChorus::chooseDatabaseFile = [] { return QString(); };
        // What the start-up entry records before loading the window: the
        // operator's screen of the test platform (1024 x 768) in twips.
        screenGeometry().primaryWidth = 15360;
        screenGeometry().primaryHeight = 11520;
    }

    void cleanup()
    {
        mainwindow::tearDown();
        FrmChorus::testPrimaryHeightPixels = 0;
        DeleteSetting(QStringLiteral("Prep Screen Position"));
    }

    void listSource_data()
    {
        QTest::addColumn<QVariantList>("planNumbers");
        QTest::addColumn<QString>("planName");
        QTest::addColumn<bool>("planMode");
        QTest::addColumn<QString>("label");
        QTest::newRow("no plan") << QVariantList{} << QString() << false << QStringLiteral(" ");
        QTest::newRow("all rows numbered 0") << QVariantList{0, 0} << QStringLiteral("Sunday") << false
                                             << QStringLiteral(" ");
        QTest::newRow("numbered, blank name") << QVariantList{1, 2} << QStringLiteral("  ") << true
                                              << QStringLiteral("Service Plan:\r\nNot named");
        QTest::newRow("numbered, named") << QVariantList{1} << QStringLiteral("Easter") << true
                                         << QStringLiteral("Service Plan:\r\nEaster");
    }

    void listSource()
    {
        QFETCH(QVariantList, planNumbers);
        QFETCH(QString, planName);
        QFETCH(bool, planMode);
        QFETCH(QString, label);
        QStringList titles = {QStringLiteral("Abide"), QStringLiteral("Be Thou"), QStringLiteral("Come")};
        QList<qint64> refs;
        for (const QString &t : titles)
            refs << fixtures::insertRow(db(), QStringLiteral("Chorus"), {{"Title", t}, {"TitleX", t}});
        // The plan holds the last entries, in reverse order.
        for (int i = 0; i < planNumbers.size(); ++i)
            fixtures::insertRow(db(), QStringLiteral("Plan"),
                                {{"Ref", refs.at(refs.size() - 1 - i)},
                                 {"PlanNumber", planNumbers.at(i)},
                                 {"PlanName", planName}});

        MsgBoxRecorder boxes;
        FrmChorus *w = load();
        QVERIFY(w->loadSucceeded());
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(planState().planMode, planMode);
        QCOMPARE(planState().planListed, planMode);
        QCOMPARE(w->planPanel()->planLabel(), label);
        jet::Recordset &rs = w->datPrimaryRS->recordset();
        if (planMode) {
            QCOMPARE(rs.recordCount(), int(planNumbers.size()));
            QCOMPARE(rs.value(QStringLiteral("Title")).toString(), titles.last());
        } else {
            QCOMPARE(rs.recordCount(), int(titles.size()));
            QCOMPARE(rs.value(QStringLiteral("Title")).toString(), titles.first());
        }
        const int listed = planMode ? int(planNumbers.size()) : int(titles.size());
        QCOMPARE(w->entryListPanel()->listCaption(), QStringLiteral("Title: ( %1 )%2")
                                       .arg(listed)
                                       .arg(planMode ? QStringLiteral(" - Service Plan -") : QStringLiteral(" -All - ")));
        QCOMPARE(appState().startupStage, 62.0f);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cantiva"));
    }

    void screenCheck_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("loads");
        QTest::newRow("599 ends") << 599 << false;
        QTest::newRow("600 passes") << 600 << true;
    }

    void screenCheck()
    {
        QFETCH(int, height);
        QFETCH(bool, loads);
        FrmChorus::testPrimaryHeightPixels = height;
        MsgBoxRecorder boxes;
        FrmChorus *w = load();
        QCOMPARE(w->loadSucceeded(), loads);
        if (!loads) {
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes.first().text,
                     QStringLiteral("This program requires a minimum screen resolution of 800 x 600"));
            QVERIFY(!gDb);
        }
    }

    void foldersAndPictureViews()
    {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Pictures/Favourites"))));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(m_dir.filePath(QStringLiteral("Pictures/Favourites/Cross.jpeg")), "JPG"));
        fixtures::insertRow(db(), QStringLiteral("Views"),
                            {{"View", 1}, {"Height", 83}, {"Width", 90}, {"Top", 5}, {"Left", 5},
                             {"Justify", 2}, {"Font", 0}});

        MsgBoxRecorder boxes;
        FrmChorus *w = load();
        QVERIFY(w->loadSucceeded());
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("PowerPoint"))).isDir());
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("Pictures/Favourites/Cross.jpg"))).isFile());
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("Pictures/Favourites/Cross.jpeg"))));
        const QVariant view = gDb->scalar(QStringLiteral("Select View from Views where Picture = ?"),
                                          {QStringLiteral("Favourites\\Cross.jpg")});
        QCOMPARE(view.toInt(), 2);
    }

    void missingViewsTableIsADatabaseError()
    {
        QVERIFY(fixtures::exec(db(), QStringLiteral("Drop table Views")));
        MsgBoxRecorder boxes;
        boxes.queueAnswer(MsgResult::OK);
        boxes.queueAnswer(MsgResult::OK);
        boxes.queueAnswer(MsgResult::No); // no other database: end
        FrmChorus *w = load();
        QVERIFY(!w->loadSucceeded());
        QVERIFY(boxes.boxes.size() >= 3);
        QVERIFY2(boxes.boxes.at(0).text.startsWith(QStringLiteral("Not a valid Cantiva database.\r\n"
                                                                  "Cantiva Generated Number: ")),
                 qPrintable(boxes.boxes.at(0).text));
        QCOMPARE(boxes.boxes.at(2).text, QStringLiteral("Do you wish to choose another database?"));
        // The path stays: only the operator changes it.
        QCOMPARE(appState().databasePath, db());
    }

    // An entry whose font is not installed shows "Arial" in its font list,
    // but the entry is not changed by that: its font stays as stored.
    void missingFontIsShownNotStored()
    {
        const qint64 ref = fixtures::insertRow(db(), QStringLiteral("Chorus"),
                                               {{"Title", "Abide"}, {"TitleX", "Abide"}, {"Font", "No Such Font 1234"}});
        fixtures::insertRow(db(), QStringLiteral("Chorus"), {{"Title", "Be Thou"}, {"TitleX", "Be Thou"}});
        MsgBoxRecorder boxes;
        FrmChorus *w = load();
        QVERIFY(w->loadSucceeded());
        QCOMPARE(editorControls(w).lstFonts->currentText(), QStringLiteral("Arial"));
        QCOMPARE(editorControls(w).txtFont->text(), QStringLiteral("No Such Font 1234"));
        QVERIFY(!w->datPrimaryRS->dataChanged(editorControls(w).txtFont));
        QVERIFY(!w->datPrimaryRS->anyDataChanged());
        // The start-up reads the list again, and the operator moves on.
        w->datPrimaryRS->refresh();
        w->datPrimaryRS->recordset().moveNext();
        QCOMPARE(gDb->scalar(QStringLiteral("Select Font from Chorus where Ref=?"), {ref}).toString(),
                 QStringLiteral("No Such Font 1234"));
        QCOMPARE(boxes.boxes.size(), 0);
    }

    // A step that fails for a reason the load does not know: the report,
    // then the question. Yes ends the load; No skips the step and the load
    // goes on with the same database. A Views row without a Height makes
    // the picture step fail.
    void unknownErrorAsksToQuit_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("Yes quits") << true;
        QTest::newRow("No goes on") << false;
    }
    void unknownErrorAsksToQuit()
    {
        QFETCH(bool, quit);
        QVERIFY(fixtures::exec(db(), QStringLiteral("Delete from Views")));
        QVERIFY(fixtures::insertRow(db(), QStringLiteral("Views"),
                                    {{"View", 1}, {"Height", QVariant()}, {"Width", 90}, {"Top", 5}, {"Left", 5},
                                     {"Justify", 2}, {"Font", 0}})
                > 0);
        fixtures::insertRow(db(), QStringLiteral("Chorus"), {{"Title", "Abide"}, {"TitleX", "Abide"}});
        MsgBoxRecorder boxes;
        boxes.queueAnswer(MsgResult::OK);
        boxes.queueAnswer(quit ? MsgResult::Yes : MsgResult::No);
        FrmChorus *w = load();
        QVERIFY2(boxes.boxes.size() >= 2, qPrintable(boxes.texts().join(QLatin1Char('|'))));
        const QString report = boxes.boxes.at(0).text;
        QVERIFY2(report.startsWith(QStringLiteral("Please report this error.  Loading form chorus, Error number=")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("\r\nCantiva Generated Number: ")), qPrintable(report));
        QCOMPARE(boxes.boxes.at(0).icon, MsgIcon::Critical);
        QCOMPARE(boxes.boxes.at(1).text, QStringLiteral("Do you wish to quit?"));
        QCOMPARE(boxes.boxes.at(1).buttons, MsgButtons::YesNo);
        QCOMPARE(boxes.boxes.at(1).icon, MsgIcon::Question);
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(w->loadSucceeded(), !quit);
        QCOMPARE(appState().databasePath, db());
        if (!quit) {
            // The steps after the failing one ran.
            QCOMPARE(appState().startupStage, 62.0f);
            QCOMPARE(w->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(), QStringLiteral("Abide"));
        }
    }

    void windowKeptOnThePrimaryScreen()
    {
        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Left"), QStringLiteral("99999"));
        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Top"), QStringLiteral("300"));
        MsgBoxRecorder boxes;
        FrmChorus *w = load();
        QVERIFY(w->loadSucceeded());
        // Left 99999 would put the window past the right edge: it goes to
        // the left edge (the platform may keep a frame of a pixel or two).
        QVERIFY2(qAbs(w->x()) <= 2, qPrintable(QString::number(w->x())));
        QVERIFY2(qAbs(w->y() - Twips::toPixelsYRounded(300)) <= 2, qPrintable(QStringLiteral("%1 %2 %3").arg(w->y()).arg(w->height()).arg(screenGeometry().primaryHeight)));
        QVERIFY(!w->mnuShowTaskBar->isEnabled()); // a large desktop
    }
};

QTEST_MAIN(TstLoadSequence)
#include "tst_loadsequence.moc"
