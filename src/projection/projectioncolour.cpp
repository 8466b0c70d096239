#include "projection/projectioncolour.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace ProjectionColour {

QColor toQColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int fromQColor(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

int foreColour(const QLabel *label)
{
    return fromQColor(label->palette().color(QPalette::WindowText));
}

int backColour(const QLabel *label)
{
    return fromQColor(label->palette().color(QPalette::Window));
}

void setForeColour(QLabel *label, int bgr)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, toQColor(bgr));
    label->setPalette(p);
}

void setBackColour(QLabel *label, int bgr)
{
    setWindowColour(label, bgr);
}

int windowColour(const QWidget *w)
{
    return fromQColor(w->palette().color(QPalette::Window));
}

void setWindowColour(QWidget *w, int bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace ProjectionColour
