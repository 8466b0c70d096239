#pragma once
// How the operator's small monitor copies the projected page: the page
// label's place and size and the text size, scaled from the projection
// window's width to the small monitor's picture. Window-free.

namespace SmallScreenCopy {

// The small monitor's picture, in twips.
constexpr double kPictureWidth = 3810;
constexpr double kPictureHeight = 2835;

// Place and size of the page label, in twips.
struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The scale: the picture's width over the projection window's width
// (both in twips); 0 for a window without width.
double scale(double projectionWidth);

// The copy's place and size: left x s x 0.7, top x s, width x s x 1.05,
// height x s x 1.33.
Box copyBox(const Box &page, double s);

// The copy's font size in points: the projected size (before scaling by
// the font scale) x s x 0.97 / the font scale. 0 for a scale of 0 or less.
double fontSize(double screenFontSize, double s, double fontScale);

} // namespace SmallScreenCopy
