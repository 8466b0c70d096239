#include "pictures/regioneditor.h"

#include "core/module1.h"
#include "core/screengeometry.h"
#include "pictures/viewregions.h"
#include "platform/numbertext.h"

#include <QString>

#include <cmath>

namespace {

constexpr double W = RegionEditor::kWidth;
constexpr double H = RegionEditor::kHeight;

int twips(double value)
{
    return int(NumberText::roundHalfEven(value));
}

} // namespace

Justification Justification::fromCode(int code)
{
    Justification j;
    if (code != 0 && code != 4) {
        j.centre = true;
        j.top = code == 6;
    } else {
        j.centre = false;
        j.top = code == 4;
    }
    return j;
}

int Justification::code() const
{
    return (centre ? 2 : 0) + (top ? 4 : 0);
}

void RegionEditor::setRect(const PreviewRect &r)
{
    rect.left = r.left;
    rect.top = r.top;
    if (r.width >= 0)
        rect.width = r.width;
    if (r.height >= 0)
        rect.height = r.height;
}

PreviewRect RegionEditor::fromView(int v, bool raiseTop)
{
    PreviewRect r;
    if (screenGeometry().screenW <= 0 || screenGeometry().screenH <= 0)
        return r;
    r.left = double(viewValue(viewRegions().left, v)) / screenGeometry().screenW * W;
    r.top = double(viewValue(viewRegions().top, v)) / screenGeometry().screenH * kTopScale;
    if (raiseTop && r.top < kLowestTop)
        r.top = kLowestTop;
    r.height = double(viewValue(viewRegions().height, v)) / screenGeometry().screenH * H;
    r.width = double(viewValue(viewRegions().width, v)) / screenGeometry().screenW * W;
    return r;
}

ProjectionRect RegionEditor::toProjection() const
{
    ProjectionRect p;
    p.left = twips(rect.left * screenGeometry().screenW / W);
    p.top = twips(rect.top * screenGeometry().screenH / kTopScale);
    p.width = twips(rect.width * screenGeometry().screenW / W);
    p.height = twips(rect.height * screenGeometry().screenH / H);
    return p;
}

void RegionEditor::mouseDown(double x, double y)
{
    xPos = int(NumberText::roundHalfEven(x));
    yPos = int(NumberText::roundHalfEven(y));
}

void RegionEditor::mouseUp()
{
    xPos = 0;
    yPos = 0;
}

RegionEditor::Pointer RegionEditor::drag(double x, double y)
{
    PreviewRect r = rect;
    const double dx = x - xPos;
    const double dy = y - yPos;
    if (x < xPos)
        r.left = r.left + dx > 200 ? r.left + dx : 200;
    else if (x > xPos)
        r.left = W - 450 > r.left + r.width + dx ? r.left + dx : W - r.width - 250;
    if (r.left < 200)
        r.left = 200;
    if (y > yPos)
        r.top = H - 550 > r.top + r.height ? r.top + dy : H - r.height - 400;
    else if (y < yPos)
        r.top = r.top > kLowestTop ? r.top + dy : kLowestTop;
    setRect(r);
    return Pointer::Move;
}

RegionEditor::Pointer RegionEditor::resize(double x, double y)
{
    Pointer pointer = Pointer::Default;
    PreviewRect r = rect;
    if (x < xPos) {
        pointer = Pointer::SizeWE;
        r.width = r.width > 500 ? r.width - (xPos - x) : 500;
        xPos = int(NumberText::roundHalfEven(x));
    } else if (x > xPos) {
        pointer = Pointer::SizeWE;
        if (W - 450 > r.left + r.width)
            r.width = W - 250 > r.width + (x - xPos) ? r.width + (x - xPos) : W - r.left - 200;
        else
            r.width = W - r.left - 250;
        xPos = int(NumberText::roundHalfEven(x));
    }
    setRect(r);
    r = rect;
    if (y > yPos) {
        pointer = Pointer::SizeNS;
        r.height = H - 550 > r.top + r.height ? r.height + (y - yPos) : H - r.top - 400;
        yPos = int(NumberText::roundHalfEven(y));
    } else if (y < yPos) {
        pointer = Pointer::SizeNS;
        r.height = r.height - (yPos - y) > 300 ? r.height - (yPos - y) : 300;
        yPos = int(NumberText::roundHalfEven(y));
    }
    setRect(r);
    return pointer;
}

void RegionEditor::maximumSize()
{
    rect = PreviewRect{193, 150, 3466, 2400};
}

double RegionPercent(int twips, int size)
{
    if (size == 0)
        return 0;
    return QString::number(double(twips) * 100.0 / size, 'g', 15).toDouble();
}
