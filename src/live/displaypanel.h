#pragma once
// The main window's Display button and what tells the operator the live
// state: the LIVE strip (shown while the keys belong to the projection),
// the HOME PAGE label and the status bar's panels. Display sends the
// current entry to the projection; the page made ready while the list
// rests on an entry and the keys typed before the projection has the
// keyboard are the panel's too. What it needs of the rest of the window it
// asks through its Host.
#include <QObject>

#include <array>
#include <functional>

class DataControl;
class DisplayPreview;
class KeysAtDisplay;
class ProjectionHost;
class Screen2;
class QLabel;
class QMainWindow;
class QPushButton;
class QStatusBar;
class QWidget;

class DisplayPanel : public QObject
{
    Q_OBJECT
public:
    // What the panel asks of the window around it.
    struct Host {
        // The main window: its keys (Enter presses the default button), its
        // place while the projection covers a single screen, and the owner
        // of the projection and of the small monitor.
        QMainWindow *window = nullptr;
        // The entries; the current one is the entry sent.
        DataControl *list = nullptr;
        // The preview's delay held back while Display runs (whether a tick
        // was waiting), and let go: a tick that waited runs once Display is
        // done. Letting go is safe once the editor has gone.
        std::function<bool()> holdPreview;
        std::function<void(bool waited)> letGoPreview;
        // The list's current row lies past its last (the new row).
        std::function<bool()> pastLastRow;
        // The index of the entry tab shown, and the tabs hidden while the
        // projection covers a single screen.
        std::function<int()> currentTab;
        std::function<void()> hideTabs;
        // The entry's page sequence, and whether its outline is ticked.
        std::function<QString()> sequence;
        std::function<bool()> outline;
        // The running show's watch.
        std::function<void(bool)> watchShow;
        // The search's delay stopped.
        std::function<void()> stopSearchDelay;
        // The Bible tab marks the passage sent as the one shown.
        std::function<void()> passageShown;
    };

    explicit DisplayPanel(QObject *parent);
    ~DisplayPanel() override;

    // The Display button at its place among the commands of `parent`, then
    // the LIVE strip and the HOME PAGE label below them, and the window's
    // status bar.
    void buildDisplayButton(QWidget *parent);
    void buildIndicators(QWidget *parent);
    void buildStatusBar(QMainWindow *window);
    // Wires the button, the indicators and the status bar, and makes the
    // preview, which sees the window through `face`.
    void setUp(Host host, ProjectionHost &face);

    // Display: the current entry goes to the projection.
    void cmdDisplay_Click();

    // The Display button as the window's default button (on) or not, and
    // whether it can be pressed.
    void setDisplayDefault(bool on = true);
    void setDisplayEnabled(bool on);
    QPushButton *displayButton() const { return cmdDisplay; }

    // The LIVE strip: set (shown even while the window is hidden), and seen
    // (set, with the window shown).
    void setLiveShown(bool on);
    bool liveSet() const;
    bool liveSeen() const;
    // The HOME PAGE label.
    void setHomePageShown(bool on);

    // The status bar's panel `panel`: 1 the projector port, 2 the display
    // mode.
    QLabel *statusPanel(int panel) const;

    // Makes the current entry's first page ready once the list rests on it.
    DisplayPreview *preview() const { return displayPreview; }

private:
    // Display's steps: the state cleared for a new entry; the entry loaded
    // on the projection; the projection shown with the keyboard.
    bool startDisplay();
    void loadOnProjection(Screen2 *projection);
    void showOnProjection(Screen2 *projection);

    // Enter that no control of the window took.
    bool defaultButtonKey(int key, Qt::KeyboardModifiers modifiers);
    // The status bar's mouse.
    bool statusBarMouse(QObject *watched, QEvent *event);

    void cmdDisplay_KeyDown(int KeyCode, int Shift);
    // Clicks, double clicks, presses and releases of the LIVE strip and of
    // the HOME PAGE label give the projection window the keyboard.
    void lblLive_Click();
    void lblHome_Click();
    // The status bar: a click on a panel, a button pressed over the bar, and
    // the pointer moving `x` twips from its left edge.
    void StatusBar1_PanelClick(int panel);
    void StatusBar1_MouseDown();
    void StatusBar1_MouseMove(double x);

    Host m_host;
    QPushButton *cmdDisplay = nullptr;
    QLabel *lblLive = nullptr;
    QLabel *lblHome = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    // The status bar's panels from element 1; panel 2 is the display mode.
    std::array<QLabel *, 3> StatusBar1Panel{};
    DisplayPreview *displayPreview = nullptr;
    // Keys typed after Display was asked for and before the projection
    // has the keyboard go to the projection.
    KeysAtDisplay *keysAtDisplay = nullptr;
};
