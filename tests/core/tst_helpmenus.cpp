// The Help menu (About, the help file at its place, the maker's web pages)
// and the View menu's desktop items. Pages and files are recorded instead
// of being opened in a browser.
#include "common/fixtures.h"
#include "common/mainwindowfixture.h"
#include "common/testenv.h"
#include "core/appstate.h"
#include "core/frmsplash.h"
#include "platform/desktophelper.h"
#include "platform/settingsstore.h"
#include "reports/frmdisplaykeys.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

using Request = DesktopHelper::Request;

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class TstHelpMenus : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixtures::TempSettings> m_settings;
    MainWindowRun m_run;
    FrmChorus *w = nullptr;
    UrlRecorder m_urls;

private slots:
    void initTestCase()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "open");
    }
    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    void init()
    {
        m_settings = std::make_unique<fixtures::TempSettings>();
        w = m_run.start();
        QVERIFY(w);
        m_urls.urls.clear();
    }
    void cleanup()
    {
        w = nullptr;
        QCOMPARE(m_run.finish(), QStringList());
        m_settings.reset();
    }

    void menus()
    {
        QStringList help;
        for (QAction *a : w->mnuHelp->actions())
            help << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(help, (QStringList{"About", "Contents", "Display Commands", "-", "Automatically check for updates",
                                    "Check for updates now ", "-", "On Line Resources"}));
        QVERIFY(!w->mnuAutoCheck->isEnabled());
        QVERIFY(!w->mnuCheckUpdatesNow->isEnabled());
        QStringList online;
        for (QAction *a : w->mnuHelpOnLine->actions())
            online << a->text();
        QCOMPARE(online, (QStringList{"Cantiva Users' Group Web Site", "Cantiva Support Web Pages",
                                      "Background Images 1", "Background Images 2"}));
    }

    void webPages_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("path");
        QTest::newRow("users' group") << 0 << "/users.htm";
        QTest::newRow("support") << 1 << "/support.htm";
        QTest::newRow("images 1") << 2 << "/Resource1.htm";
        QTest::newRow("images 2") << 3 << "/Resource2.htm";
    }
    void webPages()
    {
        QFETCH(int, item);
        QFETCH(QString, path);
        SaveSetting("Web", "Site", "http://127.0.0.1:9/site");
        w->mnuHelpOnLine->actions().at(item)->trigger();
        QCOMPARE(m_urls.urls, QList<QUrl>{QUrl("http://127.0.0.1:9/site" + path)});
    }

    void helpAtItsPlace()
    {
        // The help file lies in the program folder, in any letter case.
        const QString file = QDir(ProgramFolder()).filePath("Cantiva.HTML");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
        f.close();
        w->mnuContents->trigger();
        QCOMPARE(m_urls.urls.size(), 1);
        QCOMPARE(m_urls.urls.at(0).toLocalFile(), file);
        QCOMPARE(m_urls.urls.at(0).fragment(), QStringLiteral("contents"));
        // Display Commands opens the key help window, in front of the main
        // window at its corner (this screen is narrower than 18200 twips).
        w->mnuDisplayCmds->trigger();
        QCOMPARE(m_urls.urls.size(), 1);
        QVERIFY(frmDisplayKeysLoaded());
        QVERIFY(frmDisplayKeys()->isVisible());
        QCOMPARE(frmDisplayKeys()->parentWidget(), w);
        QCOMPARE(frmDisplayKeys()->pos(), w->pos());
        unloadFrmDisplayKeys();
    }

    // The help the build lays into the program folder has the places the
    // menu opens.
    void builtHelpFile()
    {
        QFile f(QDir(testenv::programDir()).filePath("cantiva.html"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QByteArray html = f.readAll();
        QVERIFY(html.contains("id=\"contents\""));
        QVERIFY(html.contains("id=\"keys\""));
    }

    void hideDesktopIconsTwice()
    {
        w->Info1->clearRequests();
        const bool marked = w->mnuHideDesktopIcons->isChecked();
        w->mnuHideDesktopIcons->trigger();
        QCOMPARE(w->mnuHideDesktopIcons->isChecked(), !marked);
        QCOMPARE(GetSetting("Defaults", "Hide Desktop Icons"), marked ? "False" : "True");
        w->mnuHideDesktopIcons->trigger();
        QCOMPARE(w->mnuHideDesktopIcons->isChecked(), marked);
        QCOMPARE(GetSetting("Defaults", "Hide Desktop Icons"), marked ? "True" : "False");
        QCOMPARE(w->Info1->requests(), marked ? (QList<Request>{Request::ShowDesktopIcons, Request::HideDesktopIcons})
                                              : (QList<Request>{Request::HideDesktopIcons, Request::ShowDesktopIcons}));
    }

    void showTaskBar()
    {
        w->mnuShowTaskBar->setEnabled(true);
        w->mnuShowTaskBar->setChecked(false);
        appState().showTaskBar = false;
        w->Info1->clearRequests();
        w->mnuShowTaskBar->trigger();
        QVERIFY(w->mnuShowTaskBar->isChecked());
        QVERIFY(appState().showTaskBar);
        QCOMPARE(GetSetting("Defaults", "TaskBar"), QStringLiteral("True"));
        w->mnuShowTaskBar->trigger();
        QVERIFY(!appState().showTaskBar);
        QCOMPARE(GetSetting("Defaults", "TaskBar"), QStringLiteral("False"));
        QCOMPARE(w->Info1->requests(), (QList<Request>{Request::ShowTaskBar, Request::HideTaskBar}));
    }

    void aboutTwice()
    {
        for (int i = 0; i < 2; ++i) {
            unloadFrmSplash();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            w->mnuHelpAbout->trigger();
            QVERIFY(frmSplashLoaded());
            FrmSplash *about = frmSplash();
            QVERIFY(about->isVisible());
            QVERIFY(about->cmdOK->isVisibleTo(about));
            QVERIFY(!about->Prog->isVisibleTo(about));
            about->cmdOK->click();
            QVERIFY(!frmSplashLoaded());
        }
    }
};

QTEST_MAIN(TstHelpMenus)
#include "tst_helpmenus.moc"
