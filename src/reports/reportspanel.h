#pragma once
// The main window's printing and report commands: the printed list, the
// song register and its clearing, the service plan printout, the printer
// set-up, the usage report (Songs Used) and the list export. It owns these
// menu items; the report windows reach the main window through
// reportsHost() (reports/reportwindows.h), which the panel keeps set.
#include <QObject>

#include <functional>

class DataControl;
class QAction;
class QMenu;
class QWidget;

class ReportsPanel : public QObject
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // The window the reports' dialogs belong to.
        QWidget *window = nullptr;
        // The entry list's data control.
        DataControl *list = nullptr;
        // The title column's caption.
        std::function<void(const QString &caption)> setListCaption;
        // The usage register written (the uses queued while entries are
        // shown).
        std::function<void()> doUsesUpdates;
    };
    // The menus the report items go into, and the list's pop-up item that
    // opens the usage report.
    struct Menus {
        QMenu *print = nullptr;
        QMenu *edit = nullptr;
        QMenu *view = nullptr;
        QAction *viewBefore = nullptr; // the View item Songs Used goes before
        QMenu *file = nullptr;
        QAction *fileBefore = nullptr; // the File item the export goes before
        QAction *viewTopSongs = nullptr;
    };

    explicit ReportsPanel(Host host, QObject *parent = nullptr);
    ~ReportsPanel() override;

    // Makes the menu items and connects them to their handlers.
    void setUp(const Menus &menus);

    // --- Handlers ---
    void mnuPrintSongList_Click();
    void mnuRegister_Click();
    void mnuSongPlan_Click();
    void mnuPrinterSetUp_Click();
    void mnuTopTwenty_Click();
    void popViewTopSongs_Click() { mnuTopTwenty_Click(); }
    void mnuCreateList_Click();
    void mnuClearSongRegister_Click();

private:
    Host m_host;
    QAction *mnuPrintSongList = nullptr;
    QAction *mnuRegister = nullptr;
    QAction *mnuSongPlan = nullptr;
    QAction *mnuPrinterSetUp = nullptr;
    QAction *mnuTopTwenty = nullptr;
    QAction *mnuCreateList = nullptr;
    QAction *mnuClearSongRegister = nullptr;
};
