#include "core/frmsplash.h"

#include "core/appstate.h"
#include "core/module1.h"
#include "platform/defaultbutton.h"
#include "platform/fontfaces.h"
#include "platform/forminstance.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const char *const kSupportEmail = "support@cantiva.org";
const char *const kWebSite = "www.cantiva.org";

// A drawn emblem in place of a picture file: an open book on a dark field.
QPixmap emblem(int w, int h)
{
    QPixmap pm(qMax(1, w), qMax(1, h));
    pm.fill(QColor(0x1f, 0x3a, 0x5f));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0xf5, 0xf0, 0xe1));
    const QRectF r(w * 0.2, h * 0.25, w * 0.6, h * 0.5);
    p.drawRect(QRectF(r.left(), r.top(), r.width() / 2, r.height()));
    p.drawRect(QRectF(r.center().x(), r.top(), r.width() / 2, r.height()));
    return pm;
}

} // namespace

FrmSplash::FrmSplash()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Cantiva"));
    // The places and sizes are made for the design font.
    setFont(FontFaces::designFont());
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFixedSize(Twips::toPixelsXRounded(7605), Twips::toPixelsYRounded(6270));

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Twips::place(Frame1, 180, 60, 7245, 6030);

    Image2 = Twips::label(Frame1, QString(), 120, 240, 3405, 1635);
    Image2->setPixmap(emblem(Image2->width(), Image2->height()));
    Image2->setScaledContents(true);
    Image1_0 = Twips::label(Frame1, QString(), 960, 360, 480, 480);
    Label1 = Twips::label(Frame1, QStringLiteral("TM"), 2700, 1260, 255, 195);

    lblCompanyProduct = new QLabel(QStringLiteral("Vornhold"), Frame1);
    QFont bold12(QStringLiteral("Arial"), 12);
    bold12.setBold(true);
    lblCompanyProduct->setFont(bold12);
    lblCompanyProduct->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblCompanyProduct->adjustSize();
    Twips::move(lblCompanyProduct, 360, 1680);
    // White on the emblem's dark field: the name stays inside the field,
    // whose lower edge would cut off the bottom of its letters.
    const int fieldBottom = Image2->geometry().bottom() - 2;
    if (lblCompanyProduct->geometry().bottom() > fieldBottom)
        lblCompanyProduct->move(lblCompanyProduct->x(), fieldBottom - lblCompanyProduct->height() + 1);

    lblCopyright = Twips::label(Frame1, QStringLiteral("Copyright \u00A9 Vornhold. All rights reserved."),
                         360, 2040, 2775, 495);
    lblCopyright->setFont(QFont(QStringLiteral("Arial"), 8));
    lblCopyright->setWordWrap(true);

    lblVersion = new QLabel(QStringLiteral("Version %1.%2.%3")
                                .arg(CANTIVA_VERSION_MAJOR)
                                .arg(CANTIVA_VERSION_MINOR)
                                .arg(CANTIVA_VERSION_PATCH),
                            Frame1);
    QFont bold18(QStringLiteral("Arial"), 18);
    bold18.setBold(true);
    lblVersion->setFont(bold18);
    lblVersion->adjustSize();
    Twips::move(lblVersion, 240, 2880);

    // Up to the credits' box, so that the contact's first line stands on
    // one line in the fonts that stand in for the design font.
    lblEmail = Twips::label(Frame1, QString(), 300, 3360, 3360, 735);
    lblEmail->setWordWrap(true);

    Label3 = Twips::label(Frame1, QStringLiteral("Copyrights"), 4440, 180, 1395, 255);
    Label3->setAlignment(Qt::AlignCenter);

    Text1 = new QPlainTextEdit(Frame1);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    Text1->setPlainText(QStringLiteral(
        "Bible text: the King James Version (Authorised Version), "
        "public domain outside the United Kingdom.\r\n\r\n"
        "Hymn texts supplied with the program are in the public domain.\r\n\r\n"
        "Background pictures remain the property of their owners."));
    Twips::place(Text1, 3720, 480, 3195, 3435);

    txtFocus = new QLineEdit(QStringLiteral("Text2"), Frame1);
    Twips::place(txtFocus, 3840, 3540, 255, 285);
    // The box that takes the focus lies behind the credits.
    txtFocus->lower();

    Prog = new QProgressBar(Frame1);
    Prog->setRange(0, 100);
    Prog->setTextVisible(false);
    Twips::place(Prog, 120, 4200, 6915, 195);

    lblProg = Twips::label(Frame1, QString(), 840, 4500, 5475, 255);
    lblProg->setAlignment(Qt::AlignCenter);

    cmdOK = new QPushButton(QStringLiteral("OK"), Frame1);
    Twips::place(cmdOK, 6120, 5580, 915, 315);
    cmdOK->hide();
    connect(cmdOK, &QPushButton::clicked, this, &FrmSplash::cmdOK_Click);
    // In the About use, Enter presses OK.
    DefaultButton::set(cmdOK);
}

FrmSplash::~FrmSplash() = default;

void FrmSplash::formUnload()
{
    appState().splashIsAbout = false;
}

void FrmSplash::formLoad()
{
    if (appState().splashIsAbout) {
        cmdOK->show();
        Prog->hide();
        setWindowModality(Qt::ApplicationModal);
    }
    lblEmail->setText(QStringLiteral("For help, advice, or comments please email:\r\n%1\r\nWeb site:  %2")
                          .arg(QLatin1String(kSupportEmail), QLatin1String(kWebSite)));
    CentreForm(this);
    appState().startupStage = 4;
}

void FrmSplash::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QPushButton *b = DefaultButton::forEnter(this)) {
            b->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void FrmSplash::setProgress(int value)
{
    Prog->setValue(qBound(0, value, 100));
}

void FrmSplash::setStatus(const QString &text)
{
    lblProg->setText(text);
    lblProg->repaint();
}

void FrmSplash::cmdOK_Click()
{
    unloadFrmSplash();
}

FrmSplash *frmSplash() { return FormInstance<FrmSplash>::get(); }
bool frmSplashLoaded() { return FormInstance<FrmSplash>::loaded(); }
void unloadFrmSplash() { FormInstance<FrmSplash>::unload(); }
