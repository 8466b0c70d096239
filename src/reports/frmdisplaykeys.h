#pragma once
// "Display Key Functions": the key help of the projection, open beside the
// main window while the operator works; Print prints the window.
#include <QWidget>

class QTextEdit;
class QPushButton;

class FrmDisplayKeys : public QWidget
{
    Q_OBJECT
public:
    FrmDisplayKeys();
    void formLoad();

    // The controls, one line a kind.
    QTextEdit *txtKeys = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdOK = nullptr;

    // Sets the tab stops of each line so that the descriptions line up.
    void lineUpDescriptions();
    void fitLinesInBox();
    void cmdOK_Click();
    void cmdPrint_Click();
};

FrmDisplayKeys *frmDisplayKeys();
bool frmDisplayKeysLoaded();
void unloadFrmDisplayKeys();
