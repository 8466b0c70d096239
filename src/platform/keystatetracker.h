#pragma once
// The state of each key by virtual-key code, as key polling reads it: fed
// by an application-wide event filter that sees the key presses and
// releases of every window of the program, and on X11 by the display's raw
// key events (x11keystates), so that a key pressed while another program
// has the keyboard is latched until it is read.
#include <QHash>
#include <QObject>
#include <array>

class KeyStateTracker : public QObject
{
    Q_OBJECT
public:
    // Bits of asyncKeyState().
    static constexpr int DownBit = 0x8000;
    static constexpr int PressedBit = 0x0001;

    // The tracker of the running application, created and installed on the
    // application object at the first call.
    static KeyStateTracker &instance();

    // Non-zero when the key is down (DownBit) or was pressed since the
    // previous query of that key (PressedBit). Each query clears the
    // pressed-since bit of the key.
    int asyncKeyState(int vk);
    // Whether the key is down now; clears nothing.
    bool isDown(int vk) const;
    // Whether Alt was held at the key's last press (Alt+F4 is the window
    // manager's, not the program's); clears nothing.
    bool pressedWithAlt(int vk) const;

    // Feeds a press or release directly (also what the event filter does).
    void keyDown(int vk);
    void keyUp(int vk);
    // Forgets every key.
    void reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyStateTracker(QObject *parent);

    std::array<bool, 256> m_down{};
    std::array<bool, 256> m_pressed{};
    std::array<bool, 256> m_withAlt{};
    // The code given at the press of each physical key, so that its release
    // clears the same code after a modifier changed in between.
    QHash<quint32, int> m_byScanCode;
};
