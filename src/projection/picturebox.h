#pragma once
// The projection's background picture: a label that stretches its picture
// over itself.
//
// A picture read at the box's very size and without transparency is
// copied onto the part being painted rectangle by rectangle. A page step
// repaints only where the letters of the page before and after it stand,
// a part of a hundred rectangles or more, and a picture drawn through such
// a part goes pixel run by pixel run, each checked against the part; a
// rectangle at a time it is a plain copy of its rows. The same pixels. A
// picture kept at three bytes a pixel (ProjectionPicture) is painted as
// fast, with the same pixels as at four. A large part (a step's lines at a
// 3840 x 2160 projector) is widened in bands of rows on several cores.
// Any other picture (scaled, transparent, a box with a frame or disabled)
// is painted as a label paints it.
#include <QLabel>

class PictureBox : public QLabel
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Whether `picture` covers the box pixel for pixel as it is.
    bool coversAsIs(const QPixmap &picture) const;
};
