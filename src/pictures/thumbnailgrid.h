#pragma once
// Where the pictures dialog puts its thumbnails: three columns on a tall
// canvas that the scroll bar moves up, one row of 41 pixels per step, five
// rows (15 thumbnails) in the window at a time.
#include <QPoint>

namespace ThumbnailGrid {

constexpr int kColumns = 3;
constexpr int kShown = 15;            // thumbnails the window shows at once
constexpr int kRowPixels = 41;        // canvas pixels from one row to the next
constexpr int kFirstRowTop = 3;
constexpr int kThumbWidth = 675;      // twips of one thumbnail element
constexpr int kThumbHeight = 555;
constexpr int kBitmapWidth = 200;     // pixels of the reduced picture
constexpr int kBitmapHeight = 150;

// The canvas position, in pixels, of thumbnail n (from 0).
QPoint position(int n);

// The scroll bar's maximum while thumbnails are being made, once `made`
// of them exist; -1 while no row is hidden yet (the maximum stays).
int maximumWhileLoading(int made);

// The scroll bar's maximum once a folder's `total` thumbnails are made.
int maximum(int total);

// The canvas top, in twips of the window, for scroll value v.
int canvasTop(int v);

} // namespace ThumbnailGrid
