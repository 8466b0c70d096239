#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"

#include "platform/keystatetracker.h"
#include "platform/numbertext.h"
#include "platform/operatormonitor.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "core/linebreak.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <thread>

namespace {


// Character positions are 16-bit signed whole numbers.
constexpr qsizetype kMaxPosition = 32767;

} // namespace

void CentreForm(QWidget *frm)
{
    if (!frm)
        return;
    const QRect frame = frm->isWindow() && frm->isVisible() ? frm->frameGeometry() : frm->geometry();
    const double heightTwips = Twips::fromPixelsY(frame.height());
    const double widthTwips = Twips::fromPixelsX(frame.width());
    const double top = screenGeometry().primaryHeight / 2.0 - heightTwips / 2.0;
    const double left = screenGeometry().primaryWidth / 2.0 - widthTwips / 2.0;
    frm->move(OperatorMonitor::toDesktop(QPoint(Twips::toPixelsXRounded(left), Twips::toPixelsYRounded(top))));
}

QString WrapAtCommas(QString &text)
{
    if (text.contains(kCrLf) || text.size() <= 90)
        return text;

    // Positions below are 1-based, as the rule is written.
    const qsizetype last = text.lastIndexOf(QLatin1String(", "));
    if (last < 0 || last + 1 > kMaxPosition)
        return text;
    qsizetype p = last + 1;
    // The blank after the comma gives way to the line break.
    text = text.left(p) + kCrLf + text.mid(p + 1);

    for (;;) {
        const qsizetype firstBreak = text.indexOf(kCrLf) + 1;
        if (firstBreak <= 100)
            break;
        if (p < 10)
            break;
        // The last comma at or before p - 3.
        p = text.lastIndexOf(QLatin1Char(','), p - 3 - 1) + 1;
        if (p == 0)
            break;
        // A blank after the comma gives way to the line break; any other
        // character ("10,000") stays.
        const bool blankFollows = p < text.size() && text.at(p) == QLatin1Char(' ');
        text = text.left(p) + kCrLf + text.mid(blankFollows ? p + 1 : p);
    }
    return text;
}

QString FlushKeyStates()
{
    KeyStateTracker &tracker = KeyStateTracker::instance();
    QString result;
    for (int vk = Vk::Return; vk <= Vk::KeyX; ++vk) {
        if (tracker.asyncKeyState(vk) != 0)
            result = QString(QChar(vk));
    }
    return result;
}

QString GetWindowTitle(WId hwnd)
{
    if (!hwnd || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QString();
    const auto windows = QGuiApplication::allWindows();
    for (QWindow *w : windows) {
        // Only windows that exist on the platform have a handle.
        if (w->handle() && w->winId() == hwnd)
            return w->title();
    }
    return QString();
}

void BusyWaitSeconds(double seconds)
{
    if (!(seconds > 0))
        return;
    const qint64 until = qint64(seconds * 1e9);
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

namespace MainWindowOps {

void WinID()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QWidget *active = QApplication::activeWindow();
    if (!active || !active->windowHandle())
        return;
    const WId id = active->windowHandle()->winId();
    if (GetWindowTitle(id).left(7) == QLatin1String("Cantiva"))
        appState().mainHwnd = id;
}

void CopyOutput()
{
}

double WaitPauseSeconds(double secondsSinceMidnight)
{
    return NumberText::roundHalfEven(secondsSinceMidnight) + 3.0 - secondsSinceMidnight;
}

void wait(QWidget *comments)
{
    if (comments)
        comments->repaint();
    const double now = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    // The pause is measured on a monotonic clock, so it ends on time even
    // when the time of day passes midnight meanwhile.
    BusyWaitSeconds(WaitPauseSeconds(now));
}

void StoreText(const QString &text)
{
    sStoredText = text;
}

} // namespace MainWindowOps
