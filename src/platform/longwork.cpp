#include "platform/longwork.h"

#include "platform/busycursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>
#include <QScreen>

namespace {
int gRunning = 0;
}

LongWork::LongWork(const QString &label, QWidget *over) : m_label(label), m_over(over)
{
    ++gRunning;
    m_started.start();
    m_slice.start();
    BusyCursor::setBusy();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

LongWork::~LongWork()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    delete m_box;
    --gRunning;
}

bool LongWork::running()
{
    return gRunning > 0;
}

void LongWork::tick(qint64 done, qint64 total)
{
    if (m_slice.elapsed() < kSliceMs)
        return;
    if (!m_box && m_started.elapsed() >= kBoxAfterMs && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Over the operator's window, never on the projector: with that
        // window as its parent the box is centred on it.
        QWidget *over = m_over ? m_over.data() : QApplication::activeWindow();
        m_box = new QProgressDialog(m_label, QString(), 0, 1000, over);
        m_box->setWindowTitle(QStringLiteral("Cantiva"));
        if (!over) {
            if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                m_box->adjustSize();
                QRect place = m_box->frameGeometry();
                place.moveCenter(screen->availableGeometry().center());
                m_box->move(place.topLeft());
            }
        }
        m_box->setWindowModality(Qt::ApplicationModal);
        m_box->setMinimumDuration(0);
        m_box->setAutoClose(false);
        m_box->setAutoReset(false);
        m_box->show();
    }
    if (m_box && total > 0)
        m_box->setValue(int(done * 1000 / total));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_slice.restart();
}

bool LongWork::eventFilter(QObject *watched, QEvent *event)
{
    // No window closes under the work (the window manager's close button
    // is not user input to the event loop).
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
