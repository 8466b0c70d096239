// On a desktop exactly 600 pixels high, minimising the main window shows
// the task bar and maximising it hides the task bar, unless the operator
// chose to keep it shown. Runs with an 800 x 600 operator screen.
#include "common/mainwindowfixture.h"
#include "core/appstate.h"
#include "platform/desktophelper.h"
#include "platform/msgbox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QTest>

using Request = DesktopHelper::Request;

class TstSmallDesktop : public QObject
{
    Q_OBJECT

    MainWindowRun m_run;
    FrmChorus *w = nullptr;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
    }

    void init()
    {
        w = m_run.start();
        QVERIFY(w);
        w->Info1->clearRequests();
    }

    void cleanup()
    {
        w = nullptr;
        QCOMPARE(m_run.finish(), QStringList());
    }

    void taskBar_data()
    {
        QTest::addColumn<bool>("keepTaskBar"); // appState().showTaskBar
        QTest::newRow("task bar auto-hidden") << false;
        QTest::newRow("task bar kept") << true;
    }

    void taskBar()
    {
        QFETCH(bool, keepTaskBar);
        appState().showTaskBar = keepTaskBar;

        // Each change of state settles (the platform reports it back)
        // before the next.
        w->showMinimized();
        QTRY_VERIFY(w->windowHandle()->windowState() == Qt::WindowMinimized);
        QCoreApplication::processEvents();
        QCOMPARE(w->Info1->requests(), QList<Request>{Request::ShowTaskBar});
        w->Info1->clearRequests();

        w->showMaximized();
        QTRY_VERIFY(w->windowHandle()->windowState() == Qt::WindowMaximized);
        QCoreApplication::processEvents();
        QCOMPARE(w->Info1->requests(),
                 keepTaskBar ? QList<Request>() : QList<Request>{Request::HideTaskBar});
        w->Info1->clearRequests();

        // A normal window leaves the task bar alone.
        w->showNormal();
        QTRY_VERIFY(w->windowHandle()->windowState() == Qt::WindowNoState);
        w->resize(w->width(), w->height() + 10);
        QCoreApplication::processEvents();
        QCOMPARE(w->Info1->requests(), QList<Request>());
    }
};

QTEST_MAIN(TstSmallDesktop)
#include "tst_smalldesktop.moc"
