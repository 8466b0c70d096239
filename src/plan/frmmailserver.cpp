#include "plan/frmmailserver.h"

#include "core/module1.h"
#include "plan/mailsettings.h"
#include "platform/msgbox.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

std::function<int(FrmMailServer &)> FrmMailServer::showModal = [](FrmMailServer &w) { return w.exec(); };

FrmMailServer::FrmMailServer(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("E-Mail Server Settings"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    txtServer = new QLineEdit(this);
    txtServer->setPlaceholderText(QStringLiteral("mail.example.org"));
    txtPort = new QLineEdit(this);
    txtPort->setMaxLength(5);
    optStartTls = new QRadioButton(QStringLiteral("STARTTLS"), this);
    optNone = new QRadioButton(QStringLiteral("None"), this);
    auto *group = new QButtonGroup(this);
    group->addButton(optStartTls);
    group->addButton(optNone);
    auto *security = new QHBoxLayout;
    security->addWidget(optStartTls);
    security->addWidget(optNone);
    security->addStretch(1);
    txtUser = new QLineEdit(this);
    txtSender = new QLineEdit(this);
    txtSender->setPlaceholderText(QStringLiteral("Name <address>"));
    form->addRow(QStringLiteral("Mail server"), txtServer);
    form->addRow(QStringLiteral("Port"), txtPort);
    form->addRow(QStringLiteral("Security"), security);
    form->addRow(QStringLiteral("User name"), txtUser);
    form->addRow(QStringLiteral("Sender address"), txtSender);
    layout->addLayout(form);
    auto *note = new QLabel(QStringLiteral("The password is asked for when the plan is sent, and is not stored."), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // The sender is written "Name <address>": room for a church office's
    // whole line, so that it is read without scrolling the box.
    txtSender->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("St Mary's Parish Office <office@stmarys-parish.example.org.uk>")));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void FrmMailServer::Form_Load()
{
    const MailSettings s = MailSettings::read();
    txtServer->setText(s.server);
    txtPort->setText(s.port);
    optStartTls->setChecked(s.security == Smtp::Security::StartTls);
    optNone->setChecked(s.security == Smtp::Security::None);
    txtUser->setText(s.user);
    txtSender->setText(s.sender);
    adjustSize();
    CentreForm(this);
}

void FrmMailServer::cmdOK_Click()
{
    MailSettings s;
    s.server = txtServer->text();
    s.port = txtPort->text();
    s.security = optNone->isChecked() ? Smtp::Security::None : Smtp::Security::StartTls;
    s.user = txtUser->text();
    s.sender = txtSender->text();
    const QString problem = s.problem();
    if (!problem.isEmpty()) {
        MsgBox(problem, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    s.save();
    accept();
}

void FrmMailServer::cmdCancel_Click()
{
    reject();
}

bool FrmMailServer::ask(QWidget *parent)
{
    FrmMailServer w(parent);
    return showModal(w) == QDialog::Accepted;
}
