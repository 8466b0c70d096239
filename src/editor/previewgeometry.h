#pragma once
// Where the preview on the main window puts the entry's title, and how the
// verse panel lays out its rows. The preview stands for a 1024 x 768 screen
// whose space is 15360 x 11520 units (twips at 15 per pixel); the text
// region of the entry's view is scaled into it from the projection's size.
#include <QRectF>
#include <QSize>
#include <Qt>

#include <optional>

namespace PreviewGeometry {

inline constexpr double kSpaceWidth = 15360;
inline constexpr double kSpaceHeight = 11520;

// A view's text region in projection twips.
struct Region
{
    double left = 0, top = 0, width = 0, height = 0;
};

// The title's place in the preview space: each of left, top, width and
// height scaled on its own, the height 500 units short of the region's;
// a side stays unset when the projection size it needs is 0.
struct Placement
{
    std::optional<double> left, top, width, height;
};
Placement place(const Region &region, double screenW, double screenH);

// The preview space mapped onto a box of `box` pixels.
QRect toBox(const Placement &p, const QRect &current, QSize box);

// The title's alignment for a view's justify code: 0 left, 1 right,
// 2 centred, 3 justified; 4 to 7 the same with the text at the top.
Qt::Alignment alignment(int justify);

// The verse panel: its scroll bar rests on five stops, one row apart.
inline constexpr int kStops[] = {0, 19, 38, 57, 76};
inline constexpr int kRowPitch = 960;
inline constexpr int kBoxHeight = 870;
// The stop a scroll value snaps to.
int snap(int value);
// Whether the value is one of the stops.
bool isStop(int value);
// The row of verse box `box` from the top: chorus, bridge, ending, then
// verses 1 to 7.
int rowOf(int box);
// The top of a row's box and of its label, in twips, at scroll value v.
double boxTop(int row, int v);
double labelTop(int row, int v);

} // namespace PreviewGeometry
