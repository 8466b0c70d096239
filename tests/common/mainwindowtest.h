#pragma once
// The main window of a test program, run on an entry database of the
// test's own: a settings store of its own, a program folder with its
// Pictures\Favourites folder and the entry database the test fills before
// it opens the window, and every message box recorded from the load on.
//
//   class TstX : public QObject, protected MainWindowTest
//   {
//       Q_OBJECT
//   private slots:
//       void initTestCase()
//       {
//           QVERIFY(fixtureReady());
//           QVERIFY(m_db.addEntry(QStringLiteral("Amazing Grace")) > 0);
//           QVERIFY(openWindow());
//       }
//       void cleanupTestCase() { closeWindow(); }
//   };
#include "common/fixtures.h"

#include <QTemporaryDir>

class FrmChorus;
class MsgBoxRecorder;

class MainWindowTest
{
protected:
    MainWindowTest() = default;
    ~MainWindowTest();
    MainWindowTest(const MainWindowTest &) = delete;
    MainWindowTest &operator=(const MainWindowTest &) = delete;

    // Whether the settings store, the program folder (with
    // Pictures\Favourites) and the entry database were made.
    bool fixtureReady();
    // A new settings store, program folder and entry database in place of
    // the last ones, for a test whose cases each open the window on a
    // world of their own; whether they were made.
    bool renewFixture();
    // Starts recording message boxes (m_rec) and opens the main window on
    // m_db with m_folder as the program folder, shown and, when asked,
    // active; false (with a warning saying why) when that failed.
    bool openWindow(bool active = false);
    // Takes the window down and puts back the globals its load set
    // (mainwindow::tearDown), then stops recording.
    void closeWindow();

    fixtures::TempSettings m_settings;
    QTemporaryDir m_folder;
    // In the program folder, as the program keeps its entry database.
    fixtures::TempDatabase m_db{QStringLiteral("test.sdb"), m_folder.path()};
    FrmChorus *w = nullptr;
    MsgBoxRecorder *m_rec = nullptr;
};
