#include "common/captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextDocument>

namespace captions {

namespace {

bool counted(const QWidget *w, bool includeHidden)
{
    return includeHidden || !w->isHidden();
}

QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// The width a label's text needs: a word-wrapped label needs its widest
// word per line and all its lines within its height.
QString labelCut(const QLabel *l)
{
    const QRect box = l->contentsRect();
    const QFontMetrics fm = l->fontMetrics();
    if (l->wordWrap()) {
        const int height = l->heightForWidth(box.width() + 2 * l->margin());
        if (height > box.height() + 1)
            return QStringLiteral("label \"%1\": wraps to %2 px high > %3").arg(l->text()).arg(height).arg(box.height());
        for (const QString &word : l->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > box.width())
                return QStringLiteral("label \"%1\": word \"%2\" wider than %3").arg(l->text(), word).arg(box.width());
        return {};
    }
    int needed = 0;
    for (const QString &line : l->text().split(QLatin1Char('\n')))
        needed = std::max(needed, fm.horizontalAdvance(line));
    if (needed > box.width())
        return QStringLiteral("label \"%1\": %2 > %3").arg(l->text()).arg(needed).arg(box.width());
    const int lines = int(l->text().count(QLatin1Char('\n'))) + 1;
    if (fm.height() * lines > box.height() + 2)
        return QStringLiteral("label \"%1\": %2 lines > %3 px").arg(l->text()).arg(lines).arg(box.height());
    return {};
}

} // namespace

QStringList cutCaptions(const QWidget *window, bool includeHidden)
{
    QStringList cut;
    for (const QLabel *l : window->findChildren<QLabel *>()) {
        if (!counted(l, includeHidden) || l->text().isEmpty() || l->textFormat() == Qt::RichText
            || !l->pixmap().isNull())
            continue;
        if (const QString why = labelCut(l); !why.isEmpty())
            cut << why;
    }
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!counted(b, includeHidden) || b->text().isEmpty())
            continue;
        const QString text = plain(b->text());
        int needed = b->fontMetrics().horizontalAdvance(text);
        if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b))
            needed += b->style()->pixelMetric(QStyle::PM_IndicatorWidth)
                    + b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else if (qobject_cast<const QPushButton *>(b))
            needed += 4;
        else
            continue;
        if (needed > b->width())
            cut << QStringLiteral("button \"%1\": %2 > %3").arg(text).arg(needed).arg(b->width());
    }
    for (const QGroupBox *g : window->findChildren<QGroupBox *>()) {
        if (!counted(g, includeHidden) || g->title().isEmpty())
            continue;
        const int needed = g->fontMetrics().horizontalAdvance(plain(g->title())) + 8;
        if (needed > g->width())
            cut << QStringLiteral("frame \"%1\": %2 > %3").arg(g->title()).arg(needed).arg(g->width());
    }
    return cut;
}

// Where a control draws its caption's glyphs (its own coordinates).
QRect drawnRect(const QWidget *w, const QString &text)
{
    const QFontMetrics fm = w->fontMetrics();
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const Qt::Alignment a = l->alignment();
        const QStringList lines = text.split(QLatin1Char('\n'));
        int width = 0;
        for (const QString &line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        int height = int(lines.size()) * fm.height();
        if (l->wordWrap()) {
            width = box.width();
            height = std::min(box.height(), l->heightForWidth(l->width()) - 2 * l->frameWidth());
        }
        width = std::min(width, box.width());
        int left = box.left();
        if (a & Qt::AlignRight)
            left = box.right() + 1 - width;
        else if (a & Qt::AlignHCenter)
            left = box.left() + (box.width() - width) / 2;
        int top = box.top() + (box.height() - height) / 2;
        if (a & Qt::AlignTop)
            top = box.top();
        else if (a & Qt::AlignBottom)
            top = box.bottom() + 1 - height;
        if (lines.size() == 1 && !l->wordWrap()) {
            // One line: the glyphs themselves.
            const QRect tight = fm.tightBoundingRect(text);
            return QRect(left + tight.left(), top + fm.ascent() + tight.top(), tight.width(), tight.height());
        }
        return QRect(left, top, width, height);
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const int indent =
            w->style()->pixelMetric(QStyle::PM_IndicatorWidth) + w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        const int width = std::min(fm.horizontalAdvance(text), w->width() - indent);
        return QRect(indent, (w->height() - fm.height()) / 2, width, fm.height());
    }
    return w->rect();
}

QStringList overlappingCaptions(const QWidget *window, bool includeHidden)
{
    struct Drawn
    {
        const QWidget *w;
        QString text;
        QRect rect; // in the window's coordinates
        const QWidget *page;
    };
    // The tab page a control lies on (none outside tabs): controls of
    // different pages are never seen together.
    auto pageOf = [](const QWidget *w) -> const QWidget * {
        for (const QWidget *p = w; p; p = p->parentWidget())
            if (p->parentWidget() && qobject_cast<const QStackedWidget *>(p->parentWidget()))
                return p;
        return nullptr;
    };
    QList<Drawn> drawn;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !counted(w, includeHidden))
            continue;
        QString text;
        if (const auto *l = qobject_cast<const QLabel *>(w); l && l->pixmap().isNull())
            text = l->text();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            text = plain(b->text());
        if (text.trimmed().isEmpty())
            continue;
        const QRect r = drawnRect(w, text);
        drawn.append({w, text, QRect(w->mapTo(window, r.topLeft()), r.size()), pageOf(w)});
    }
    QStringList found;
    for (int i = 0; i < drawn.size(); ++i)
        for (int j = i + 1; j < drawn.size(); ++j) {
            const Drawn &a = drawn[i];
            const Drawn &b = drawn[j];
            if (a.page && b.page && a.page != b.page)
                continue;
            // Copies of one caption drawn on purpose (an outline's layers).
            if (a.text == b.text && a.w->parentWidget() == b.w->parentWidget())
                continue;
            if (a.rect.intersects(b.rect))
                found << QStringLiteral("\"%1\" / \"%2\"").arg(a.text, b.text);
        }
    return found;
}

QRect drawnCaption(const QWidget *w)
{
    QString text;
    if (const auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        text = plain(b->text());
    return text.isEmpty() ? QRect() : drawnRect(w, text);
}

QStringList clippedControls(const QWidget *window, bool includeHidden, const QList<const QWidget *> &byContent)
{
    QStringList clipped;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        const QWidget *p = w->parentWidget();
        if (!p || w->isWindow() || !counted(w, includeHidden) || !p->isAncestorOf(w))
            continue;
        // Inner parts of composite controls (scroll areas, tab bars, combo
        // views) are laid out by their owners.
        if (p != window && !qobject_cast<const QGroupBox *>(p)
            && !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            continue;
        // A control drawn through its inner captions counts by them.
        QRect r = w->geometry();
        if (byContent.contains(w)) {
            r = QRect();
            for (const QWidget *inner : w->findChildren<QWidget *>())
                if (const QRect c = drawnCaption(inner); !c.isEmpty())
                    r |= QRect(inner->mapTo(p, c.topLeft()), c.size());
        }
        if (!r.isEmpty() && !p->rect().contains(r))
            clipped << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 in %7x%8")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(p->width())
                           .arg(p->height());
    }
    return clipped;
}

} // namespace captions
