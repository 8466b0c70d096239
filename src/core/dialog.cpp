#include "core/dialog.h"

#include "core/module1.h"
#include "platform/fontfaces.h"
#include "platform/forminstance.h"
#include "platform/settingsstore.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

Dialog::Dialog()
    : QWidget(dialogHost().owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Dialog Caption"));
    // The places and sizes are made for the design font.
    setFont(FontFaces::designFont());
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFixedSize(Twips::toPixelsXRounded(5190), Twips::toPixelsYRounded(1740));
    lblInfo = new QLabel(this);
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::place(lblInfo, 180, 180, 4815, 855);
    chkRemind = new QCheckBox(QStringLiteral("Don't remind me again about updates"), this);
    chkRemind->setLayoutDirection(Qt::RightToLeft); // the box to the right of its caption
    // As wide as the room left of OK allows: the upgrade's caption is the
    // longer one.
    Twips::place(chkRemind, 180, 1260, 3495, 315);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    Twips::place(OKButton, 3840, 1200, 1215, 375);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &Dialog::OKButton_Click);
}

void Dialog::formLoad()
{
    chkRemind->setChecked(false);
    CentreForm(this);
}

void Dialog::OKButton_Click()
{
    const QString value = chkRemind->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const DialogHost &host = dialogHost();
    const QString reminder = host.reminder ? host.reminder() : QString();
    if (reminder == QLatin1String("Update")) {
        SaveSetting(QStringLiteral("Reminder"), QStringLiteral("Update"), value);
        if (chkRemind->isChecked()) {
            SaveSetting(QStringLiteral("Reminder"), QStringLiteral("Auto"), QStringLiteral("False"));
            if (host.autoCheckOff)
                host.autoCheckOff();
        }
    } else {
        SaveSetting(QStringLiteral("Reminder"), QStringLiteral("Upgrade"), value);
    }
    unloadDialog();
}

DialogHost &dialogHost()
{
    static DialogHost host;
    return host;
}

Dialog *dialog() { return FormInstance<Dialog>::get(); }
bool dialogLoaded() { return FormInstance<Dialog>::loaded(); }
void unloadDialog() { FormInstance<Dialog>::unload(); }
