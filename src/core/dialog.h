#pragma once
// The reminder window of the update check: the upgrade or update notice,
// with a check box that silences that kind of notice for good.
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

class Dialog : public QWidget
{
    Q_OBJECT
public:
    Dialog();
    void formLoad();

    QLabel *lblInfo = nullptr;
    QCheckBox *chkRemind = nullptr;
    QPushButton *OKButton = nullptr;

    // Stores the box's choice for the notice shown (the main window's
    // sReminder tells which) and unloads the window.
    void OKButton_Click();
};

// The one reminder window: loads it when needed.
Dialog *dialog();
bool dialogLoaded();
void unloadDialog();
