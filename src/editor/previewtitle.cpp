#include "editor/previewtitle.h"

#include <QEvent>
#include <QFontMetricsF>

PreviewTitle::PreviewTitle(QWidget *parent) : QLabel(parent) {}

double PreviewTitle::fittedPointSize() const
{
    QFont f = font();
    double size = kPointSize;
    const QRectF room(0, 0, qMax(1, contentsRect().width()), qMax(1, contentsRect().height()));
    for (; size > kSmallestPointSize; size -= 0.5) {
        f.setPointSizeF(size);
        const QRectF needed = QFontMetricsF(f).boundingRect(room, Qt::TextWordWrap | int(alignment()), text());
        if (needed.height() <= room.height() + 0.5)
            break;
    }
    return size;
}

bool PreviewTitle::event(QEvent *e)
{
    // Fitted before each paint: the text, the face and the box are set
    // in many places, and the size is set from them here only.
    if (e->type() == QEvent::Paint && !m_fitting) {
        m_fitting = true;
        const double size = fittedPointSize();
        if (font().pointSizeF() != size) {
            QFont f = font();
            f.setPointSizeF(size);
            setFont(f);
        }
        m_fitting = false;
    }
    return QLabel::event(e);
}
