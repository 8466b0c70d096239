#pragma once
// frmDefaults: the options dialog ("Options"), eight tabs over every option
// of the program. Its load reads the options (LoadOptionValues) into its
// controls; "O.K." checks the ports, stores and applies everything
// (ApplyOptionValues) and unloads it. Closing it any other way (Esc, the
// window's close) stores nothing beyond what its controls store at once.
//
// The projector tabs' controls are here; what they do is the projector
// control's (hooks below).
#include "settings/optionsvalues.h"

#include <QDialog>

#include <array>
#include <functional>

class OutlineControl;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

class FrmDefaults : public QDialog
{
    Q_OBJECT
public:
    FrmDefaults();
    ~FrmDefaults() override;

    // The load: every option into the controls and the global state.
    void formLoad();

    // --- Controls ---------------------------------------------------------
    QTabWidget *SSTab1 = nullptr;
    QPushButton *cmdClose = nullptr; // "O.K."

    // Display
    QGroupBox *Frame1 = nullptr, *Frame4 = nullptr, *Frame6 = nullptr, *Frame11 = nullptr, *Frame12 = nullptr;
    QRadioButton *optKeyNext = nullptr, *OptKeyPrev = nullptr;
    QCheckBox *chkMouseClick = nullptr;
    QLineEdit *txtInterval = nullptr;
    QCheckBox *chkCopyright = nullptr, *chkMusic = nullptr, *chkSequence = nullptr;
    std::array<QLabel *, 12> lblKey{}; // 5 to 11
    QLabel *lblBlanking = nullptr;
    QRadioButton *optShadow = nullptr, *optOutline = nullptr;
    QComboBox *cboDepth = nullptr;
    OutlineControl *OutLine1 = nullptr, *OutLine2 = nullptr;
    QLabel *lblClickLight = nullptr, *lblClickDark = nullptr;

    // Edit
    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr, *Frame10 = nullptr, *Frame9 = nullptr;
    std::array<QRadioButton *, 2> optDefault{};
    QLineEdit *txtFontSize = nullptr;
    QLabel *lblForeColor = nullptr, *lblBackColor = nullptr;
    QComboBox *cboFonts = nullptr;
    QListWidget *lstPlan = nullptr;
    QLineEdit *txtMaxSlides = nullptr;
    QRadioButton *optMove = nullptr, *optCopy = nullptr;

    // Backup
    QGroupBox *Frame5 = nullptr;
    QComboBox *cboDrive = nullptr;
    QLabel *lblBackUpPath = nullptr;
    QTreeView *Dir1 = nullptr;

    // Hardware
    QRadioButton *optSingle = nullptr, *optDual = nullptr;
    QGroupBox *frameDual = nullptr;
    QRadioButton *opt800 = nullptr, *opt1024 = nullptr;
    QCheckBox *chkMonitor = nullptr;
    QPushButton *cmdResetMonitor = nullptr;

    // Projector Control
    std::array<QCheckBox *, 2> chkProjControl{};
    QCheckBox *chkBeforeESC = nullptr;
    QGroupBox *FrameCommands = nullptr;
    std::array<QLineEdit *, 5> txtAction{}; // 2 to 4
    QLineEdit *txtF2on = nullptr, *txtF2off = nullptr, *txtF3on = nullptr, *txtF3off = nullptr,
              *txtF4on = nullptr, *txtF4off = nullptr;
    QGroupBox *FrameAsc = nullptr; // "Ascii to Hex Converter", below the tabs
    QLineEdit *txtAsc = nullptr, *txtHex = nullptr;

    // Projector Communications
    QGroupBox *frameProjector = nullptr, *FrameDualProjectors = nullptr;
    QComboBox *cboPort = nullptr, *cboPort2 = nullptr, *cboBaud = nullptr, *cboDataBits = nullptr,
              *cboParity = nullptr, *cboStopBit = nullptr;
    QCheckBox *chkPort2 = nullptr, *chkFlow = nullptr;
    std::array<QRadioButton *, 2> optFlow{};
    QLabel *lblProjector5 = nullptr; // lblProjector(5), the second port's label

    // Bible
    QGroupBox *FrameBible = nullptr;
    QListWidget *lstBible = nullptr;
    QRadioButton *optBibles = nullptr, *optNone = nullptr;

    // Misc.
    QGroupBox *FrameLanguage = nullptr;
    QComboBox *cboFontSpecial = nullptr;
    QLabel *lblGeneralFont = nullptr;
    QPushButton *cmdDefault = nullptr;

    bool bLoading = false;

    // --- Handlers -----------------------------------------------------------
    void cmdClose_Click();
    void cboDepth_Click();
    void optOutline_Click();
    void lblClickLight_Click();
    void lblClickDark_Click();
    void lblKey_Click(int n);
    void lblBlanking_Click();
    void lblForeColor_Click();
    void lblBackColor_Click();
    void optDefault_Click(int index);
    // Leaving the boxes: false when leaving is refused.
    bool txtFontSize_Validate();
    void txtMaxSlides_Validate();
    void cboDrive_Click();
    void Dir1_Change();
    void optSingle_Click();
    void optDual_Click();
    void chkMonitor_Click();
    void cmdResetMonitor_Click();
    void optBibles_Click();
    void lstBible_MouseDown(int row);
    void cboFontSpecial_Click();
    void cmdDefault_Click();
    // Projector tabs.
    void chkProjControl_Click(int index);
    void chkPort2_Click();
    void chkFlow_Click();
    void chkBeforeESC_Click();
    void SSTab1_Click();
    void cboPort_Click();
    // Leaving the second port list: false when leaving is refused.
    bool cboPort2_Validate();
    void txtAsc_Change();

    // What the controls hold now, as O.K. takes it.
    OptionValues values() const;

    // The colour dialog: the chosen colour, or none for Cancel. Tests
    // replace it.
    static std::function<std::optional<int>(int start)> chooseColour;

    // A control's colour (0xBBGGRR).
    static int colourOf(const QLabel *square);
    static void setColourOf(QLabel *square, int bgr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildDisplayTab(QWidget *page);
    void buildEditTab(QWidget *page);
    void buildBackupTab(QWidget *page);
    void buildHardwareTab(QWidget *page);
    void buildProjectorTabs(QWidget *control, QWidget *comms);
    void buildBibleTab(QWidget *page);
    void buildMiscTab(QWidget *page);
    void showProjectorFrames(bool shown);
    void showValues(const OptionValues &v);
    void setPreviewDepth(int depth);
    void pickColour(QLabel *square);
    QString folderPath() const;
    void setFolder(const QString &path);

    QFileSystemModel *m_folders = nullptr;
};

// The one options dialog: created (and loaded) when needed.
FrmDefaults *frmDefaults();
bool frmDefaultsLoaded();
void unloadFrmDefaults();

// The main window's "Options..." command: loads the dialog and shows it
// modal.
void ShowOptionsDialog(QWidget *owner);
