#pragma once
// Keys typed between the operator's Display (the button pressed by the
// mouse, Space or its Alt+D, which clicks it only ~100 ms later, or Enter)
// and the projection window taking the keyboard. Until the window manager
// gives the projection the keyboard, keys still go to the main window: an
// Esc would have been lost for the projection (it stayed live), and a Down
// moved the list to the next entry while the projection kept its first
// page.
//
// While armed, an application event filter holds every Esc and page step
// (an arrow or Page Up/Down, alone) that is not typed on the projection: it
// is kept from the window it lands in and remembered, in the order typed.
// Page steps go to the projection as soon as it shows its page (its
// window mapped and exposed, so that the first page is seen); an Esc
// once it has the keyboard, with the keys held after it, as if typed there
// (the Esc ends that Display as the projection's own Esc does; keys after
// it go back to where they were typed). A Display that puts no projection
// up (no entry, a presentation, the projection gone meanwhile) gives the
// keys to where they were typed, as if nothing had held them. Keys in a
// modal dialog or a popup menu are never held; other keys pass untouched.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QWidget;
class QWindow;

class KeysAtDisplay final : public QObject
{
public:
    explicit KeysAtDisplay(QObject *parent = nullptr);
    ~KeysAtDisplay() override;

    // A window manager that keeps the keyboard from the projection has the
    // keys held acted on after this long all the same.
    static constexpr int kLongestWaitMs = 2000;

    // The Display button: its press (mouse, Space, its Alt+D) asks for a
    // Display. A press that ends without a click (dragged off the button,
    // the window losing the keyboard while it is held) holds no key from
    // then on.
    void watch(QAbstractButton *button);

    // One run of Display: arms, and on its end without shown() (refused,
    // or the projection gone meanwhile) gives the keys held back.
    class Run
    {
    public:
        explicit Run(KeysAtDisplay *owner);
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;
        // Display put `projection` up and asked the window manager to give
        // it the keyboard.
        void shown(QWidget *projection);

    private:
        QPointer<KeysAtDisplay> m_owner;
        bool m_shown = false;
    };

    // Holding keys: between a Display asked for and the projection taking
    // the keyboard.
    bool armed() const { return m_phase != Phase::Off; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Phase { Off, Asked, Waiting };
    // A key press held, and where it went.
    struct Held
    {
        std::shared_ptr<QKeyEvent> press;
        QPointer<QObject> to;
    };

    void arm();
    void buttonReleased();
    // Asked for by a press of the button that has ended without a Display.
    bool pressEnded() const;
    void install();
    // Stops holding; the keys held, if any, stay for the caller.
    void disarm();
    void refused();
    void shown(QWidget *projection);
    // The projection took the keyboard (or waited too long for it).
    void projectionLive();
    // The projection's window is mapped and has painted its page.
    bool projectionExposed() const;
    // The page steps held first go to the projection (after its page).
    void stepsToProjection();
    // The projection's window was exposed: its page is seen.
    void projectionShowsItsPage();
    void focusWindowChanged(QWindow *window);
    bool aimedAtProjection(QObject *receiver) const;
    // A key that steps the projection's pages (an arrow or Page Up/Down,
    // alone): once the projection shows its page it need not wait for the
    // keyboard.
    static bool pageStep(const QKeyEvent &key);
    // The projection this Display put up is still the one on the screen.
    bool projectionStands() const;
    // Each key held typed on the projection while it stands, the rest
    // given back to where they were typed.
    void typeOnProjection(const QPointer<QWidget> &projection, const std::vector<Held> &keys);
    // A held key sent on to `to`: its press and a release.
    void deliver(const QPointer<QObject> &to, const std::shared_ptr<QKeyEvent> &press);

    Phase m_phase = Phase::Off;
    bool m_installed = false;
    int m_running = 0; // Displays in progress
    bool m_delivering = false;
    bool m_keyboardGiven = false; // the projection has the keyboard, its page not yet seen
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_projection;
    QTimer m_longestWait;
    std::vector<Held> m_held;
};
