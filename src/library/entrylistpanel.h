#pragma once
// The main window's entry list: the grid of the listed entries, Show All
// and Favourites, the View menu's list modes, the grid's pop-up menu, and
// what follows a row of the list becoming the current entry. It owns these
// controls, the grid's model and the state of the list modes; the main
// window, the editor, the search, the plan and the live keys reach them
// through the calls below.
#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>

class DataControl;
class EntryListModel;
class QAction;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;
class QVariant;
class QWidget;

class EntryListPanel : public QObject
{
    Q_OBJECT
public:
    // The main window's controls the list reads and writes: the data control
    // of the entries (the grid's rows) and the bound boxes of the current
    // entry's passage ends.
    struct Controls {
        DataControl *data = nullptr;
    };
    // What the list asks of the window around it.
    struct Host {
        // --- The tabs, help and the window ---
        // The tab shown, and whether every entry tab can be chosen (not
        // while an entry is added or edited).
        std::function<int()> currentTab;
        std::function<bool()> tabsSelectable;
        std::function<void(int)> setHelpContext;
        // The keys back to the main window (the grid got the focus).
        std::function<void(bool)> live;
        // --- The search ---
        // The search box emptied (its own handler ends the favourites
        // listing and the search marking); the search delay stopped; a
        // change of the search box made before the window was active run
        // now.
        std::function<void()> clearSearch;
        std::function<void()> stopSearchDelay;
        std::function<void()> runSearchChangedInactive;
        // A key typed on the grid goes to the search box (8: Backspace).
        std::function<void(int charCode)> typeToSearch;
        // The search's text marked in the current entry's boxes; whether
        // it is marked there now.
        std::function<void()> findText;
        std::function<bool()> searchMarked;
        // A Bible verse asked for from the list ("\").
        std::function<void()> bibleVerse;
        // Clear Attention offered (the list of entries needing attention).
        std::function<void()> offerClearAttention;
        // The current entry's categories read again.
        std::function<void()> refreshCategories;
        // --- The editor ---
        // An entry is held for Update or Cancel; added; edited.
        std::function<bool()> entryHeld;
        std::function<bool()> adding;
        std::function<bool()> editing;
        // A change typed while browsing holds the entry.
        std::function<bool()> browseChangeHeld;
        // The boxes open while browsing.
        std::function<std::array<QLineEdit *, 4>()> browseBoxes;
        // Back to browsing: Edit and Add offered, Update and Cancel not.
        std::function<void()> setCancelUpdate;
        // Update and Cancel switched off (the entry is being left).
        std::function<void()> closeUpdateCancel;
        // A row entered: the entry's commands and the rest of the window
        // offered, the edit over.
        std::function<void()> rowEntered;
        // The row change found no current entry: Edit Categories waits.
        std::function<void()> noRowEntered;
        // The preview: its timer stopped or started, its place set up.
        std::function<void()> stopPreview;
        std::function<void()> startPreview;
        std::function<void()> setUpViewPosition;
        // Before the row is stored: the passage's start reference follows
        // the last one stored, and its end is not before its start.
        std::function<void()> settlePassageRefs;
        // --- What the window shows of a new current entry, in its steps ---
        // A new entry's default look in its boxes.
        std::function<void()> showDefaultLook;
        // The reference box emptied.
        std::function<void()> clearReference;
        std::function<void(bool current)> showEntryFont;
        std::function<void(bool empty, bool current)> enableListCommands;
        std::function<void(bool current)> showPreviewLook;
        std::function<void(bool current)> showEntryDetails;
        std::function<void(bool empty, bool current)> enableEntryCommands;
        // --- The presentation panel ---
        std::function<void(bool)> setPreviewEnabled;
        // The current row's presentation: its file name and thumbnails.
        std::function<void(const QString &file)> showPresentationFile;
        std::function<void()> showRowPresentation;
        std::function<void()> powerPointView;
    };

    explicit EntryListPanel(QObject *parent = nullptr);
    ~EntryListPanel() override;

    // Builds the grid on `parent` (before the commands below it).
    void buildGrid(QWidget *parent);
    // Takes the window's `host` and `controls`, builds Show All and
    // Favourites on `parent`, the View menu's list modes (before `before`
    // in `viewMenu`) and the pop-up menu, and connects the controls, the
    // grid and the data control.
    void setUp(Host host, const Controls &controls, QWidget *parent, QMenu *viewMenu, QAction *before);

