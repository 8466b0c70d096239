#pragma once
// The main window's live keys: the global hot keys Pause (swaps the keys
// between the main window and the projection or a running slide show), Esc
// (ends a slide show), and N and P (plan steps while a show runs). It owns
// the hot keys and their state; what it needs of the rest of the window it
// asks through its Host.
#include <QObject>

#include <functional>

class GlobalHotKey;
class QWidget;

class LivePanel : public QObject
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // The main window, which shows the projection and is given the keys.
        QWidget *window = nullptr;
        // The keys belong to the projection (LIVE is shown), and the switch
        // that hands them over.
        std::function<bool()> live;
        std::function<void(bool)> setLive;
        // The main window activated with the keys in its list, or in its
        // search box.
        std::function<void()> activateList;
        std::function<void()> activateSearch;
        // The main window shown again after a slide show, with the task bar
        // on a single screen.
        std::function<void()> showTaskBar;
        std::function<void()> showWindow;
        // The index of the entry tab shown.
        std::function<int()> currentTab;
        // Esc after a show: in a listed plan the list moves on past the
        // entry shown.
        std::function<void()> stepPastShownEntry;
        // The entry shown is the list's current one
        // (projectionState().shownRef).
        std::function<void()> rememberShownEntry;
        // The running show's watch, and its controls reset after Esc.
        std::function<void(bool)> watchShow;
        std::function<void()> resetShowControls;
        // The editor's commands after a show, and the notice taken away.
        std::function<void()> setCancelUpdate;
        std::function<void()> removeNotice;
        // The forced F2 on command of the projector.
        std::function<void()> forceF2On;
        // The passage's reference and Bible, as shown under a verse.
        std::function<QString()> passageCaption;
        // The next activation of the window follows a show.
        std::function<void()> markFromShow;
    };

    LivePanel(Host host, QObject *parent);
    ~LivePanel() override;

    // Pause grabbed or released (dual-screen mode); N and P; Esc.
    void setPauseHotKeyActive(bool active);
    void setNextPrevHotKeys(bool active);
    void setEscHotKey(bool active);

    // Pause typed into one of the main window's text boxes: the keys go
    // back to the projection (or the running show).
    void UnPause();

private:
    void VBHotKey1_HotKeyPressed();
    void VBHotKey2_HotKeyPressed();
    void VBHotKey3_HotKeyPressed();
    void VBHotKey4_HotKeyPressed();
    // The N and P plan step of a running show.
    void NP();

    struct HotKeyState {
        short iHotKeyCode = 0;
    };
    HotKeyState hotKeys;

    Host m_host;
    GlobalHotKey *VBHotKey1 = nullptr, *VBHotKey2 = nullptr, *VBHotKey3 = nullptr, *VBHotKey4 = nullptr;
};
