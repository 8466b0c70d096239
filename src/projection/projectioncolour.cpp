#include "projection/projectioncolour.h"

#include "core/module1.h"
#include "settings/settingsstate.h"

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

int outlineColourFor(int textColour)
{
    static const int ranges[][2] = {
        {0, 16600}, {4000000, 4999999}, {8200000, 8410000}, {10400000, 12000000}, {15000000, 16720000},
    };
    for (const auto &r : ranges) {
        if (textColour >= r[0] && textColour <= r[1])
            return settingsState().outlineColour2;
    }
    return settingsState().outlineColour1;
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
