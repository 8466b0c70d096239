#include "platform/twipslabel.h"

#include "platform/twips.h"

#include <QEvent>
#include <QFontMetrics>

#include <cmath>

namespace {

QColor fromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int toBgr(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

TwipsLabel::TwipsLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setLineWidth(1);
    setFrameShadow(QFrame::Plain);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label with a frame otherwise indents its text by half an "x" from
    // the top and the left: a bordered letter would stand lower than the
    // others and be cut off at its bottom.
    setIndent(0);
    setBordered(false);
}

void TwipsLabel::placeTwips(double left, double top, double width, double height)
{
    keepTwips(left, top, width, height);
    if (m_autoSize)
        fitToCaption();
    else
        applyGeometry();
}

void TwipsLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        fitToCaption();
}

void TwipsLabel::setCaption(const QString &text)
{
    m_caption = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
    if (m_autoSize)
        fitToCaption();
}

bool TwipsLabel::bordered() const
{
    return frameShape() == QFrame::Box;
}

void TwipsLabel::setBordered(bool on)
{
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    // The frame keeps its room inside the label as contents margins: the
    // border takes the label's whole rectangle, and without a border the
    // same room stays empty, so the text stands at one place in every look
    // however often the border comes and goes.
    setFrameRect(QRect());
    if (!on)
        setContentsMargins(lineWidth(), lineWidth(), lineWidth(), lineWidth());
}

int TwipsLabel::foreColour() const
{
    return toBgr(palette().color(QPalette::WindowText));
}

void TwipsLabel::setForeColour(int bgr)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, fromBgr(bgr));
    setPalette(p);
}

int TwipsLabel::backColour() const
{
    return toBgr(palette().color(QPalette::Window));
}

void TwipsLabel::setBackColour(int bgr)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, fromBgr(bgr));
    setPalette(p);
}

void TwipsLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange && m_autoSize)
        fitToCaption();
}

void TwipsLabel::applyGeometry()
{
    setGeometry(nearestPixels(0));
}

void TwipsLabel::fitToCaption()
{
    // The text's size plus one border line on each side.
    const QFontMetrics fm(font());
    int w = 0;
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    const int border = 2 * lineWidth();
    const int h = fm.height() * int(lines.size()) + border;
    w += border;
    keepTwips(leftTwips(), topTwips(), Twips::fromPixelsX(w), Twips::fromPixelsY(h));
    applyGeometry();
}
