#pragma once
// What the options window shows, tab by tab, as plain values: what its
// load puts into the controls and what its O.K. takes from them.
//
// LoadOptionValues() is the load without its window: it reads every option
// from the store into the global state and returns what the controls show.
// ApplyOptionValues() is O.K. after its check of the ports: it stores every
// option, in O.K.'s order and forms, and applies it to the running program.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct OptionValues
{
    // Display
    bool keysDownUp = true;            // optKeyNext, else OptKeyPrev
    bool mouse = true;                 // chkMouseClick
    QString interval;                  // txtInterval
    bool copyright = true;             // chkCopyright
    bool sequence = true;              // chkSequence
    bool music = true;                 // chkMusic
    std::array<int, 7> keyColours{};   // lblKey(5) .. lblKey(11)
    int blanking = 0xFF0000;           // lblBlanking
    bool outline = false;              // optOutline, else optShadow
    int outline1 = 0xFF0000;           // back colour of OutLine1
    int outline2 = 0xFFFFFF;           // back colour of OutLine2
    QString depth = QStringLiteral("1"); // cboDepth, "1" to "10"
    int outlineDepth = 30;             // the previews' offset

    // Edit
    bool applyToAll = false;           // optDefault(0), else optDefault(1)
    QString fontSize = QStringLiteral("40"); // txtFontSize
    int foreColour = 0;                // lblForeColor
    int backColour = 0xFFFFFF;         // lblBackColor
    QString font = QStringLiteral("Arial"); // cboFonts
    struct PlanItem
    {
        QString title;
        int ref = 0;
        bool ticked = false;
    };
    QList<PlanItem> planItems;         // lstPlan, in title order
    QString maxSlides = QStringLiteral("90"); // txtMaxSlides
    bool move = false;                 // optMove, else optCopy

    // Backup
    QString backupDrive;               // cboDrive, or with folderShown Dir1's path
    bool folderShown = false;          // Dir1 visible (a folder rather than "A:" or "B:")

    // Hardware
    bool dual = false;                 // optDual, else optSingle
    bool res800 = true;                // opt800, else opt1024
    bool showMonitor = true;           // chkMonitor

    // Projector Control
    bool projectorControl = false;     // chkProjControl(0) and (1)
    bool forceF2 = false;              // chkBeforeESC
    std::array<QString, 3> actions;    // txtAction(2) .. txtAction(4)
    std::array<QString, 6> commands;   // txtF2on, txtF2off, txtF3on, txtF3off, txtF4on, txtF4off

    // Projector Communications
    bool port2Enabled = false;         // chkPort2
    QString port = QStringLiteral("2");      // cboPort
    QString port2 = QStringLiteral("3");     // cboPort2
    QString baud = QStringLiteral("9600");   // cboBaud
    QString dataBits = QStringLiteral("7");  // cboDataBits
    QString parity = QStringLiteral("None"); // cboParity
    QString stopBit = QStringLiteral("1");   // cboStopBit
    bool flow = false;                 // chkFlow
    bool flowRtsCts = true;            // optFlow(0)
    bool flowXonXoff = false;          // optFlow(1)

    // Bible
    QStringList bibles;                // lstBible, the Bible files' names
    int tickedBible = -1;              // the ticked row, -1 for none
    bool loadNone = false;             // optNone, else optBibles

    // Misc.
    QString generalFont = QStringLiteral("MS Sans Serif"); // cboFontSpecial
};

namespace OptionLists {
// The entries of the projector lists, and the entry each starts on before
// the stored value is looked for.
inline const QStringList kPorts = {"1", "2", "3", "4", "5", "6"};
inline const QStringList kBauds = {"4800", "9600", "19200", "38400", "57600", "115200"};
inline const QStringList kDataBits = {"4", "5", "6", "7", "8"};
inline const QStringList kParities = {"Even", "Odd", "None", "Mark", "Space"};
inline const QStringList kStopBits = {"1", "1.5", "2"};
inline const QStringList kDepths = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
// `stored` when it is one of `entries`, else the entry at `startIndex`.
QString pick(const QStringList &entries, const QString &stored, int startIndex);
} // namespace OptionLists

// The options window's load (without the window): fills the globals of the
// options and returns what the window shows. The hash entries come from
// the open entry database (none without one); the Bibles from the program
// folder.
OptionValues LoadOptionValues();

// What O.K. does on the main window and the projector, which the program
// sets up (the main window when it exists; the projector control once it
// is built). Each may be empty.
struct OptionHooks
{
    // The projector side: commands parsed, indicators, ports opened or
    // closed, the function keys' state flushed.
    std::function<void(const OptionValues &)> projector;
    // The dialog's first port list chosen while projector control is
    // stored as on: port 1 reopened on that port number at once.
    std::function<void(int port)> choosePort;
    // The load's projector switch on the main window: the search frame
    // moves down below the projector lamps while projector control is on;
    // off, the comms lamps are hidden.
    std::function<void(bool projectorControl)> projectorSwitch;
    std::function<void(bool active)> pauseHotKey;      // VBHotKey1 active in dual-screen mode
    std::function<void()> unloadPictures;              // frmpictures
    std::function<void()> unloadSmallScreen;           // frmSmallScreen
};
OptionHooks &optionHooks();

// The two ports are the same while the second is enabled: O.K. stores
// nothing and shows the Projector Communications tab.
bool SamePorts(const OptionValues &v);

// O.K. after its check: stores and applies every option.
void ApplyOptionValues(const OptionValues &v);

// The projection geometry after the Hardware tab (single or dual screen, 800
// or 1024 display resolution): screenGeometry().dualScreen,
// screenGeometry().displayRes800 and the sizes, the font scale and the footer
// size from the screen the projection goes to; stores Display Res and
// Hardware (and the small monitor's place in single-screen mode); switches
// the Pause hot key and unloads the pictures dialog and the small monitor
// where needed.
void ApplyProjectionGeometry(bool single, bool dual, bool res800);
