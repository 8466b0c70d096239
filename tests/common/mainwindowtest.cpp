#include "common/mainwindowtest.h"

#include "common/mainwindow.h"
#include "platform/msgbox.h"

#include <QDir>

MainWindowTest::~MainWindowTest()
{
    delete m_rec;
}

bool MainWindowTest::fixtureReady()
{
    return m_settings.isValid() && m_folder.isValid() && m_db.isValid()
           && QDir(m_folder.path()).mkpath(QStringLiteral("Pictures/Favourites"));
}

bool MainWindowTest::renewFixture()
{
    m_settings = fixtures::TempSettings();
    m_folder = QTemporaryDir();
    m_db = fixtures::TempDatabase(QStringLiteral("test.sdb"), m_folder.path());
    return fixtureReady();
}

bool MainWindowTest::openWindow(bool active)
{
    if (!m_rec)
        m_rec = new MsgBoxRecorder;
    w = mainwindow::open(m_folder.path(), m_db.path());
    if (!w)
        return false;
    if (active && !mainwindow::activate(w)) {
        qWarning("The main window never became active");
        return false;
    }
    return true;
}

void MainWindowTest::closeWindow()
{
    mainwindow::tearDown();
    w = nullptr;
    delete m_rec;
    m_rec = nullptr;
}
