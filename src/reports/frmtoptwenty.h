#pragma once
// "Songs Used": the usage report window. Lists the songs of the usage
// register, sorts by any heading (Shift for descending), narrows the main
// list to the chosen song, prints its own image and writes a rich-text
// file of its rows.
#include <QDialog>

#include <array>

class DataControl;
class QLabel;
class QPushButton;
class QTableView;

class FrmTopTwenty : public QDialog
{
    Q_OBJECT
public:
    FrmTopTwenty();
    void formLoad();

    // The controls, one line a kind.
    QLabel *Label1 = nullptr, *lblDateCleared = nullptr;
    std::array<QLabel *, 2> Label2{}, Image1{};
    QTableView *TDBGrid1 = nullptr;
    DataControl *Data1 = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdFile = nullptr, *cmdSelect = nullptr, *cmdOK = nullptr;

    // Shift alone was held at the last mouse press in the grid.
    bool bDescending = false;

    void TDBGrid1_HeadClick(int column);
    void TDBGrid1_MouseDown(Qt::KeyboardModifiers shift);
    // The pointer at x, y twips from the grid's top left.
    void TDBGrid1_MouseMove(double x, double y);
    // Makes the song chosen last the current row (the first row when it
    // has left the register).
    void showSelectedSong();
    void cmdSelect_Click();
    void cmdOK_Click();
    void cmdPrint_Click();
    void cmdFile_Click();

protected:
    // Esc closes as the window's own button does.
    void reject() override { cmdOK_Click(); }
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

FrmTopTwenty *frmTopTwenty();
bool frmTopTwentyLoaded();
void unloadFrmTopTwenty();
