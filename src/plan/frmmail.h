#pragma once
// The mail recipients window ("Set up E-Mail Recipients"): up to ten kept
// recipients and the choice of rich or plain text for the plan.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class FrmMail : public QDialog
{
    Q_OBJECT
public:
    explicit FrmMail(QWidget *parent = nullptr);
    // The unload: stores the recipients.
    ~FrmMail() override;

    QLabel *lblRec = nullptr;
    QListWidget *lstRec = nullptr;
    QLineEdit *txtAdd = nullptr;
    // cmdServer opens the mail server window.
    QPushButton *cmdAdd = nullptr, *cmdRemove = nullptr, *cmdClose = nullptr, *cmdServer = nullptr;
    QRadioButton *optPlainText = nullptr, *optRTF = nullptr;

    void Form_Load();
    void Form_Unload();
    void txtAdd_Change();
    void cmdAdd_Click();
    void lstRec_Click();
    void cmdRemove_Click();
    void cmdClose_Click();
    void cmdServer_Click();

    QStringList recipients() const;

private:
    bool m_unloaded = false;
};
