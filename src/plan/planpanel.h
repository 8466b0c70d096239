#pragma once
// The main window's service plan: the plan label over the list, Show Plan
// and Clear Plan, the plan items of the View and File menus, Add to Plan
// and Remove from Plan of the list's pop-up menu, the plan-number cell of
// the list, the renumbering after each change (Timer2) and the plan files.
// It owns these controls and the state of a plan edit under way; the main
// window, the editor and the list reach it through the calls below.
#include <QObject>
#include <QString>

#include <functional>

class BibleTreeModel;
class DataControl;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QVariant;
class QWidget;

class PlanPanel : public QObject
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // The window the plan's dialogs and messages belong to.
        QWidget *window = nullptr;
        // The entry list's data control and grid.
        DataControl *list = nullptr;
        QTableView *grid = nullptr;
        // Show All.
        std::function<void()> showAll;
        // The search box emptied.
        std::function<void()> clearSearch;
        // The title column's caption ("Title: ( n ) - Service Plan -").
        std::function<void(const QString &caption)> setListCaption;
        // The list is no longer the favourites.
        std::function<void()> favouritesNotListed;
        // A typed plan number may (or may no longer) be written by the list.
        std::function<void(bool allowed)> allowCellUpdate;
        // The list's next save of the current entry is dropped (the
        // renumbering has written it).
        std::function<void()> discardNextSave;
        // The list's guard over a cell edit; sets `cancel` to refuse it.
        std::function<void(int column, const QVariant &oldValue, int &cancel)> editRequest;
        // The preview's picture and text region hidden while the plan
        // changes; the preview made again afterwards.
        std::function<void()> hidePreview;
        std::function<void()> refreshPreview;
        // The editor back to browsing.
        std::function<void()> setCancelUpdate;
        // The loaded Bible's tree; null while none is loaded.
        std::function<BibleTreeModel *()> bibleModel;
    };
    // The menus and the pop-up actions the plan's items go into or answer.
    struct Menus {
        QMenu *view = nullptr;
        QAction *viewBefore = nullptr; // the View item the plan items go before
        QMenu *file = nullptr;
        QAction *fileBefore = nullptr; // the File item the plan files go before
        QAction *addToPlan = nullptr;
        QAction *removeFromPlan = nullptr;
    };

    explicit PlanPanel(Host host, QObject *parent = nullptr);
    ~PlanPanel() override;

    // Makes the plan label on `parent` (over the list).
    void buildLabel(QWidget *parent);
    // Makes Show Plan and Clear Plan on `parent`, the menu items, the
    // plan-number cell's editor, and connects them to their handlers.
    void setUp(QWidget *parent, const Menus &menus);

    // --- What the window, the editor and the list ask ---
    // The plan label's text ("Service Plan:\r\n<name>", or " " for none).
    QString planLabel() const;
    void setPlanLabel(const QString &text);
    // The label placed at (left, top, width, height) in twips.
    void placeLabel(int left, int top, int width, int height);
    // Show Plan and Clear Plan on or off with the list's other commands.
    void setButtonsEnabled(bool on);
    // Planned entries were deleted: the renumbering closes the gaps. With
    // `fromStart` the whole plan is renumbered from its first item.
    void renumberAfterDeletion(bool fromStart);

    // The plan file dialogs: the full name chosen, empty for Cancel (tests
    // replace them).
    static std::function<QString(const QString &initialFolder, const QString &presetName)> choosePlanFileToSave;
    static std::function<QString(const QString &initialFolder)> choosePlanFileToLoad;

    // --- Handlers ---
    void cmdPlan_Click();
    void cmdClearPlan_Click();
    void popAddToPlan_Click();
    void popRemoveFromPlan_Click();
    void mnuPlanEdit_Click();
    void mnuSaveSongPlan_Click();
    void mnuLoadSongPlan_Click();
    void TDBGrid1_OnCellEditStart(int column);
    void TDBGrid1_OnCellEditDone(int column, const QVariant &value);
    void TDBGrid1_OnUpdateDone();
    void Timer2_Timer();

private:
    // The plan file dialogs open over `window`.
    static void ownDialogs(QWidget *window);
    // The window in front with the list focused.
    void bringToFront();

    // State of a plan edit under way.
    struct PlanEditState {
        bool bPlanCellEditing = false;
        short iOldPlanNumber = 0;      // number of the edited or removed row before (a deletion sets 1)
        float sngNewPlanNumber = 0;    // the number typed
        qint64 lPlanEditRow = 0;       // PlanID of the edited row; 0 when its entry had none
        int lPlanEditRef = 0;          // Ref of the edited row's entry
        bool bPlanEditPending = false; // an edit waits for the renumbering to write it
        bool bPlanRowsDeleted = false; // entries were deleted: the renumbering only closes gaps
        bool bLoadingPlan = false;     // a plan file is being loaded
    };
    PlanEditState plan;

    Host m_host;
    QLabel *lblPlan = nullptr;
    QPushButton *cmdPlan = nullptr;
    QPushButton *cmdClearPlan = nullptr;
    QAction *mnuViewSongPlan = nullptr;
    QAction *mnuPlanEdit = nullptr;
    QAction *mnuSaveSongPlan = nullptr;
    QAction *mnuLoadSongPlan = nullptr;
    QTimer *Timer2 = nullptr;
};
