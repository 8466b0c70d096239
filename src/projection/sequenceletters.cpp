#include "projection/sequenceletters.h"

#include "platform/twipslabel.h"
#include "settings/projectionsize.h"

namespace SequenceLetters {

namespace {

// The letters' design size at 1024 x 768.
constexpr double kFontPoints = 8.25;

} // namespace

TwipsLabel *at(const Row &row, int i)
{
    return i >= 1 && i < row.size() ? row[i] : nullptr;
}

int count(const Row &row)
{
    return row.size() > 1 ? int(row.size()) - 1 : 0;
}

void setLook(TwipsLabel *l, Look look, int textColour)
{
    if (!l)
        return;
    l->setBordered(look != Look::Plain);
    l->setOpaque(look == Look::LastPage);
    l->setForeColour(look == Look::LastPage ? kLastPageColour : textColour);
}

void setLookWhenChanged(TwipsLabel *l, Look look, int textColour)
{
    if (!l)
        return;
    const bool bordered = look != Look::Plain;
    const bool opaque = look == Look::LastPage;
    if (l->bordered() != bordered)
        l->setBordered(bordered);
    if (l->opaque() != opaque)
        l->setOpaque(opaque);
    l->setForeColour(opaque ? kLastPageColour : textColour);
}

void setUnderlined(TwipsLabel *l, bool on)
{
    if (!l)
        return;
    QFont f = l->font();
    f.setUnderline(on);
    l->setFont(f);
}

TwipsLabel *load(Row &row, int i)
{
    TwipsLabel *tpl = at(row, 1);
    if (!tpl || i < 2)
        return at(row, i);
    if (TwipsLabel *existing = at(row, i))
        return existing;
    if (row.size() <= i)
        row.resize(i + 1);
    auto *l = new TwipsLabel(tpl->parentWidget());
    l->hide();
    l->setFont(tpl->font());
    l->setPalette(tpl->palette());
    l->setAlignment(tpl->alignment());
    l->setBordered(tpl->bordered());
    l->setOpaque(tpl->opaque());
    l->setCursor(tpl->cursor());
    l->placeTwips(tpl->leftTwips(), tpl->topTwips(), tpl->widthTwips(), tpl->heightTwips());
    l->setAutoSize(tpl->autoSize());
    l->setCaption(tpl->caption());
    row[i] = l;
    return l;
}

void unloadFrom2(Row &row)
{
    while (row.size() > 2) {
        TwipsLabel *l = row.takeLast();
        delete l;
    }
}

QString caption(const QString &sequence, int i)
{
    if (i < 1 || i > sequence.size())
        return QString();
    const QString c = sequence.mid(i - 1, 1);
    return i == 1 ? c : c.toUpper();
}

double projectionRowLeft(int screenW, int n)
{
    return double(screenW) - double(n + 4) * 220.0;
}

double leftAfter(const TwipsLabel *before, double gap)
{
    return before ? before->leftTwips() + before->widthTwips() + gap : gap;
}

QFont projectionFont(QFont design)
{
    // The letters keep their share of the projection at any size.
    design.setPointSizeF(ProjectionSize::scaled(kFontPoints));
    return design;
}

} // namespace SequenceLetters
