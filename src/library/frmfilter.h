#pragma once
// The filter dialog ("Define Filter"): three pick lists (categories, keys,
// authors) whose ticks choose what the filtered list shows, the three
// "Include Empty" options, "Only Select from Favourites" and the AND/OR
// logic. Ok is the only way out.
//
// A tick changes only by a click on a row's Include cell or by Space on
// the list's current row; moving the focus or the current cell never
// changes one. Typing a letter in the category or author list makes the
// next value that begins with it current.
#include "library/picklist.h"
#include "library/picklistmodel.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

class FrmFilter : public QDialog
{
    Q_OBJECT
public:
    // What the dialog is given by the window that opens it.
    struct Host {
        // The window it opens over, beside whose corner it stands.
        QWidget *over = nullptr;
        // Stores an entry being added or edited (its key and author go
        // into the lists built from the entries).
        std::function<void()> storeHeldEntry;
    };

    FrmFilter();

    // The controls, one line a kind. The pick lists: TDBGrid1 categories,
    // TDBGrid2 keys, TDBGrid3 authors; Command1 is Ok.
    QTableView *TDBGrid1 = nullptr, *TDBGrid2 = nullptr, *TDBGrid3 = nullptr;
    QCheckBox *chkCat = nullptr, *chkKey = nullptr, *chkAuthor = nullptr, *chkSongBook = nullptr;
    QPushButton *cmdExCat = nullptr, *cmdExKeys = nullptr, *cmdExAuth = nullptr, *cmdRefresh = nullptr,
                *Command1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *optOR = nullptr, *optAnd = nullptr;

    // The load: places the dialog, reads the options, rebuilds the key and
    // author lists when they are stale, reads the three lists.
    void formLoad();
    void Form_Activate();
    void cmdRefresh_Click();
    void cmdExCat_Click();
    void cmdExKeys_Click();
    void cmdExAuth_Click();
    // Ok: stores the options and the logic, closes the dialog.
    void Command1_Click();

    // The list of a table, its view and its model.
    PickList &pickList(PickList::Table t) { return m_lists[t]; }
    QTableView *view(PickList::Table t) const;
    // Inverts the tick of a row (a click on its Include cell, or Space).
    void toggle(PickList::Table t, int row);
    // A character typed in a list.
    void typeAhead(PickList::Table t, QChar ch);

    // How an opening shows the dialog and waits for it (tests replace it).
    static std::function<void(FrmFilter &)> showModal;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void reload(PickList::Table t);
    void clearSelection(PickList::Table t);
    std::array<PickList, 3> m_lists{PickList(PickList::Categories), PickList(PickList::Keys),
                                    PickList(PickList::Authors)};
    std::array<PickListModel *, 3> m_models{};
    bool m_closing = false;
};

// The dialog of the one opening: created and loaded when needed, released
// by unloadFrmFilter().
FrmFilter *frmFilter();
bool frmFilterLoaded();
void unloadFrmFilter();

// Opens a new filter dialog over `host`'s window and waits until it has
// closed.
void ShowFilterDialog(const FrmFilter::Host &host);
