#include "plan/frmmail.h"

#include "core/module1.h"
#include "plan/frmmailserver.h"
#include "plan/mailsettings.h"
#include "plan/planstate.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

FrmMail::FrmMail(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Set up E-Mail Recipients"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFixedSize(Twips::toPixelsXRounded(6600), Twips::toPixelsYRounded(4560));
    auto at = [](QWidget *w, double l, double t, double wd, double h) {
        Twips::place(w, l, t, wd, h);
        return w;
    };
    lblRec = static_cast<QLabel *>(at(new QLabel(QStringLiteral("E-Mail Recipients"), this), 120, 120, 6360, 255));
    lblRec->setAlignment(Qt::AlignCenter);
    // Wide enough for a recipient written as "Name <address>".
    lstRec = static_cast<QListWidget *>(at(new QListWidget(this), 120, 420, 5040, 2400));
    txtAdd = static_cast<QLineEdit *>(at(new QLineEdit(this), 120, 2940, 5040, 315));
    cmdAdd = static_cast<QPushButton *>(at(new QPushButton(QStringLiteral("Add"), this), 5280, 2940, 1200, 345));
    cmdRemove = static_cast<QPushButton *>(at(new QPushButton(QStringLiteral("Remove"), this), 5280, 420, 1200, 345));
    cmdRemove->setToolTip(QStringLiteral("Remove from list"));
    optPlainText = static_cast<QRadioButton *>(
        at(new QRadioButton(QStringLiteral("Send as Plain Text"), this), 120, 3420, 2400, 285));
    optRTF = static_cast<QRadioButton *>(
        at(new QRadioButton(QStringLiteral("Send as RTF Text"), this), 120, 3720, 2400, 285));
    optRTF->setChecked(true);
    cmdClose = static_cast<QPushButton *>(at(new QPushButton(QStringLiteral("OK"), this), 5280, 3960, 1200, 345));
    cmdServer = static_cast<QPushButton *>(at(new QPushButton(QStringLiteral("Server..."), this), 5280, 3420, 1200, 345));
    cmdServer->setToolTip(QStringLiteral("Mail server, port, security, user name and sender"));
    cmdServer->setAutoDefault(false);
    cmdAdd->setEnabled(false);
    cmdRemove->setEnabled(false);
    for (QPushButton *b : {cmdAdd, cmdRemove})
        b->setAutoDefault(false);
    connect(txtAdd, &QLineEdit::textChanged, this, [this] { txtAdd_Change(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(lstRec, &QListWidget::itemClicked, this, [this] { lstRec_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdServer, &QPushButton::clicked, this, [this] { cmdServer_Click(); });
    Form_Load();
}

FrmMail::~FrmMail()
{
    Form_Unload();
}

void FrmMail::Form_Load()
{
    lstRec->clear();
    for (int n = 1; n <= 10; ++n) {
        const QString r = GetSetting(MailSettings::kSection, QStringLiteral("Recp%1").arg(n));
        if (!r.isEmpty())
            lstRec->addItem(r);
    }
    const bool plain = GetSetting(MailSettings::kSection, QStringLiteral("RTFtext")) == QLatin1String("Plain");
    optPlainText->setChecked(plain);
    optRTF->setChecked(!plain);
    planState().mailAsRTF = !plain;
    CentreForm(this);
}

void FrmMail::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    for (int n = 1; n <= 10; ++n)
        SaveSetting(MailSettings::kSection, QStringLiteral("Recp%1").arg(n), n <= lstRec->count() ? lstRec->item(n - 1)->text() : QString());
}

void FrmMail::txtAdd_Change()
{
    cmdAdd->setEnabled(!txtAdd->text().isEmpty());
    txtAdd->setFocus();
}

void FrmMail::cmdAdd_Click()
{
    lstRec->addItem(txtAdd->text());
    txtAdd->clear();
    cmdAdd->setEnabled(false);
}

void FrmMail::lstRec_Click()
{
    cmdRemove->setEnabled(true);
}

void FrmMail::cmdRemove_Click()
{
    const int row = lstRec->currentRow();
    if (row >= 0)
        delete lstRec->takeItem(row);
    cmdRemove->setEnabled(false);
}

void FrmMail::cmdClose_Click()
{
    const bool rtf = optRTF->isChecked();
    SaveSetting(MailSettings::kSection, QStringLiteral("RTFtext"), rtf ? QStringLiteral("RTF") : QStringLiteral("Plain"));
    planState().mailAsRTF = rtf;
    Form_Unload();
    accept();
}

void FrmMail::cmdServer_Click()
{
    FrmMailServer::ask(this);
}

QStringList FrmMail::recipients() const
{
    QStringList out;
    for (int i = 0; i < lstRec->count(); ++i)
        out << lstRec->item(i)->text();
    return out;
}
