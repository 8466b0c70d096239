#include "projection/frmmessage.h"

#include "core/frmchorus.h"
#include "platform/forminstance.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "projection/projectioncolour.h"

#include <QLineEdit>
#include <QTimer>

#include <cmath>

FrmMessage::FrmMessage()
    : QWidget(frmChorusLoaded() ? frmChorus() : nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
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
    const QString seconds = frmChorusLoaded() ? frmChorus()->txtSeconds->text() : QString();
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

void FrmMessage::Timer1_Timer()
{
    if (!frmChorusLoaded())
        return;
    try {
        frmChorus()->cmdRemove_Click();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

void FrmMessage::setLeftTwips(double twips)
{
    m_left = twips;
    applyGeometry();
}

void FrmMessage::setTopTwips(double twips)
{
    m_top = twips;
    applyGeometry();
}

void FrmMessage::setWidthTwips(double twips)
{
    m_width = twips;
    applyGeometry();
}

void FrmMessage::setHeightTwips(double twips)
{
    m_height = twips;
    applyGeometry();
}

void FrmMessage::applyGeometry()
{
    setGeometry(Twips::toPixelsXRounded(m_left), Twips::toPixelsYRounded(m_top),
                std::max(1, Twips::toPixelsXRounded(m_width)), std::max(1, Twips::toPixelsYRounded(m_height)));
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
