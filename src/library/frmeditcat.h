#pragma once
// The category editor ("Edit Categories"): defines and removes category
// names, and builds the current entry's ordered list of categories, which
// O.K stores. O.K is the only way out.
#include "library/categorylines.h"

#include <QDialog>

#include <array>
#include <functional>

class DataControl;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class FrmEditCat : public QDialog
{
    Q_OBJECT
public:
    // What the editor is given by the window that opens it.
    struct Host {
        // The window it opens over, beside whose corner it stands.
        QWidget *over = nullptr;
        // The main list: its current entry is the one edited, and it is
        // read again after a category is removed.
        DataControl *entries = nullptr;
        // O.K stored the entry's categories.
        std::function<void()> stored;
    };

    FrmEditCat();

    std::array<QLabel *, 2> Label1{};
    QListWidget *DBList1 = nullptr;   // the defined categories
    QListWidget *CatList = nullptr;   // the entry's categories, main one first
    QPushButton *cmdCopy = nullptr;   // ">>"
    QPushButton *cmdRemoveFromList = nullptr; // "<<"
    QLabel *Label2 = nullptr;
    QWidget *UpDown1 = nullptr;       // the move arrows
    QToolButton *UpDown1Up = nullptr;
    QToolButton *UpDown1Down = nullptr;
    QLineEdit *txtAdd = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *Command1 = nullptr;  // "O.K"

    // The load: places the dialog and reads the entry's categories and the
    // defined ones.
    void formLoad();
    void txtAdd_Change();
    void cmdAdd_Click();
    // A defined category was chosen.
    void DBList1_Click();
    void cmdRemove_Click();
    void DoCopy();
    void cmdRemoveFromList_Click();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    // O.K: stores the entry's categories and closes the dialog.
    void Command1_Click();

    const CategoryLines &lines() const { return m_lines; }

    // How an opening shows the dialog and waits for it (tests replace it).
    static std::function<void(FrmEditCat &)> showModal;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void showLines();
    void readDefined(const QString &makeCurrent = QString());
    CategoryLines m_lines;
    bool m_filling = false;
    bool m_closing = false;
};

FrmEditCat *frmEditCat();
bool frmEditCatLoaded();
void unloadFrmEditCat();

// Opens a new category editor over `host`'s window and waits until it has
// closed.
void ShowCategoryEditor(const FrmEditCat::Host &host);
