#pragma once
// A system-wide hot key: a key that reaches the program whichever window
// of whichever program has the keyboard. On X11 the key is grabbed on the
// root window for each combination of Caps Lock and Num Lock, and its
// presses come in through a native event filter. A grab that another
// client holds is refused by the server: the key then stays inactive. On
// other platforms a key never becomes active.
#include <QObject>

class GlobalHotKey : public QObject
{
    Q_OBJECT
public:
    // `vkey` is the Windows virtual-key code of the key (19 Pause, 27 Esc,
    // 78 N, 80 P).
    explicit GlobalHotKey(int vkey, QObject *parent = nullptr);
    ~GlobalHotKey() override;

    int vkey() const { return m_vkey; }
    bool isActive() const { return m_active; }
    // Grabs or releases the key; the key is active only when the grab
    // succeeded.
    void setActive(bool active);

    // Whether hot keys can be grabbed here (the xcb platform).
    static bool available();

signals:
    void keyPressed();

private:
    friend class HotKeyFilter;
    bool grab();
    void release();

    int m_vkey;
    unsigned m_keycode = 0;
    bool m_active = false;
};
