#include "projection/picturebox.h"

#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent)
    : QLabel(parent)
{
}

bool PictureBox::coversAsIs(const QPixmap &picture) const
{
    return hasScaledContents() && isEnabled() && !picture.isNull() && !picture.hasAlphaChannel()
        && picture.devicePixelRatio() == 1.0 && devicePixelRatio() == 1.0 && picture.size() == size()
        && contentsRect() == rect();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (!coversAsIs(picture)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Clipped to one rectangle, the painter copies the rows straight.
    for (const QRect &r : event->region()) {
        painter.setClipRect(r);
        painter.drawPixmap(r.topLeft(), picture, r);
    }
}
