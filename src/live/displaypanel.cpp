// The Display button, the LIVE strip, the HOME PAGE label and the status
// bar: built, wired, and their small handlers. Display's own steps are in
// displaypanel_display.cpp.
#include "live/displaypanel.h"

#include "live/keysatdisplay.h"
#include "platform/datacontrol.h"
#include "platform/defaultbutton.h"
#include "platform/eventhook.h"
#include "platform/named.h"
#include "platform/twips.h"
#include "platform/vkeys.h"
#include "projection/displaypreview.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

namespace {

QLabel *indicatorAt(QWidget *parent, const QString &text, double left, double width, const char *name)
{
    auto *label = named(Twips::placed(new QLabel(text, parent), left, 7380, width, 255), name);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->hide();
    return label;
}

} // namespace

DisplayPanel::DisplayPanel(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("displayPanel"));
}

DisplayPanel::~DisplayPanel() = default;

void DisplayPanel::buildDisplayButton(QWidget *parent)
{
    cmdDisplay = named(Twips::placed(new QPushButton(QStringLiteral("&Display"), parent), 59, 6975, 1455, 435),
                       "cmdDisplay");
    cmdDisplay->setToolTip(QStringLiteral("Send the current item to the display screen."));
}

void DisplayPanel::buildIndicators(QWidget *parent)
{
    // The LIVE strip spans the tab area below the commands.
    lblLive = indicatorAt(parent, QStringLiteral("LIVE                        LIVE                      LIVE"), 59,
                          4695, "lblLive");
    lblLive->setStyleSheet(QStringLiteral("background: #FFFF00; color: black; font-weight: bold;"));
    lblHome = indicatorAt(parent, QStringLiteral("HOME PAGE"), 1881, 1095, "lblHome");
    lblHome->setStyleSheet(QStringLiteral("background: #00FFFF; color: black;"));
}

void DisplayPanel::buildStatusBar(QMainWindow *window)
{
    StatusBar1 = named(new QStatusBar(window), "StatusBar1");
    window->setStatusBar(StatusBar1);
}

void DisplayPanel::setUp(Host host, ProjectionHost &face)
{
    m_host = std::move(host);
    QMainWindow *window = m_host.window;
    connect(cmdDisplay, &QPushButton::clicked, this, [this] { cmdDisplay_Click(); });
    // Its Alt+D presses it at once and clicks it ~100 ms later. The keys'
    // filter is the window's, as the hooks below: it takes them off its
    // controls before they go.
    keysAtDisplay = new KeysAtDisplay(window);
    keysAtDisplay->watch(cmdDisplay);
    DefaultButton::set(cmdDisplay);
    displayPreview = new DisplayPreview(face);
    // Every move of the list (a row picked, a search, a list mode, a tab,
    // a plan step) starts the preview's rest again.
    if (m_host.list)
        connect(m_host.list, &DataControl::recordChange, displayPreview, &DisplayPreview::listMoved);

    for (int i = 1; i < int(StatusBar1Panel.size()); ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMouseTracking(true);
        StatusBar1->addWidget(panel, i == 1 ? 1 : 0);
        StatusBar1Panel[std::size_t(i)] = panel;
    }
    StatusBar1->setMouseTracking(true);

    // The Display button's default role, the indicator labels' clicks and
    // the status bar's mouse, in hooks the window owns.
    EventHook::install(window, {window}, {QEvent::KeyPress}, [this](QObject *, QEvent *e) {
        const auto *key = static_cast<QKeyEvent *>(e);
        return defaultButtonKey(key->key(), key->modifiers());
    });
    EventHook::install(window, {lblLive, lblHome},
                       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick},
                       [this](QObject *watched, QEvent *) {
                           if (watched == lblLive)
                               lblLive_Click();
                           else
                               lblHome_Click();
                           return true;
                       });
    EventHook *statusBar = EventHook::install(
        window, {StatusBar1}, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove},
        [this](QObject *watched, QEvent *e) { return statusBarMouse(watched, e); });
    for (QLabel *panel : StatusBar1Panel)
        statusBar->watch({panel});
}

// Enter that no control of the window took presses the button that has the
// focus, else the default button: Enter on a focused Favourites button
// lists the favourites rather than putting the entry on the projection.
bool DisplayPanel::defaultButtonKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (modifiers & ~Qt::KeypadModifier)
        return false;
    QPushButton *b = DefaultButton::forEnter(m_host.window);
    if (!b)
        return false;
    if (b == cmdDisplay)
        cmdDisplay_Click();
    else
        b->click();
    return true;
}

// The status bar's mouse: a press anywhere on it, a click on a panel, and
// the pointer's place along it.
bool DisplayPanel::statusBarMouse(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        StatusBar1_MouseDown();
        break;
    case QEvent::MouseButtonRelease:
        for (int i = 1; i < int(StatusBar1Panel.size()); ++i) {
            if (watched == StatusBar1Panel[std::size_t(i)])
                StatusBar1_PanelClick(i);
        }
        break;
    default: {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QPoint p = StatusBar1->mapFromGlobal(me->globalPosition().toPoint());
        StatusBar1_MouseMove(Twips::fromPixelsX(p.x()));
        break;
    }
    }
    return false;
}

// ---- The face -----------------------------------------------------------------

void DisplayPanel::setDisplayDefault(bool on)
{
    DefaultButton::set(cmdDisplay, on);
}

void DisplayPanel::setDisplayEnabled(bool on)
{
    cmdDisplay->setEnabled(on);
}

void DisplayPanel::setLiveShown(bool on)
{
    lblLive->setVisible(on);
}

bool DisplayPanel::liveSet() const
{
    return !lblLive->isHidden();
}

bool DisplayPanel::liveSeen() const
{
    return lblLive->isVisible();
}

void DisplayPanel::setHomePageShown(bool on)
{
    lblHome->setVisible(on);
}

QLabel *DisplayPanel::statusPanel(int panel) const
{
    if (panel < 1 || panel >= int(StatusBar1Panel.size()))
        return nullptr;
    return StatusBar1Panel[std::size_t(panel)];
}

// ---- The indicators -----------------------------------------------------------

void DisplayPanel::cmdDisplay_KeyDown(int, int) {}

void DisplayPanel::lblLive_Click()
{
    focusProjection();
}

void DisplayPanel::lblHome_Click()
{
    focusProjection();
}

void DisplayPanel::StatusBar1_MouseDown()
{
    QCoreApplication::processEvents();
}

void DisplayPanel::StatusBar1_MouseMove(double x)
{
    if (x > 760)
        StatusBar1->setToolTip(QStringLiteral(" Display mode background setting. (Click to change) "));
    else
        StatusBar1->setToolTip(QLatin1Char(' ') + QLocale().toString(QDate::currentDate(), QLocale::LongFormat)
                               + QLatin1Char(' '));
}

void DisplayPanel::StatusBar1_PanelClick(int panel)
{
    if (panel < 1 || panel >= int(StatusBar1Panel.size()) || !StatusBar1Panel[std::size_t(panel)])
        return;
    if (!StatusBar1Panel[std::size_t(panel)]->text().startsWith(QLatin1String("Display")))
        return;
    if (focusProjection()) {
        // The projection's V key switches the video background itself.
        int key = Vk::KeyV;
        int shift = 0;
        screen2()->Form_KeyDown(key, shift);
        return;
    }
    projectionState().videoBackground = !projectionState().videoBackground;
    StatusBar1Panel[2]->setText(projectionState().videoBackground ? QStringLiteral("Display: video background enabled")
                                                                  : QStringLiteral("Display: normal"));
}
