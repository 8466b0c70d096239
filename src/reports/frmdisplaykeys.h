#pragma once
// "Display Key Functions": the key help of the projection, open beside the
// main window while the operator works; Print prints the window.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class FrmDisplayKeys : public QWidget
{
    Q_OBJECT
public:
    FrmDisplayKeys();
    void formLoad();

    QPlainTextEdit *txtKeys = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdOK = nullptr;

    void cmdOK_Click();
    void cmdPrint_Click();
};

FrmDisplayKeys *frmDisplayKeys();
bool frmDisplayKeysLoaded();
void unloadFrmDisplayKeys();
