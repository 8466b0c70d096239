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
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>

namespace captions {

namespace {

// A control counts while neither it nor a frame that holds it is hidden;
// a tab page hidden by its tab control counts (the walk over the tabs
// sees each page in turn).
bool counted(const QWidget *w, bool includeHidden)
{
    if (includeHidden)
        return true;
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        const QWidget *holder = p->parentWidget();
        if (p->isHidden() && !(holder && qobject_cast<const QStackedWidget *>(holder)))
            return false;
    }
    return true;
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

namespace {

// True when an opaque control stacked above `w` (a later sibling of `w` or
// of a frame that holds it) covers all of `r`, given in `w`'s coordinates:
// what `w` draws there is not seen.
bool covered(const QWidget *w, const QRect &r, bool includeHidden)
{
    for (const QWidget *a = w; a && !a->isWindow(); a = a->parentWidget()) {
        const QWidget *p = a->parentWidget();
        if (!p)
            break;
        const QPoint inA = w == a ? r.topLeft() : w->mapTo(a, r.topLeft());
        const QRect inParent(a->mapTo(p, inA), r.size());
        const QObjectList &siblings = p->children();
        for (qsizetype i = siblings.indexOf(a) + 1; i < siblings.size(); ++i) {
            const auto *s = qobject_cast<const QWidget *>(siblings[i]);
            if (s && !s->isWindow() && s->autoFillBackground() && counted(s, includeHidden)
                && s->geometry().contains(inParent))
                return true;
        }
    }
    return false;
}

} // namespace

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
        if (covered(w, r, includeHidden))
            continue;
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

QStringList hiddenTabs(const QWidget *window)
{
    QStringList hidden;
    for (const QTabBar *bar : window->findChildren<QTabBar *>()) {
        if (!bar->isVisible())
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r = bar->tabRect(i);
            const QString text = plain(bar->tabText(i));
            // The caption needs its glyphs and the tab's own margins.
            const int needed = bar->fontMetrics().horizontalAdvance(text);
            if (!bar->rect().contains(r) || r.width() < needed)
                hidden << QStringLiteral("tab \"%1\" at %2..%3 of a %4 px strip, %5 px for a caption of %6")
                              .arg(text)
                              .arg(r.left())
                              .arg(r.right())
                              .arg(bar->width())
                              .arg(r.width())
                              .arg(needed);
        }
    }
    return hidden;
}

QStringList cutTextLines(const QWidget *window)
{
    QStringList cut;
    auto check = [&](const QAbstractScrollArea *box, const QTextDocument *doc, bool wraps, bool readOnly) {
        if (!box->isVisible() || wraps || !readOnly)
            return;
        const int shown = box->viewport()->width();
        // The lines as the box lays them out, each block with its own tab
        // stops.
        (void)doc->size();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // A rule of hyphens runs on to the box's edge.
            if (!b.text().isEmpty() && b.text().count(QLatin1Char('-')) == b.text().size())
                continue;
            const QTextLayout *layout = b.layout();
            if (!layout)
                continue;
            qreal right = 0;
            for (int i = 0; i < layout->lineCount(); ++i)
                right = std::max(right, layout->lineAt(i).x() + layout->lineAt(i).naturalTextWidth());
            const int width = int(std::ceil(layout->position().x() + right + doc->documentMargin()));
            if (width > shown)
                cut << QStringLiteral("text line \"%1\": %2 > %3").arg(b.text().simplified()).arg(width).arg(shown);
        }
    };
    for (const QTextEdit *t : window->findChildren<QTextEdit *>())
        check(t, t->document(), t->lineWrapMode() != QTextEdit::NoWrap, t->isReadOnly());
    for (const QPlainTextEdit *t : window->findChildren<QPlainTextEdit *>())
        check(t, t->document(), t->lineWrapMode() != QPlainTextEdit::NoWrap, t->isReadOnly());
    return cut;
}

} // namespace captions