    // --- What the window asks ---
    // The grid: the window places it, gives it the keyboard, and greys it
    // while an entry is added or edited; the plan edits its numbers in it.
    QTableView *grid() const { return TDBGrid1; }
    // The list's model.
    EntryListModel *model() const { return entryListModel; }
    // The list modes' commands on or off (off while an entry is held).
    void enableListModes(bool on);
    // The View menu's items the plan's and the usage report's go before.
    QAction *attentionItem() const { return mnuAttention; }
    QAction *notUsedItem() const { return mnuNotSung; }
    // The pop-up menu's items: the panels that serve them connect them.
    struct PopupItems {
        QAction *addToPlan = nullptr, *removeFromPlan = nullptr, *viewTopSongs = nullptr,
                *addToFavourites = nullptr, *removeFromFavourites = nullptr, *editCategories = nullptr,
                *editFilter = nullptr, *copyToClipboard = nullptr, *cancel = nullptr;
    };
    PopupItems popupItems() const;
    // The pop-up menu's items for the current entry (the plan's, the
    // favourites' and Edit Categories) on or off; the copy item's caption
    // and state.
    void enableEntryItems(bool on);
    void setCopyItemText(const QString &text);
    void setCopyItemEnabled(bool on);

    // The title column's caption ("Title: ( n ) - All -").
    QString listCaption() const;
    void setListCaption(const QString &caption);

    // The grid's end-of-rows state: positioned past its last row (the
    // list's end of file; also when that cannot be read).
    bool gridPastLastRow() const;

    // The state others change: a listing that is not the favourites; a
    // preview waiting for its picture; the plan's number cell open for an
    // edit; the next save of the row dropped.
    void endFavouritesListing() { entryList.bFavouritesListed = false; }
    bool previewPending() const { return entryList.bPreviewPending; }
    void setPreviewPending(bool on) { entryList.bPreviewPending = on; }
    void setAllowCellUpdate(bool on) { entryList.bAllowCellUpdate = on; }
    void discardNextSave() { entryList.bDiscardNextSave = true; }

    // --- List modes ---
    void cmdShowAll_Click();
    void cmdSongBook_Click();
    void SelectedTab();
    void mnuAttention_Click();
    void mnuNotSung_Click();

    // --- The current entry change ---
    void datPrimaryRS_OnRecordChange();
    void datPrimaryRS_OnRecordValidate(int &action, bool &save);

    // --- The grid. Positions are in twips from the grid's top left. ---
    void TDBGrid1_GotFocus();
    void TDBGrid1_OnRefreshCategories();
    void TDBGrid1_OnEditRequest(int column, const QVariant &oldValue, int &cancel);
    void TDBGrid1_OnCellText(bool fullyShown, QString &tip);
    void TDBGrid1_OnHeadingClick(int column);
    void TDBGrid1_OnPageKeys(int keyCode, int shift);
    void TDBGrid1_OnTypeToSearch(int charCode);
    void TDBGrid1_OnMousePress(int button, int shift, double x, double y);
    void TDBGrid1_OnMouseHover(int button, int shift, double x, double y);
    void TDBGrid1_OnMouseRelease(int button, int shift, double x, double y);
    void TDBGrid1_OnRowChange();
    void ChangeColRow();
    // The floating tip of a cell: its text when it is cut off, else "".
    QString TDBGrid1_CellTip(const QModelIndex &index);

private:
    void buildCommands(QWidget *parent, QMenu *viewMenu, QAction *before);
    void buildPopupMenu(QWidget *parent);
    void connectGrid();
    // Keeps the grid's current row on the data control's row.
    void syncGridToRecord();
    void endPlanListing();

    // State of the list modes, the current entry change and the grid.
    struct EntryListState {
        int lLastRef = 0;
        int lLastFavouriteRef = 0;
        bool bFavouritesListed = false;
        bool bKeepLastRef = false;
        bool bSortDescending = false;
        bool bTypedToSearch = false;
        bool bAllowCellUpdate = false;
        bool bPreviewPending = false;
        bool bDiscardNextSave = false;
        // Where the pop-up menu was last opened (global pixels).
        QPoint lastPopupPos;
        // The grid's current row is being moved onto the data control's.
        bool bSyncingGrid = false;
    };
    EntryListState entryList;

    Host m_host;
    Controls m_controls;
    DataControl *datPrimaryRS = nullptr;

    QTableView *TDBGrid1 = nullptr;
    EntryListModel *entryListModel = nullptr;
    QPushButton *cmdShowAll = nullptr, *cmdSongBook = nullptr;
    QAction *mnuViewAllSongs = nullptr, *mnuViewSongbook = nullptr, *mnuAttention = nullptr, *mnuNotSung = nullptr;
    QMenu *popMenu = nullptr;
    QAction *popAddToPlan = nullptr, *popRemoveFromPlan = nullptr, *popViewTopSongs = nullptr,
            *popAddToSongBook = nullptr, *popRemoveFromSongbook = nullptr, *popEditCategories = nullptr,
            *popEditFilter = nullptr, *popcopyToClipboard = nullptr, *popCancel = nullptr;
};
