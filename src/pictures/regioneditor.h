#pragma once
// The text region of a picture as the pictures dialog edits it: a
// rectangle over the preview of the picture (3855 x 2891 twips), dragged
// with the left mouse button, resized with the right one, within limits
// that keep it on the picture. Values are preview twips from the
// preview's top left corner.
//
// The projection's region (TextRegionSet, twips of the projection) maps
// onto the preview by the projection's size; the top uses 2570 rather than
// the preview's height, both ways, so a stored region comes back as it was.
#include <optional>

struct PreviewRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const PreviewRect &) const = default;
};

// A region in projection twips (whole twips).
struct ProjectionRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ProjectionRect &) const = default;
};

// The region's justification as the dialog shows it: left or centred
// text, and the text anchored at the region's top or centred in it.
struct Justification
{
    bool centre = true;
    bool top = false;

    // The dialog's reading of a stored code: 0 left, 4 left at the top,
    // 6 centred at the top, any other centred.
    static Justification fromCode(int code);
    // The code the dialog writes: 0, 2, 4 or 6.
    int code() const;
};

class RegionEditor
{
public:
    static constexpr double kWidth = 3855;    // the preview, W
    static constexpr double kHeight = 2891;   // the preview, H
    static constexpr double kTopScale = 2570; // what the top is scaled by
    static constexpr double kLowestTop = 150;

    // The pointer a mouse move asks for.
    enum class Pointer { Default, Move, SizeWE, SizeNS };

    PreviewRect rect;
    // The mouse position inside the region at the last mouse-down (or
    // after the last resize step), 0 after mouse-up.
    int xPos = 0;
    int yPos = 0;

    // Sets the size and place; a negative width or height is refused and
    // the old one stays.
    void setRect(const PreviewRect &r);

    // The region of view v (viewRegions().left .. viewRegions().height) on
    // the preview. `raiseTop`: a top above 150 comes down to 150, as a chosen
    // thumbnail shows it.
    static PreviewRect fromView(int v, bool raiseTop);

    // The region in projection twips, each rounded half to even.
    ProjectionRect toProjection() const;

    void mouseDown(double x, double y);
    void mouseUp();
    // A mouse move with the left button (drag) or the right one (resize),
    // x and y in twips inside the region. Returns the pointer to show.
    Pointer drag(double x, double y);
    Pointer resize(double x, double y);
    // The largest region the dialog offers.
    void maximumSize();
};

// Per cent of `size` that `twips` is, as the Views table keeps it (15
// significant digits).
double RegionPercent(int twips, int size);
