#pragma once
// The mail server window ("E-Mail Server Settings"): server, port,
// security, user name and sender address of the plan's mail. OK refuses
// what cannot work, with the reason, and stores the rest in the settings;
// there is no password box (it is asked for when mail is sent).
#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmMailServer : public QDialog
{
    Q_OBJECT
public:
    explicit FrmMailServer(QWidget *parent = nullptr);

    // The controls, one line a kind.
    QLineEdit *txtServer = nullptr, *txtPort = nullptr, *txtUser = nullptr, *txtSender = nullptr;
    QRadioButton *optStartTls = nullptr, *optNone = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Opens the window modally; true when OK stored the settings.
    static bool ask(QWidget *parent);
    // Shows the window modally (tests replace it); its result.
    static std::function<int(FrmMailServer &)> showModal;
};
