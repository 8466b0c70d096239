#pragma once
// The main window's projector control: port 1 (and port 2 for a second
// projector) set up from the settings, the function keys F2, F3 and F4
// that send their on and off commands in turn, the comms and key lamps
// with their labels in the main window, and the port's poll (Timer4,
// every 600 ms). It owns the ports, the lamps and the timer; what they
// keep between calls is in liveState().
#include <QObject>

#include <array>
#include <functional>

class CommPort;
class QLabel;
class QTimer;
class QWidget;
struct OptionValues;

class ProjectorPanel : public QObject
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // The status bar's panel that shows the second port's state.
        std::function<QLabel *()> portStatus;
    };

    // Builds the lamps and their labels on `window` (hidden until projector
    // control shows them) and the ports and their poll.
    ProjectorPanel(Host host, QWidget *window, QObject *parent);
    ~ProjectorPanel() override;

    // --- The ports ---
    // Configures port 1 from the settings and opens it again when it was
    // open (portWasOpen). On failure projector control goes off with a
    // message.
    void OpenPort();
    // Configures port 2 from port 1 and Defaults\Port2, open when port 1 is.
    void OpenSecondPort();
    // The options' first port list chosen while projector control is stored
    // as on: port 1 reopened at once on `number`, without handshaking; its
    // line settings and port 2 wait for O.K. A failure is reported.
    void ChooseFirstPort(int number);
    // The keys F2 to F4 pressed since the last poll send their next command:
    // each port the one after what it took last (fKeyState for port 1,
    // which the key lamps show, fKeyState2 for port 2).
    void PollFunctionKeys();
    // Esc's F2 on command: only with an F2 command, projector control and
    // the option Force F2; then waits half a second without letting events
    // run.
    void ForceF2On();

    // --- The lamps and the poll ---
    // The start-up's lamps: the red comms lamp and its caption with
    // projector control, every lamp hidden without.
    void showAtStart(bool projectorControl);
    // The action names beside the keys F2, F3 and F4.
    void setKeyNames(const std::array<QString, 3> &names);
    // After the commands were parsed: each key's action name, and its lamps
    // and labels shown while it has a command and projector control is on
    // (green while its on command was the last sent, else grey).
    void showFunctionKeys();
    // The poll of port 1 and the keys starts.
    void startPolling();
    // O.K. of the options: the commands parsed, the lamps, the poll and the
    // ports opened or closed.
    void applyOptions(const OptionValues &v);
    // Projector control switched off: the comms lamp hidden.
    void hideCommsLamp();
    // The lamps and their labels, which stand in a row of their own.
    QList<QWidget *> lampWidgets() const;

private:
    void buildControls(QWidget *window);
    void Timer4_Timer();
    void MSComm1_OnComm();
    // Key 2, 3 or 4: its green (on) or grey (off) lamp shown, the other
    // hidden; both hidden; its two labels shown or hidden.
    void showKeyLamp(int key, bool on);
    void hideKeyLamps(int key);
    void showKeyLabels(int key, bool shown);
    // The comms lamp and caption: "Comms OK" or "Check Comms!".
    void showComms(bool ok);
    // The second port's own state, in the status bar's first panel while it
    // is in use: "2nd Port OK" in green, or "2nd Port: Check Comms!" in red
    // when it is not open or its last command did not go out; empty when
    // projector control or the second port is off.
    void showPort2();

    Host m_host;
    // The two serial ports; the comms and key lamps (element 0 of a key
    // green: its on command was sent last; element 1 grey) and their labels
    // (lblFuncs(0) "Comms", (2) to (4) "F2" to "F4"); the keys' action names.
    CommPort *MSComm1 = nullptr;
    CommPort *MSComm2 = nullptr;
    std::array<QLabel *, 2> imgComms{};
    std::array<QLabel *, 2> imgF2{};
    std::array<QLabel *, 2> imgF3{};
    std::array<QLabel *, 2> imgF4{};
    std::array<QLabel *, 5> lblFuncs{};
    QLabel *lblFuncsF2 = nullptr, *lblFuncsF3 = nullptr, *lblFuncsF4 = nullptr;
    QTimer *Timer4 = nullptr;
};
