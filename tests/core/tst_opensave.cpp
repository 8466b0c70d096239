// File, Open Database and File, Save Database as on the main window: the
// checks and messages, the database the program goes on with, and that
// the open database is never lost or overwritten.
#include "common/fixtures.h"
#include "library/entrylistpanel.h"
#include "common/mainwindowfixture.h"
#include "core/appstate.h"
#include "library/librarystate.h"
#include "plan/planstate.h"
#include "platform/settingsstore.h"
#include "settings/displaysettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TstOpenSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempSettings> m_settings;
    MainWindowRun m_run;
    FrmChorus *w = nullptr;
    QStringList m_names; // what the file dialogs answer, in order ("" = cancel)
    QList<QPair<bool, QString>> m_dialogs; // (save, first folder) of each dialog shown
    QTemporaryDir m_dir;

    static QString titles()
    {
        return gDb ? gDb->scalar("Select group_concat(Title, '|') from (Select Title from Chorus order by Title)")
                         .toString()
                   : QString();
    }
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_settings = std::make_unique<fixtures::TempSettings>();
        w = m_run.start();
        QVERIFY(w);
        m_names.clear();
        m_dialogs.clear();
        FrmChorus::chooseDatabaseName = [this](bool save, const QString &folder) {
            m_dialogs.append({save, folder});
            return m_names.isEmpty() ? QString() : m_names.takeFirst();
        };
    }
    void cleanup()
    {
        FrmChorus::chooseDatabaseName = nullptr;
        w = nullptr;
        m_run.finish();
        m_settings.reset();
    }

    void saveAsNewFile()
    {
        const QString source = appState().databasePath;
        const QByteArray before = bytes(source);
        const QString copy = m_dir.filePath("copy.sdb");
        QFile::remove(copy);
        m_names << copy;
        w->mnuSave_Click();
        QCOMPARE(m_dialogs.size(), 1);
        QVERIFY(m_dialogs.first().first);
        QCOMPARE(appState().databasePath, copy);
        QVERIFY(gDb && jet::Workspace::defaultWorkspace().findOpen(copy));
        QCOMPARE(GetSetting("Database", "Current"), copy);
        QCOMPARE(GetSetting("Path", "Database Open"), m_dir.path());
        QVERIFY(w->entryListPanel()->listCaption().endsWith(" - All -"));
        QCOMPARE(titles(), QStringLiteral("Amazing Grace|Call to Worship|Easter Slides|Harvest Slides"));
        QCOMPARE(m_run.fx->boxes->texts(), QStringList());
        // Work goes on in the copy; the source is as it was.
        gDb->execute("Update Chorus set Title='Changed' where Title='Amazing Grace'");
        QCOMPARE(bytes(source), before);
    }

    void saveAsOntoTheOpenFile_data()
    {
        QTest::addColumn<bool>("byAnotherName");
        QTest::newRow("same name") << false;
        QTest::newRow("through a link") << true;
    }
    void saveAsOntoTheOpenFile()
    {
        QFETCH(bool, byAnotherName);
        const QString source = appState().databasePath;
        QString name = source;
        if (byAnotherName) {
            name = m_dir.filePath("link.sdb");
            QFile::remove(name);
            QVERIFY(QFile::link(source, name));
        }
        m_names << name;
        m_run.fx->boxes->queueAnswer(MsgResult::Yes); // were an overwrite asked
        w->mnuSave_Click();
        QCOMPARE(m_run.fx->boxes->texts().size(), 1);
        QVERIFY(m_run.fx->boxes->texts().first().contains("cannot be saved over itself"));
        QCOMPARE(appState().databasePath, source);
        QCOMPARE(titles(), QStringLiteral("Amazing Grace|Call to Worship|Easter Slides|Harvest Slides"));
        QCOMPARE(GetSetting("Database", "Current"), QString());
    }

    void saveAsFails_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder is a file") << "afile/copy.sdb";
        QTest::newRow("read-only folder") << "readonly/copy.sdb";
    }
    void saveAsFails()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        QFile f(dir.filePath("afile"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(QDir(dir.path()).mkdir("readonly"));
        QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(dir.filePath("readonly/probe"));
        if (where.startsWith("readonly") && probe.open(QIODevice::WriteOnly))
            QSKIP("this user may write into a read-only folder");
        const QString source = appState().databasePath;
        m_names << dir.filePath(where);
        w->mnuSave_Click();
        QCOMPARE(m_run.fx->boxes->texts().size(), 1);
        QVERIFY2(m_run.fx->boxes->texts().first().startsWith("The database could not be saved as "),
                 qPrintable(m_run.fx->boxes->texts().first()));
        QCOMPARE(appState().databasePath, source);
        QVERIFY(gDb);
        QCOMPARE(titles(), QStringLiteral("Amazing Grace|Call to Worship|Easter Slides|Harvest Slides"));
        QVERIFY(!QFile::exists(dir.filePath(where)));
        QCOMPARE(QDir(dir.filePath("readonly")).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(GetSetting("Database", "Current"), QString());
        QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void saveAsAnswers()
    {
        // Cancel: nothing happens but the message.
        const QString source = appState().databasePath;
        w->mnuSave_Click();
        QCOMPARE(m_run.fx->boxes->texts(), QStringList{"Save cancelled"});
        QCOMPARE(appState().databasePath, source);
        QVERIFY(gDb);

        // No to the overwrite question: no message, nothing written.
        const QString other = m_dir.filePath("other.sdb");
        QFile::remove(other);
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
        f.close();
        m_names << other;
        m_run.fx->boxes->queueAnswer(MsgResult::No);
        w->mnuSave_Click();
        QCOMPARE(m_run.fx->boxes->texts().size(), 2);
        QCOMPARE(m_run.fx->boxes->texts().at(1), QStringLiteral("This database exists, - Do you want to OVERWRITE it?"));
        QCOMPARE(m_run.fx->boxes->boxes.at(1).defaultButton, 2);
        QCOMPARE(bytes(other), QByteArray("keep me"));
        QCOMPARE(appState().databasePath, source);
    }

    void openRefusesNames()
    {
        const QString source = appState().databasePath;
        m_names << m_dir.filePath("x.SDB") << "B:\\Songs.sdb";
        w->mnuOpen_Click();
        QCOMPARE(m_run.fx->boxes->texts(),
                 (QStringList{"Invalid Cantiva database", "Cannot open database on a floppy drive"}));
        // The dialog came back after each refusal, then was cancelled.
        QCOMPARE(m_dialogs.size(), 3);
        QCOMPARE(m_dialogs.at(1).second, m_dir.path());
        QCOMPARE(appState().databasePath, source);
        QVERIFY(gDb);
        QCOMPARE(titles(), QStringLiteral("Amazing Grace|Call to Worship|Easter Slides|Harvest Slides"));
    }

    void openRefusesFilesItCannotUse()
    {
        const QString source = appState().databasePath;
        const QString text = m_dir.filePath("notes.sdb");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'n'));
        f.close();
        const QString old = m_dir.filePath("old.sdb");
        QFile::remove(old);
        QVERIFY(fixtures::createEntryDatabase(old));
        QVERIFY(fixtures::exec(old, "ALTER TABLE Chorus DROP COLUMN Comments"));
        m_names << text << old;
        w->mnuOpen_Click();
        QCOMPARE(m_run.fx->boxes->texts(), (QStringList{"Not a valid Cantiva database.", "Wrong database version!"}));
        QCOMPARE(appState().databasePath, source);
        QVERIFY(gDb);
        QCOMPARE(titles(), QStringLiteral("Amazing Grace|Call to Worship|Easter Slides|Harvest Slides"));
    }

    void openAnotherDatabase()
    {
        fixtures::TempDatabase other(QStringLiteral("other.sdb"));
        QVERIFY(other.isValid());
        QVERIFY(other.addEntry("Be Thou My Vision", "Irish") > 0);
        m_names << other.path();
        planState().planMode = true;
        w->mnuOpen_Click();
        QCOMPARE(m_run.fx->boxes->texts(), QStringList());
        QCOMPARE(appState().databasePath, other.path());
        QCOMPARE(titles(), QStringLiteral("Be Thou My Vision"));
        QCOMPARE(GetSetting("Database", "Current"), other.path());
        QVERIFY(!planState().planMode);
        QVERIFY(libraryState().filterNeedsUpdate);
        QCOMPARE(w->datPrimaryRS->recordset().recordCount(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cantiva"));
        libraryState().filterNeedsUpdate = false;
    }

    void fileMenuCaptions()
    {
        displaySettings().backupDrive = QStringLiteral("A:");
        w->mnuFile_Click();
        QCOMPARE(w->mnuBackup->text(), QStringLiteral("Backup Database To \"A:\""));
        QCOMPARE(w->mnuUpdateDatabase->text(), QStringLiteral("Update Database From \"A:\""));
        QVERIFY(!w->mnuBackup->isEnabled());
        QVERIFY(w->mnuOpen->isEnabled() && w->mnuSave->isEnabled());
        displaySettings().backupDrive.clear();
    }
};

QTEST_MAIN(TstOpenSave)
#include "tst_opensave.moc"
