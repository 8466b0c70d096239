#pragma once
// The reminder window of the update check: the upgrade or update notice,
// with a check box that silences that kind of notice for good.
#include <QWidget>

#include <functional>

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

    // Stores the box's choice for the notice shown (the host's reminder
    // tells which) and unloads the window.
    void OKButton_Click();
};

// What the reminder window asks of the main window, set when the main
// window is made and emptied when it goes.
struct DialogHost {
    // The window the reminder sits over; none makes it a window of its own.
    QWidget *owner = nullptr;
    // The outcome of the last update check: "Upgrade", "Update", "No
    // Connection"; empty before any.
    std::function<QString()> reminder;
    // Help's "Automatically check for updates" unticked.
    std::function<void()> autoCheckOff;
};
DialogHost &dialogHost();

// The one reminder window: loads it when needed.
Dialog *dialog();
bool dialogLoaded();
void unloadDialog();
