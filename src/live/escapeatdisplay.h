#pragma once
// An Esc typed between the operator's Display (the button pressed by the
// mouse, Space or its Alt+D, which clicks it only ~100 ms later, or Enter)
// and the projection window taking the keyboard. Until the window manager
// gives the projection the keyboard, keys still go to the main window, where
// Esc would have been lost for the projection: it stayed live.
//
// While armed, an application event filter holds every Esc that is not
// typed on the projection: it is kept from the window it lands in and
// remembered. Once the projection has the keyboard it ends that Display as
// the projection's own Esc does. A Display that puts no projection up
// (no entry, a presentation, the projection gone meanwhile) gives the Esc
// to where it was typed, as if nothing had held it. Esc in a modal dialog
// or a popup menu is never held. Other keys pass untouched.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QAbstractButton;
class QKeyEvent;
class QWidget;
class QWindow;

class EscapeAtDisplay final : public QObject
{
public:
    explicit EscapeAtDisplay(QObject *parent = nullptr);
    ~EscapeAtDisplay() override;

    // A window manager that keeps the keyboard from the projection has the
    // Esc held acted on after this long all the same.
    static constexpr int kLongestWaitMs = 2000;

    // The Display button: its press (mouse, Space, its Alt+D) asks for a
    // Display. A press that ends without a click (dragged off the button,
    // the window losing the keyboard while it is held) holds no Esc from
    // then on.
    void watch(QAbstractButton *button);

    // One run of Display: arms, and on its end without shown() (refused,
    // or the projection gone meanwhile) gives a held Esc back.
    class Run
    {
    public:
        explicit Run(EscapeAtDisplay *owner);
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;
        // Display put `projection` up and asked the window manager to give
        // it the keyboard.
        void shown(QWidget *projection);

    private:
        QPointer<EscapeAtDisplay> m_owner;
        bool m_shown = false;
    };

    // Holding Esc: between a Display asked for and the projection taking
    // the keyboard.
    bool armed() const { return m_phase != Phase::Off; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Phase { Off, Asked, Waiting };

    void arm();
    void buttonReleased();
    // Asked for by a press of the button that has ended without a Display.
    bool pressEnded() const;
    void install();
    // Stops holding; the Esc held, if any, stays for the caller.
    void disarm();
    void refused();
    void shown(QWidget *projection);
    // The projection took the keyboard (or waited too long for it).
    void projectionLive();
    void focusWindowChanged(QWindow *window);
    bool aimedAtProjection(QObject *receiver) const;
    // The projection this Display put up is still the one on the screen.
    bool projectionStands() const;
    void endOnProjection(const QPointer<QWidget> &projection, int shift);
    // A held Esc sent on to where it was typed.
    void giveBack(const QPointer<QObject> &to, const std::shared_ptr<QKeyEvent> &press);

    Phase m_phase = Phase::Off;
    bool m_installed = false;
    int m_running = 0; // Displays in progress
    bool m_givingBack = false;
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_projection;
    QTimer m_longestWait;
    // The Esc held: its key press and where it went.
    std::shared_ptr<QKeyEvent> m_held;
    QPointer<QObject> m_heldFor;
};
