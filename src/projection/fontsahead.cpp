#include "projection/fontsahead.h"

#include "platform/twipslabel.h"
#include "projection/screen2.h"
#include "projection/sequenceletters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPainter>

#include <cmath>

namespace FontsAhead {

void draw(const QFont &font, const QString &letters)
{
    const QFontMetricsF metrics(font);
    const QSize size(int(std::ceil(metrics.horizontalAdvance(letters))) + 2, int(std::ceil(metrics.height())) + 2);
    if (size.isEmpty())
        return;
    // The image's format is the one the windows' pixels have: its letters
    // are rendered as theirs are.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(1, 1 + metrics.ascent()), letters);
}

bool prepare(Screen2 *w, float textPoints, const QString &texts, int &next)
{
    if (!w)
        return true;
    QList<QFont> drawn;
    for (const QLabel *l : {w->lblMusic, w->lblCopyright, w->lblCantiva}) {
        if (l)
            drawn << l->font();
    }
    if (const TwipsLabel *first = SequenceLetters::at(w->lblSeq, 1))
        drawn << SequenceLetters::projectionFont(first->font());
    if (next >= 0 && next < drawn.size()) {
        QString letters;
        for (char16_t c = 0x20; c < 0x7f; ++c)
            letters += QChar(c);
        draw(drawn.at(next++), letters + texts);
        return false;
    }
    if (w->lblTest && textPoints > 0) {
        QFont f = w->lblTest->font();
        f.setPointSizeF(textPoints);
        QFontMetricsF(f).horizontalAdvance(w->lblTest->text());
    }
    return true;
}

} // namespace FontsAhead
