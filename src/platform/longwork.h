#pragma once
// A long step on the user-interface thread (a plan file of many lines, a
// change applied to a long list) that keeps the program answering: the
// windows are painted and the timers run while it works, and the operator
// sees that it works.
//
//   LongWork work(QStringLiteral("Loading the service plan..."));
//   for (...) { ...; work.tick(done, total); }
//
// tick() lets pending events run at most every kSliceMs: painting, the
// window system and timers, never the operator's keys and clicks, and no
// window closes meanwhile. The busy pointer shows from the start; a
// progress box comes only when the work lasts longer than kBoxAfterMs, and
// goes with the LongWork. Whatever runs in a tick must not reach the work's
// own data (the caller's timers check for that).
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <future>

#include <QProgressDialog>
#include <QWidget>

class LongWork : public QObject
{
public:
    static constexpr int kSliceMs = 40;
    static constexpr int kBoxAfterMs = 700;

    // `over`: the window the progress box stands over (else the active
    // window, else the middle of the primary screen).
    explicit LongWork(const QString &label, QWidget *over = nullptr);
    ~LongWork() override;

    void tick(qint64 done, qint64 total);
    // Runs fn on a thread of its own and ticks until it has ended; returns
    // what fn returns. fn must reach neither the database nor a window.
    template <class F>
    auto inThread(F &&fn) -> decltype(fn())
    {
        auto result = std::async(std::launch::async, std::forward<F>(fn));
        while (result.wait_for(std::chrono::milliseconds(kSliceMs)) != std::future_status::ready)
            tick(0, 0);
        return result.get();
    }
    // The progress box, once it shows.
    QProgressDialog *box() const { return m_box; }
    // Whether a LongWork is running (for handlers that must wait).
    static bool running();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_label;
    QPointer<QWidget> m_over;
    QElapsedTimer m_started;
    QElapsedTimer m_slice;
    QPointer<QProgressDialog> m_box;
};
