#include "platform/paintnow.h"
#include "platform/timingprobe.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

namespace PaintNow {
namespace {
// A box of more lines than this is left to lay itself out as it is painted:
// so many lines show the scroll bar anyway.
constexpr int kMostLinesLaidOut = 200;

void settle(QWidget *window)
{
    const QList<QAbstractScrollArea *> areas = window->findChildren<QAbstractScrollArea *>();
    // A box whose scroll bar comes lays its text out again, narrower: its
    // lines may need the scroll bar's range changed once more.
    for (int round = 0; round < 2; ++round) {
        for (QAbstractScrollArea *area : areas) {
            if (!area->isVisible())
                continue;
            if (auto *box = qobject_cast<QPlainTextEdit *>(area)) {
                if (box->document()->blockCount() > kMostLinesLaidOut)
                    continue;
                // Every line laid out now: its height gives the scroll
                // bar's range, which otherwise changes while the box is
                // painted.
                QAbstractTextDocumentLayout *layout = box->document()->documentLayout();
                for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
                    layout->blockBoundingRect(b);
            } else if (round == 0) {
                if (auto *view = qobject_cast<QAbstractItemView *>(area)) {
                    // Asking where a point lies lays out the rows put off.
                    view->indexAt(QPoint());
                }
            }
        }
        // A scroll bar's range change shows or hides it through a queued
        // call to its area.
        for (QAbstractScrollArea *area : areas)
            if (area->isVisible())
                QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
    }
    TimingProbe::mark("paint now: settled");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

} // namespace

void window(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    settle(window);
    window->repaint();
}

void changes(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    settle(window);
    // The window's backing store brought up to date: its dirty parts
    // painted and flushed, as the posted request would do later.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
}

} // namespace PaintNow
