#include "platform/tabstrip.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Less room around a tab's caption than the platform's.
class CompactTabStyle : public QProxyStyle
{
public:
    explicit CompactTabStyle(QObject *owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric == PM_TabBarTabHSpace)
            return qMin(value, 10);
        return value;
    }
};

} // namespace

namespace TabStrip {

void fitOnOneRow(QTabWidget *tabs)
{
    QTabBar *strip = tabs->tabBar();
    strip->setUsesScrollButtons(false);
    strip->setExpanding(false);
    strip->setElideMode(Qt::ElideNone);
    // The style outlives the strip: the tab control's window deletes it
    // after its children.
    strip->setStyle(new CompactTabStyle(tabs->window()));
    const int room = tabs->width() - 4;
    QFont font = strip->font();
    while (strip->sizeHint().width() > room && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        strip->setFont(font);
    }
}

} // namespace TabStrip
