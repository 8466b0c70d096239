#include "projection/frmmessage.h"

#include "live/livelinks.h"
#include "platform/forminstance.h"
#include "platform/numbertext.h"
#include "platform/twipslabel.h"
#include "platform/windowmanager.h"
#include "projection/projectioncolour.h"
#include "projection/projectionhost.h"

#include <QTimer>

FrmMessage::FrmMessage()
    : QWidget(projectionHost() ? projectionHost()->window() : nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , TwipsPlaced(7590, 3330, 3270, 1815)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::BlankCursor);
    setAutoFillBackground(true);
    lblMessage = new TwipsLabel(this);
    lblMessage->placeTwips(0, 0, 480, 195);
    lblMessage->setCaption(QStringLiteral("Label1"));
    lblMessage->setWordWrap(true);
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setOpaque(true);
    lblMessage->setCursor(Qt::BlankCursor);
    // Running from its design, without an interval until the load gives it
    // one.
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (FormInstance<FrmMessage>::peek() == this)
            Timer1_Timer();
    });
    applyGeometry();
}

FrmMessage::~FrmMessage() = default;

int FrmMessage::delayMilliseconds(const QString &text)
{
    const double ms = NumberText::roundHalfEven(NumberText::leadingNumber(text) * 1000.0);
    if (!(ms > 0) || ms > 65535)
        return 0;
    return int(ms);
}

void FrmMessage::Form_Load()
{
    const ProjectionHost *m = projectionHost();
    const QString seconds = m ? m->noticeSeconds() : QString();
    const int ms = delayMilliseconds(seconds);
    // An interval of 0 never ticks: the notice stays until it is removed.
    if (ms > 0) {
        Timer1->setInterval(ms);
        Timer1->start();
    }
    lblMessage->setCursor(Qt::BlankCursor);
}

void FrmMessage::formUnload()
{
    Timer1->stop();
}

// The notice's time is up: the main window's Remove takes it away.
void FrmMessage::Timer1_Timer()
{
    LiveLinks::pressRemove();
}

void FrmMessage::applyGeometry()
{
    setGeometry(nearestPixels(1));
}

void FrmMessage::setBackColor(int bgr)
{
    ProjectionColour::setWindowColour(this, bgr);
}

int FrmMessage::backColor() const
{
    return ProjectionColour::windowColour(this);
}

FrmMessage *frmMessage()
{
    return FormInstance<FrmMessage>::get();
}

bool frmMessageLoaded()
{
    return FormInstance<FrmMessage>::loaded();
}

void unloadFrmMessage()
{
    FormInstance<FrmMessage>::unload();
}

void keepNoticeAbove(QWidget *projection)
{
    if (frmMessageLoaded() && frmMessage()->isVisible())
        WindowManager::keepAbove(frmMessage(), projection);
}
