#include "projection/offscreenstrips.h"

#include "platform/outlinehost.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace OffscreenStrips {
namespace {
// A strip holds about this many pixels (128 rows of a page 1920 pixels
// wide; half as many rows at twice the width, whose strip would take twice
// as long), and this many rows at least.
constexpr int kStripPixels = 128 * 1920;
constexpr int kStripMinRows = 16;
} // namespace

bool paint(OutlineControl *control, int &row, QImage &strip, const QElapsedTimer &spent, qint64 budgetNs)
{
    QWidget *w = control ? control->widget() : nullptr;
    const QSize size = w ? w->size() : QSize();
    if (size.isEmpty() || row >= size.height()) {
        strip = QImage();
        return true;
    }
    const int rows = std::min(size.height(), std::max(kStripMinRows, kStripPixels / size.width()));
    if (strip.size() != QSize(size.width(), rows))
        strip = QImage(size.width(), rows, QImage::Format_ARGB32_Premultiplied);
    qint64 stripNs = 0; // what the last strip took
    do {
        const qint64 before = spent.isValid() ? spent.nsecsElapsed() : 0;
        w->render(&strip, QPoint(), QRegion(0, row, size.width(), rows), QWidget::RenderFlags());
        row += rows;
        if (budgetNs >= 0)
            stripNs = spent.nsecsElapsed() - before;
    } while (row < size.height() && (budgetNs < 0 || spent.nsecsElapsed() + stripNs <= budgetNs));
    if (row < size.height())
        return false;
    strip = QImage();
    return true;
}

} // namespace OffscreenStrips
