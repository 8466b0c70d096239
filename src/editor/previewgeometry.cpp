#include "editor/previewgeometry.h"

#include <cmath>

namespace PreviewGeometry {

Placement place(const Region &region, double screenW, double screenH)
{
    Placement p;
    if (screenH != 0) {
        p.height = region.height * kSpaceHeight / screenH - 500;
        p.top = region.top * kSpaceHeight / screenH;
    }
    if (screenW != 0) {
        p.width = region.width * kSpaceWidth / screenW;
        p.left = region.left * kSpaceWidth / screenW;
    }
    return p;
}

QRect toBox(const Placement &p, const QRect &current, QSize box)
{
    const double sx = box.width() / kSpaceWidth;
    const double sy = box.height() / kSpaceHeight;
    QRect r = current;
    if (p.left)
        r.moveLeft(int(std::lround(*p.left * sx)));
    if (p.top)
        r.moveTop(int(std::lround(*p.top * sy)));
    if (p.width)
        r.setWidth(std::max(0, int(std::lround(*p.width * sx))));
    if (p.height)
        r.setHeight(std::max(0, int(std::lround(*p.height * sy))));
    return r;
}

Qt::Alignment alignment(int justify)
{
    const int a = justify > 3 ? justify - 4 : justify;
    switch (a) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

bool isStop(int value)
{
    for (const int s : kStops)
        if (s == value)
            return true;
    return false;
}

int snap(int value)
{
    if (isStop(value))
        return value;
    if (value <= 9)
        return 0;
    if (value <= 29)
        return 19;
    if (value <= 48)
        return 38;
    if (value <= 56)
        return 57;
    return 76;
}

int rowOf(int box)
{
    switch (box) {
    case 0:
        return 0;
    case 9:
        return 1;
    case 8:
        return 2;
    default:
        return box + 2;
    }
}

double boxTop(int row, int v)
{
    return 60 + kRowPitch * row - v * 50.5;
}

double labelTop(int row, int v)
{
    return 240 + kRowPitch * row - v * 50.5;
}

} // namespace PreviewGeometry
