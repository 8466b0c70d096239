#include "settings/frmdefaults.h"

#include "core/module1.h"
#include "live/livestate.h"
#include "live/projectorcommands.h"
#include "platform/tabstrip.h"
#include "platform/busycursor.h"
#include "platform/fontfaces.h"
#include "platform/forminstance.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/outlinedesign.h"
#include "platform/outlinehost.h"
#include "platform/settingsstore.h"
#include "platform/operatormonitor.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectioncolour.h"
#include "settings/displaysettings.h"
#include "settings/optionsstore.h"
#include "settings/settingsstate.h"

#include <algorithm>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace {

// The tab strip takes the top of the tab control: places within a tab are
// given from the control's top, pages start below the strip.
constexpr double kStrip = 360;
// The top of the outline previews within their frame.
constexpr double kPreviewTop = 560;

QGroupBox *frame(QWidget *page, const QString &caption, double left, double top, double width, double height)
{
    return Twips::placed(page, new QGroupBox(caption), left, top - kStrip, width, height);
}

QLabel *square(QWidget *parent, double left, double top, double width, double height, int colour)
{
    auto *l = Twips::placed(parent, new QLabel, left, top, width, height);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAutoFillBackground(true);
    FrmDefaults::setColourOf(l, colour);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QLabel *caption(QWidget *parent, const QString &text, double left, double top, double width, double height = 255)
{
    return Twips::placed(parent, new QLabel(text), left, top, width, height);
}

void setComboText(QComboBox *c, const QString &text)
{
    const int i = c->findText(text, Qt::MatchExactly);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setEditText(text);
}

} // namespace

std::function<std::optional<int>(int start)> FrmDefaults::chooseColour = [](int start) -> std::optional<int> {
    const QColor c = QColorDialog::getColor(ProjectionColour::toQColor(start), nullptr);
    if (!c.isValid())
        return std::nullopt;
    return ProjectionColour::fromQColor(c);
};

int FrmDefaults::colourOf(const QLabel *l)
{
    return l->property("bgr").toInt();
}

void FrmDefaults::setColourOf(QLabel *l, int bgr)
{
    l->setProperty("bgr", bgr);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ProjectionColour::toQColor(bgr));
    l->setPalette(p);
}

FrmDefaults::FrmDefaults()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Options"));
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFont(FontFaces::designFont());
    setModal(true);
    setFixedSize(Twips::toPixelsXRounded(8250), Twips::toPixelsYRounded(4800));
    SSTab1 = Twips::placed(this, new QTabWidget, 60, 120, 8115, 4035);
    const QStringList captions = {"Display", "Edit", "Backup", "Hardware", "Projector Control",
                                  "Projector Communications", "Bible", "Misc."};
    std::array<QWidget *, 8> pages{};
    for (int i = 0; i < 8; ++i) {
        pages[std::size_t(i)] = new QWidget;
        SSTab1->addTab(pages[std::size_t(i)], captions[i]);
    }
    // All eight tabs stand side by side, without scroll arrows that would
    // hide the last ones.
    TabStrip::fitOnOneRow(SSTab1);
    buildDisplayTab(pages[0]);
    buildEditTab(pages[1]);
    buildBackupTab(pages[2]);
    buildHardwareTab(pages[3]);
    buildProjectorTabs(pages[4], pages[5]);
    buildBibleTab(pages[6]);
    buildMiscTab(pages[7]);
    cmdClose = Twips::placed(this, new QPushButton(QStringLiteral("O.K.")), 7140, 4320, 975, 315);
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &FrmDefaults::cmdClose_Click);

    // Frame captions are blue. The style sheet goes on once every control
    // has its place and font: a control that is given its frame after the
    // frame has a style sheet keeps the application's font instead of the
    // window's.
    for (QGroupBox *f : findChildren<QGroupBox *>())
        f->setStyleSheet(QStringLiteral("QGroupBox { color: #0000FF; }"));
}

FrmDefaults::~FrmDefaults() = default;

void FrmDefaults::buildDisplayTab(QWidget *page)
{
    Frame1 = frame(page, QStringLiteral("Key Options for Next/Previous Verse"), 240, 540, 3975, 855);
    optKeyNext = Twips::placed(Frame1, new QRadioButton(QStringLiteral("Down/Up Arrow Keys")), 60, 240, 1900, 255);
    OptKeyPrev = Twips::placed(Frame1, new QRadioButton(QStringLiteral("Right/Left ArrowKeys")), 1980, 240, 1980, 255);
    optKeyNext->setChecked(true);
    chkMouseClick = Twips::placed(Frame1, new QCheckBox(QStringLiteral("Left/Right Mouse Click")), 120, 540, 3000, 255);
    chkMouseClick->setToolTip(QStringLiteral("Additional control using Mouse"));

    Frame4 = frame(page, QStringLiteral("Display Time"), 240, 1500, 3975, 1095);
    caption(Frame4, QStringLiteral("Time Interval (Timed Display)"), 120, 300, 2640);
    txtInterval = Twips::placed(Frame4, new QLineEdit, 2790, 260, 420, 300);
    txtInterval->setMaxLength(2);
    caption(Frame4, QStringLiteral("Secs."), 3270, 300, 600);
    auto *note = caption(Frame4, QStringLiteral("Only affects entries which have a category of \"Notice\""), 120, 660,
                         3800, 380);
    note->setWordWrap(true);

    Frame6 = frame(page, QStringLiteral("Screen Display"), 4380, 2340, 3495, 1515);
    chkCopyright = Twips::placed(Frame6, new QCheckBox(QStringLiteral("Copyright Visible")), 240, 300, 3000, 255);
    chkMusic = Twips::placed(Frame6, new QCheckBox(QStringLiteral("Music Ref. Visible")), 240, 660, 3000, 255);
    chkSequence = Twips::placed(Frame6, new QCheckBox(QStringLiteral("Sequence Visible")), 240, 1020, 3000, 255);

    Frame11 = frame(page, QStringLiteral("Text Colours Assigned to Function Keys"), 240, 2700, 3960, 1155);
    for (int n = 5; n <= 11; ++n) {
        const double left = 180 + (n - 5) * 360;
        caption(Frame11, QStringLiteral("F%1").arg(n), left, 220, 360, 220);
        lblKey[std::size_t(n)] =
            square(Frame11, left, 450, 255, 255, OptionsStore::kFunctionKeyColours[std::size_t(n - 5)]);
        lblKey[std::size_t(n)]->installEventFilter(this);
    }
    caption(Frame11, QStringLiteral("-------------   Click to change  ----------"), 120, 780, 2640);
    // Two lines over its square, below the frame's caption.
    auto *blanking = caption(Frame11, QStringLiteral("Video Blanking Colour (V)"), 2760, 230, 1140, 420);
    blanking->setWordWrap(true);
    lblBlanking = square(Frame11, 3060, 700, 375, 315, 0xFF0000);
    lblBlanking->installEventFilter(this);

    Frame12 = frame(page, QStringLiteral("Text Shadow/Outline (F12)"), 4380, 540, 3495, 1515);
    optShadow = Twips::placed(Frame12, new QRadioButton(QStringLiteral("Shadow")), 60, 300, 960, 255);
    optOutline = Twips::placed(Frame12, new QRadioButton(QStringLiteral("Outline")), 60, 620, 960, 255);
    optShadow->setChecked(true);
    caption(Frame12, QStringLiteral("Depth:"), 60, 960, 800);
    cboDepth = Twips::placed(Frame12, new QComboBox, 60, 1200, 780, 300);
    cboDepth->addItems(OptionLists::kDepths);
    // Each preview lies under its caption of two lines, right of the
    // options, and within the frame: the "H" has no descender, so the
    // preview's foot is not needed.
    caption(Frame12, QStringLiteral("Back Colour for Light Text:"), 1060, 210, 1180, 400)->setWordWrap(true);
    caption(Frame12, QStringLiteral("Back Colour for Dark Text:"), 2280, 210, 1180, 400)->setWordWrap(true);
    OutLine1 = OutlineControl::load(OutlineDesigns::optionsPreview1(), Frame12);
    OutLine2 = OutlineControl::load(OutlineDesigns::optionsPreview2(), Frame12);
    for (auto [preview, left] : {std::pair{OutLine1, 1210.0}, std::pair{OutLine2, 2430.0}})
        if (preview)
            preview->setGeometry(left, kPreviewTop, 880, 1500 - kPreviewTop);
    lblClickLight = caption(Frame12, QString(), 1210, kPreviewTop, 880, 1500 - kPreviewTop);
    lblClickLight->setToolTip(QStringLiteral("Click to change Shadow/Outline colour for light coloured text"));
    lblClickDark = caption(Frame12, QString(), 2430, kPreviewTop, 880, 1500 - kPreviewTop);
    lblClickDark->setToolTip(QStringLiteral("Click to change Shadow/Outline colour for dark coloured text"));
    for (QLabel *l : {lblClickLight, lblClickDark}) {
        l->raise();
        l->installEventFilter(this);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{optShadow, optOutline, cboDepth})
        w->raise();

    connect(cboDepth, &QComboBox::activated, this, &FrmDefaults::cboDepth_Click);
    connect(optOutline, &QRadioButton::toggled, this, &FrmDefaults::optOutline_Click);
}

void FrmDefaults::buildEditTab(QWidget *page)
{
    Frame2 = frame(page, QStringLiteral("Edit Options"), 4200, 480, 3495, 1275);
    optDefault[0] = Twips::placed(Frame2, new QRadioButton(QStringLiteral("Ask \"Apply to all items in list?\"")), 120, 300, 3300, 255);
    optDefault[1] = Twips::placed(Frame2, new QRadioButton(QStringLiteral("Apply to current item only")), 120, 720, 3300, 255);
    optDefault[1]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(optDefault[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { optDefault_Click(i); });

    Frame3 = frame(page, QStringLiteral("Fonts and Background Defaults"), 180, 480, 3855, 1695);
    caption(Frame3, QStringLiteral("Font Size:"), 120, 300, 1200);
    txtFontSize = Twips::placed(Frame3, new QLineEdit, 1680, 260, 600, 300);
    txtFontSize->setMaxLength(3);
    txtFontSize->installEventFilter(this);
    caption(Frame3, QStringLiteral("Font Colour:"), 120, 660, 1200);
    lblForeColor = square(Frame3, 1680, 640, 375, 255, 0);
    lblForeColor->setToolTip(QStringLiteral("Click to change"));
    caption(Frame3, QStringLiteral("Background Colour:"), 120, 1000, 1540);
    lblBackColor = square(Frame3, 1680, 980, 375, 255, 0xFFFFFF);
    caption(Frame3, QStringLiteral("Default Font:"), 120, 1340, 1200);
    cboFonts = Twips::placed(Frame3, new QComboBox, 1680, 1300, 2070, 300);
    cboFonts->setEditable(true);
    cboFonts->setInsertPolicy(QComboBox::NoInsert);
    for (QLabel *l : {lblForeColor, lblBackColor})
        l->installEventFilter(this);

    Frame10 = frame(page, QStringLiteral("Include in Service Plan (Titles starting with #)"), 4200, 1920, 3495, 1875);
    lstPlan = Twips::placed(Frame10, new QListWidget, 120, 240, 3255, 1515);

    Frame9 = frame(page, QStringLiteral("PowerPoint"), 180, 2400, 3795, 1395);
    txtMaxSlides = Twips::placed(Frame9, new QLineEdit(QStringLiteral("90")), 120, 260, 480, 300);
    txtMaxSlides->installEventFilter(this);
    caption(Frame9, QStringLiteral("Maximum Slides for Preview only"), 660, 300, 3000);
    optMove = Twips::placed(Frame9, new QRadioButton(QStringLiteral("When Adding, Move PowerPoint File.")), 120, 660, 3600, 255);
    optCopy = Twips::placed(Frame9, new QRadioButton(QStringLiteral("When Adding, Copy PowerPoint File.")), 120, 1000, 3600, 255);
    optMove->setChecked(true);
}

void FrmDefaults::buildBackupTab(QWidget *page)
{
    Frame5 = frame(page, QStringLiteral("Backup Destination Folder"), 480, 480, 6975, 3255);
    cboDrive = Twips::placed(Frame5, new QComboBox, 240, 300, 1200, 300);
    lblBackUpPath = Twips::placed(Frame5, new QLabel, 1560, 300, 5200, 300);
    lblBackUpPath->setFrameStyle(QFrame::Box | QFrame::Plain);
    Dir1 = Twips::placed(Frame5, new QTreeView, 240, 720, 4335, 2115);
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    Dir1->setModel(m_folders);
    for (int c = 1; c < m_folders->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    connect(cboDrive, &QComboBox::activated, this, &FrmDefaults::cboDrive_Click);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, &FrmDefaults::Dir1_Change);
}

void FrmDefaults::buildHardwareTab(QWidget *page)
{
    optSingle = Twips::placed(page, new QRadioButton(QStringLiteral("Single Monitor")), 660, 960 - kStrip, 2200, 255);
    optDual = Twips::placed(page, new QRadioButton(QStringLiteral("Dual Monitor")), 660, 1320 - kStrip, 2200, 255);
    optSingle->setChecked(true);
    frameDual = frame(page, QStringLiteral("Projection Screen Settings"), 3000, 840, 3315, 1215);
    opt800 = Twips::placed(frameDual, new QRadioButton(QStringLiteral("800 x 600")), 240, 300, 2000, 255);
    opt1024 = Twips::placed(frameDual, new QRadioButton(QStringLiteral("1024 x 768")), 240, 720, 2000, 255);
    opt1024->setChecked(true);
    frameDual->hide();
    chkMonitor = Twips::placed(page, new QCheckBox(QStringLiteral("Show Monitor Screen")), 660, 1920 - kStrip, 2600, 255);
    cmdResetMonitor = Twips::placed(page, new QPushButton(QStringLiteral("Reset Monitor Position")), 660, 2340 - kStrip, 1800, 495);
    chkMonitor->hide();
    cmdResetMonitor->hide();
    connect(optSingle, &QRadioButton::clicked, this, &FrmDefaults::optSingle_Click);
    connect(optDual, &QRadioButton::clicked, this, &FrmDefaults::optDual_Click);
    connect(chkMonitor, &QCheckBox::clicked, this, &FrmDefaults::chkMonitor_Click);
    connect(cmdResetMonitor, &QPushButton::clicked, this, &FrmDefaults::cmdResetMonitor_Click);
}

void FrmDefaults::buildProjectorTabs(QWidget *control, QWidget *comms)
{
    chkProjControl[0] = Twips::placed(control, new QCheckBox(QStringLiteral("Use Projector Control")), 240, 540 - kStrip, 3000, 255);
    chkBeforeESC = Twips::placed(control, new QCheckBox(QStringLiteral("Force F2 Action (ON) on ESC")), 4200, 540 - kStrip, 3600, 255);
    FrameCommands = frame(control, QStringLiteral("Projector Commands"), 240, 900, 7600, 2350);
    caption(FrameCommands, QStringLiteral("Action"), 600, 240, 1800);
    {
        QLabel *on = caption(FrameCommands, QStringLiteral("ON"), 2600, 240, 2400);
        QPalette green = on->palette();
        green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
        on->setPalette(green);
    }
    caption(FrameCommands, QStringLiteral("OFF"), 5000, 240, 2400);
    std::array<QLineEdit **, 6> commandBoxes = {&txtF2on, &txtF2off, &txtF3on, &txtF3off, &txtF4on, &txtF4off};
    for (int key = 2; key <= 4; ++key) {
        const double top = 540 + (key - 2) * 420;
        QFont bold = font();
        bold.setBold(true);
        caption(FrameCommands, QStringLiteral("F%1").arg(key), 120, top + 40, 400)->setFont(bold);
        txtAction[std::size_t(key)] = Twips::placed(FrameCommands, new QLineEdit, 600, top, 1800, 300);
        txtAction[std::size_t(key)]->setMaxLength(10);
        QLineEdit *on = Twips::placed(FrameCommands, new QLineEdit, 2600, top, 2300, 300);
        QLineEdit *off = Twips::placed(FrameCommands, new QLineEdit, 5000, top, 2300, 300);
        QPalette green = on->palette();
        green.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
        on->setPalette(green);
        *commandBoxes[std::size_t((key - 2) * 2)] = on;
        *commandBoxes[std::size_t((key - 2) * 2 + 1)] = off;
        for (QLineEdit *box : {on, off}) {
            box->setMaxLength(47);
            box->installEventFilter(this);
        }
    }
    caption(FrameCommands, QStringLiteral("Enter Hex codes as 2 characters separated by commas"), 600, 1900, 6700);
    // On the Projector Control page, below the commands it helps to write.
    FrameAsc = frame(control, QStringLiteral("Ascii to Hex Converter"), 240, 3300, 7600, 600);
    caption(FrameAsc, QStringLiteral("Ascii"), 120, 270, 600);
    txtAsc = Twips::placed(FrameAsc, new QLineEdit, 720, 240, 600, 300);
    txtAsc->setMaxLength(1);
    caption(FrameAsc, QStringLiteral("Hex"), 1560, 270, 600);
    txtHex = Twips::placed(FrameAsc, new QLineEdit, 2160, 240, 900, 300);
    txtHex->setReadOnly(true);
    txtAsc->installEventFilter(this);
    connect(txtAsc, &QLineEdit::textChanged, this, &FrmDefaults::txtAsc_Change);
    FrameAsc->hide();

    chkProjControl[1] = Twips::placed(comms, new QCheckBox(QStringLiteral("Use Projector Control")), 240, 540 - kStrip, 3000, 255);
    frameProjector = frame(comms, QStringLiteral("Communication Port Settings"), 240, 900, 4200, 2800);
    caption(frameProjector, QStringLiteral("Port:"), 120, 300, 1400);
    cboPort = Twips::placed(frameProjector, new QComboBox, 1600, 260, 1200, 300);
    caption(frameProjector, QStringLiteral("Baud Rate:"), 120, 700, 1400);
    cboBaud = Twips::placed(frameProjector, new QComboBox, 1600, 660, 1200, 300);
    caption(frameProjector, QStringLiteral("Data bits:"), 120, 1100, 1400);
    cboDataBits = Twips::placed(frameProjector, new QComboBox, 1600, 1060, 1200, 300);
    caption(frameProjector, QStringLiteral("Parity:"), 120, 1500, 1400);
    cboParity = Twips::placed(frameProjector, new QComboBox, 1600, 1460, 1200, 300);
    caption(frameProjector, QStringLiteral("Stop Bit:"), 120, 1900, 1400);
    cboStopBit = Twips::placed(frameProjector, new QComboBox, 1600, 1860, 1200, 300);
    auto *flowFrame = Twips::placed(frameProjector, new QGroupBox(QStringLiteral("Flow Control")), 120, 2220, 3960, 520);
    chkFlow = Twips::placed(flowFrame, new QCheckBox(QStringLiteral("Enabled")), 120, 220, 1200, 255);
    optFlow[0] = Twips::placed(flowFrame, new QRadioButton(QStringLiteral("RTS/CTS")), 1400, 220, 1200, 255);
    optFlow[1] = Twips::placed(flowFrame, new QRadioButton(QStringLiteral("XON/XOFF")), 2600, 220, 1300, 255);
    optFlow[0]->setChecked(true);
    optFlow[0]->hide();
    optFlow[1]->hide();
    FrameDualProjectors = frame(comms, QStringLiteral("Dual Projectors"), 4600, 900, 3200, 1400);
    chkPort2 = Twips::placed(FrameDualProjectors, new QCheckBox(QStringLiteral("Enable 2nd Port")), 120, 300, 2800, 255);
    chkPort2->setToolTip(
        QStringLiteral("Enable a 2nd port for an additional projector using the same control codes."));
    lblProjector5 = caption(FrameDualProjectors, QStringLiteral("Port:"), 120, 760, 1200);
    cboPort2 = Twips::placed(FrameDualProjectors, new QComboBox, 1400, 720, 1200, 300);
    cboPort2->installEventFilter(this);
    cboPort->addItems(OptionLists::kPorts);
    cboPort2->addItems(OptionLists::kPorts);
    cboBaud->addItems(OptionLists::kBauds);
    cboDataBits->addItems(OptionLists::kDataBits);
    cboParity->addItems(OptionLists::kParities);
    cboStopBit->addItems(OptionLists::kStopBits);

    for (int i = 0; i < 2; ++i)
        connect(chkProjControl[std::size_t(i)], &QCheckBox::toggled, this, [this, i] { chkProjControl_Click(i); });
    connect(chkPort2, &QCheckBox::clicked, this, &FrmDefaults::chkPort2_Click);
    connect(chkFlow, &QCheckBox::toggled, this, &FrmDefaults::chkFlow_Click);
    connect(chkBeforeESC, &QCheckBox::toggled, this, &FrmDefaults::chkBeforeESC_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &FrmDefaults::SSTab1_Click);
    connect(cboPort, &QComboBox::currentIndexChanged, this, &FrmDefaults::cboPort_Click);
}

void FrmDefaults::buildBibleTab(QWidget *page)
{
    FrameBible = frame(page, QStringLiteral("At Start Up"), 660, 780, 3315, 2595);
    lstBible = Twips::placed(FrameBible, new QListWidget, 120, 300, 3075, 1600);
    optBibles = Twips::placed(FrameBible, new QRadioButton(QStringLiteral("Load Selection")), 120, 2000, 1600, 255);
    optNone = Twips::placed(FrameBible, new QRadioButton(QStringLiteral("Load None")), 1800, 2000, 1400, 255);
    optBibles->setChecked(true);
    connect(optBibles, &QRadioButton::toggled, this, &FrmDefaults::optBibles_Click);
    connect(lstBible, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (item->checkState() == Qt::Checked)
            lstBible_MouseDown(lstBible->row(item));
    });
}

void FrmDefaults::buildMiscTab(QWidget *page)
{
    FrameLanguage = frame(page, QStringLiteral("Font for General Use"), 240, 840, 4515, 2295);
    cboFontSpecial = Twips::placed(FrameLanguage, new QComboBox, 240, 360, 4000, 300);
    cboFontSpecial->setEditable(true);
    cboFontSpecial->setInsertPolicy(QComboBox::NoInsert);
    lblGeneralFont = Twips::placed(FrameLanguage, new QLabel(QStringLiteral("Font for General Use")), 240, 840, 4000, 600);
    lblGeneralFont->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblGeneralFont->setAutoFillBackground(true);
    lblGeneralFont->setBackgroundRole(QPalette::Base);
    cmdDefault = Twips::placed(FrameLanguage, new QPushButton(QStringLiteral("Set Default")), 240, 1620, 1300, 400);
    connect(cboFontSpecial, &QComboBox::activated, this, &FrmDefaults::cboFontSpecial_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &FrmDefaults::cmdDefault_Click);
}

// ---- The load -------------------------------------------------------------

void FrmDefaults::formLoad()
{
    SSTab1->setCurrentIndex(0);
    bLoading = true;
    const QStringList families = FontFaces::listedFamilies();
    for (QComboBox *c : {cboFonts, cboFontSpecial}) {
        c->clear();
        c->addItems(families);
    }
    showValues(LoadOptionValues());
    CentreForm(this);
    bLoading = false;
    BusyCursor::setNormal();
}

void FrmDefaults::showValues(const OptionValues &v)
{
    setColourOf(lblBackColor, v.backColour);
    setColourOf(lblForeColor, v.foreColour);
    setComboText(cboFonts, v.font);
    setComboText(cboFontSpecial, v.generalFont);
    {
        QFont f = lblGeneralFont->font();
        f.setFamily(v.generalFont);
        f.setBold(false);
        lblGeneralFont->setFont(f);
        QFont pf = lstPlan->font();
        pf.setFamily(v.generalFont);
        pf.setBold(false);
        lstPlan->setFont(pf);
    }
    txtInterval->setText(v.interval);
    optDefault[v.applyToAll ? 0 : 1]->setChecked(true);

    // Backup: the drives the system has ("/" here), then the folder.
    cboDrive->clear();
    for (const QFileInfo &d : QDir::drives())
        cboDrive->addItem(d.absoluteFilePath().left(2).toUpper());
    const int drive = cboDrive->findText(v.backupDrive.left(2), Qt::MatchExactly | Qt::MatchCaseSensitive);
    cboDrive->setCurrentIndex(drive >= 0 ? drive : 0);
    cboDrive_Click();
    if (v.folderShown) {
        setFolder(v.backupDrive);
        lblBackUpPath->setText(folderPath());
    }

    (v.dual ? optDual : optSingle)->setChecked(true);
    frameDual->setVisible(v.dual);
    chkMonitor->setVisible(v.dual);
    cmdResetMonitor->setVisible(v.dual);
    (v.res800 ? opt800 : opt1024)->setChecked(true);
    (v.keysDownUp ? optKeyNext : OptKeyPrev)->setChecked(true);
    chkCopyright->setChecked(v.copyright);
    chkSequence->setChecked(v.sequence);
    chkMusic->setChecked(v.music);

    for (int n = 5; n <= 11; ++n)
        setColourOf(lblKey[std::size_t(n)], v.keyColours[std::size_t(n - 5)]);

    (v.outline ? optOutline : optShadow)->setChecked(true);
    for (OutlineControl *o : {OutLine1, OutLine2}) {
        if (!o)
            continue;
        o->setOutLineShown(v.outline);
        o->setWidth(880);
    }
    if (OutLine1)
        OutLine1->setBackColor(outline::OleColor(v.outline1));
    if (OutLine2)
        OutLine2->setBackColor(outline::OleColor(v.outline2));
    cboDepth->setCurrentIndex(0);
    setComboText(cboDepth, v.depth);
    setPreviewDepth(v.outlineDepth);

    setColourOf(lblBlanking, v.blanking);
    // The box takes three characters as typed, but shows a longer stored
    // size ("41.5") whole: O.K. stores what it shows.
    txtFontSize->setMaxLength(std::max(3, int(v.fontSize.size())));
    txtFontSize->setText(v.fontSize);

    // Setting the boxes runs their handler, which shows or hides the frames.
    chkPort2->setChecked(v.port2Enabled);
    for (QCheckBox *c : chkProjControl)
        c->setChecked(v.projectorControl);
    showProjectorFrames(v.projectorControl);
    cboPort2->setVisible(v.port2Enabled);
    lblProjector5->setVisible(v.port2Enabled);
    setComboText(cboPort, v.port);
    setComboText(cboPort2, v.port2);
    setComboText(cboBaud, v.baud);
    setComboText(cboDataBits, v.dataBits);
    setComboText(cboParity, v.parity);
    setComboText(cboStopBit, v.stopBit);
    chkFlow->setChecked(v.flow);
    chkFlow_Click();
    optFlow[0]->setChecked(v.flowRtsCts);
    optFlow[1]->setChecked(v.flowXonXoff);
    for (int key = 2; key <= 4; ++key)
        txtAction[std::size_t(key)]->setText(v.actions[std::size_t(key - 2)]);
    const std::array<QLineEdit *, 6> commandBoxes = {txtF2on, txtF2off, txtF3on, txtF3off, txtF4on, txtF4off};
    for (int i = 0; i < 6; ++i)
        commandBoxes[std::size_t(i)]->setText(v.commands[std::size_t(i)]);
    chkBeforeESC->setChecked(v.forceF2);

    lstPlan->clear();
    for (const OptionValues::PlanItem &item : v.planItems) {
        auto *row = new QListWidgetItem(item.title, lstPlan);
        row->setData(Qt::UserRole, item.ref);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(item.ticked ? Qt::Checked : Qt::Unchecked);
    }

    chkMonitor->setChecked(v.showMonitor);
    chkMouseClick->setChecked(v.mouse);
    FrameAsc->hide();

    lstBible->clear();
    for (int i = 0; i < v.bibles.size(); ++i) {
        auto *row = new QListWidgetItem(v.bibles[i], lstBible);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(i == v.tickedBible ? Qt::Checked : Qt::Unchecked);
    }
    (v.loadNone ? optNone : optBibles)->setChecked(true);
    lstBible->setEnabled(!v.loadNone);

    txtMaxSlides->setText(v.maxSlides);
    (v.move ? optMove : optCopy)->setChecked(true);
}

OptionValues FrmDefaults::values() const
{
    OptionValues v;
    v.keysDownUp = optKeyNext->isChecked();
    v.mouse = chkMouseClick->isChecked();
    v.interval = txtInterval->text();
    v.copyright = chkCopyright->isChecked();
    v.sequence = chkSequence->isChecked();
    v.music = chkMusic->isChecked();
    for (int n = 5; n <= 11; ++n)
        v.keyColours[std::size_t(n - 5)] = colourOf(lblKey[std::size_t(n)]);
    v.blanking = colourOf(lblBlanking);
    v.outline = optOutline->isChecked();
    v.outline1 = OutLine1 ? int(OutLine1->backColor()) : settingsState().outlineColour1;
    v.outline2 = OutLine2 ? int(OutLine2->backColor()) : settingsState().outlineColour2;
    v.depth = cboDepth->currentText();
    v.outlineDepth = settingsState().outlineDepth;
    v.applyToAll = optDefault[0]->isChecked();
    v.fontSize = txtFontSize->text();
    v.foreColour = colourOf(lblForeColor);
    v.backColour = colourOf(lblBackColor);
    v.font = cboFonts->currentText();
    for (int i = 0; i < lstPlan->count(); ++i) {
        const QListWidgetItem *row = lstPlan->item(i);
        v.planItems.append({row->text(), row->data(Qt::UserRole).toInt(), row->checkState() == Qt::Checked});
    }
    v.maxSlides = txtMaxSlides->text();
    v.move = optMove->isChecked();
    v.folderShown = !Dir1->isHidden();
    v.backupDrive = v.folderShown ? folderPath() : cboDrive->currentText();
    v.dual = optDual->isChecked();
    v.res800 = opt800->isChecked();
    v.showMonitor = chkMonitor->isChecked();
    v.projectorControl = chkProjControl[0]->isChecked();
    v.forceF2 = chkBeforeESC->isChecked();
    for (int key = 2; key <= 4; ++key)
        v.actions[std::size_t(key - 2)] = txtAction[std::size_t(key)]->text();
    const std::array<QLineEdit *, 6> commandBoxes = {txtF2on, txtF2off, txtF3on, txtF3off, txtF4on, txtF4off};
    for (int i = 0; i < 6; ++i)
        v.commands[std::size_t(i)] = commandBoxes[std::size_t(i)]->text();
    v.port2Enabled = chkPort2->isChecked();
    v.port = cboPort->currentText();
    v.port2 = cboPort2->currentText();
    v.baud = cboBaud->currentText();
    v.dataBits = cboDataBits->currentText();
    v.parity = cboParity->currentText();
    v.stopBit = cboStopBit->currentText();
    v.flow = chkFlow->isChecked();
    v.flowRtsCts = optFlow[0]->isChecked();
    v.flowXonXoff = optFlow[1]->isChecked();
    for (int i = 0; i < lstBible->count(); ++i) {
        v.bibles.append(lstBible->item(i)->text());
        if (v.tickedBible < 0 && lstBible->item(i)->checkState() == Qt::Checked)
            v.tickedBible = i;
    }
    v.loadNone = optNone->isChecked();
    v.generalFont = cboFontSpecial->currentText();
    return v;
}

// ---- Handlers -------------------------------------------------------------

void FrmDefaults::cmdClose_Click()
{
    const OptionValues v = values();
    if (SamePorts(v)) {
        // Nothing is stored: the operator mends the ports first.
        SSTab1->setCurrentIndex(5);
        cboPort2->setFocus();
        return;
    }
    ApplyOptionValues(v);
    accept();
    unloadFrmDefaults();
}

void FrmDefaults::setPreviewDepth(int depth)
{
    for (OutlineControl *o : {OutLine1, OutLine2}) {
        if (!o)
            continue;
        o->setOffset(short(std::clamp(depth, -32768, 32767)));
        o->setCaption(QStringLiteral("H"));
    }
}

void FrmDefaults::cboDepth_Click()
{
    if (bLoading)
        return;
    settingsState().outlineDepth = short(OptionsStore::depthFromListText(cboDepth->currentText()));
    setPreviewDepth(settingsState().outlineDepth);
}

void FrmDefaults::optOutline_Click()
{
    for (OutlineControl *o : {OutLine1, OutLine2})
        if (o)
            o->setOutLineShown(optOutline->isChecked());
}

void FrmDefaults::lblClickLight_Click()
{
    if (!OutLine1)
        return;
    if (const auto c = chooseColour(int(OutLine1->backColor())))
        OutLine1->setBackColor(outline::OleColor(*c));
}

void FrmDefaults::lblClickDark_Click()
{
    if (!OutLine2)
        return;
    if (const auto c = chooseColour(int(OutLine2->backColor())))
        OutLine2->setBackColor(outline::OleColor(*c));
}

void FrmDefaults::pickColour(QLabel *l)
{
    if (const auto c = chooseColour(colourOf(l)))
        setColourOf(l, *c);
}

void FrmDefaults::lblKey_Click(int n)
{
    if (n >= 5 && n <= 11)
        pickColour(lblKey[std::size_t(n)]);
}

void FrmDefaults::lblBlanking_Click()
{
    pickColour(lblBlanking);
}

void FrmDefaults::lblForeColor_Click()
{
    const auto c = chooseColour(colourOf(lblForeColor));
    if (!c)
        return;
    setColourOf(lblForeColor, *c);
    displaySettings().defForeColour = *c;
    SaveSetting(OptionsStore::kDefaults, QStringLiteral("ForeColour"), OptionsStore::colourText(*c));
}

void FrmDefaults::lblBackColor_Click()
{
    const auto c = chooseColour(colourOf(lblBackColor));
    if (!c)
        return;
    setColourOf(lblBackColor, *c);
    displaySettings().defBackColour = *c;
    SaveSetting(OptionsStore::kDefaults, QStringLiteral("BackColour"), OptionsStore::colourText(*c));
}

void FrmDefaults::optDefault_Click(int index)
{
    SaveSetting(OptionsStore::kDefaults, QStringLiteral("ApplyToAll"),
                index == 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    displaySettings().applyToAll = index == 0;
}

bool FrmDefaults::txtFontSize_Validate()
{
    const double size = NumberText::leadingNumber(txtFontSize->text());
    if (size >= 14 && size <= 199)
        return true;
    MsgBox(QStringLiteral("Font Size invalid"), MsgButtons::OK, MsgIcon::Exclamation);
    SSTab1->setCurrentIndex(1);
    txtFontSize->setFocus();
    txtFontSize->setSelection(0, 4);
    return false;
}

void FrmDefaults::txtMaxSlides_Validate()
{
    const double slides = NumberText::leadingNumber(txtMaxSlides->text());
    if (slides > 90) {
        MsgBox(QStringLiteral("Maximum is 90"), MsgButtons::OK, MsgIcon::Information);
        txtMaxSlides->setText(QStringLiteral("90"));
    } else if (slides < 2) {
        MsgBox(QStringLiteral("Minimum is 2"), MsgButtons::OK, MsgIcon::Information);
        txtMaxSlides->setText(QStringLiteral("2"));
    }
}

QString FrmDefaults::folderPath() const
{
    const QModelIndex i = Dir1->currentIndex();
    return i.isValid() ? QDir::toNativeSeparators(m_folders->filePath(i)) : QString();
}

void FrmDefaults::setFolder(const QString &path)
{
    const QModelIndex i = m_folders->index(QDir::fromNativeSeparators(path));
    if (i.isValid()) {
        Dir1->setCurrentIndex(i);
        Dir1->scrollTo(i);
    }
}

void FrmDefaults::cboDrive_Click()
{
    const QString drive = cboDrive->currentText();
    if (drive == QLatin1String("A:") || drive == QLatin1String("B:")) {
        Dir1->hide();
        lblBackUpPath->setText(drive);
        return;
    }
    const QFileInfoList drives = QDir::drives();
    const int i = cboDrive->currentIndex();
    if (i >= 0 && i < drives.size())
        setFolder(drives[i].absoluteFilePath());
    Dir1->show();
    lblBackUpPath->setText(folderPath());
}

void FrmDefaults::Dir1_Change()
{
    lblBackUpPath->setText(folderPath());
}

void FrmDefaults::optSingle_Click()
{
    frameDual->hide();
    chkMonitor->hide();
    cmdResetMonitor->hide();
}

void FrmDefaults::optDual_Click()
{
    frameDual->show();
    chkMonitor->show();
    cmdResetMonitor->show();
    chkMonitor->setChecked(true);
}

void FrmDefaults::chkMonitor_Click()
{
    if (chkMonitor->isChecked())
        return;
    SaveSetting(OptionsStore::kSmallScreen, QStringLiteral("Top"), QStringLiteral("0"));
    SaveSetting(OptionsStore::kSmallScreen, QStringLiteral("Left"), QStringLiteral("0"));
}

void FrmDefaults::cmdResetMonitor_Click()
{
    frmSmallScreen()->move(OperatorMonitor::toDesktop(QPoint()));
}

void FrmDefaults::optBibles_Click()
{
    lstBible->setEnabled(!optNone->isChecked());
}

void FrmDefaults::lstBible_MouseDown(int row)
{
    const QSignalBlocker block(lstBible);
    for (int i = 0; i < lstBible->count(); ++i)
        if (i != row)
            lstBible->item(i)->setCheckState(Qt::Unchecked);
}

void FrmDefaults::cboFontSpecial_Click()
{
    QFont f = lblGeneralFont->font();
    f.setFamily(cboFontSpecial->currentText());
    f.setBold(false);
    lblGeneralFont->setFont(f);
}

void FrmDefaults::cmdDefault_Click()
{
    settingsState().generalFont = QStringLiteral("MS Sans Serif");
    setComboText(cboFontSpecial, settingsState().generalFont);
    cboFontSpecial_Click();
}

// ---- Projector tabs ------------------------------------------------------

void FrmDefaults::showProjectorFrames(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{frameProjector, FrameCommands, chkBeforeESC, FrameDualProjectors})
        w->setVisible(shown);
    FrameAsc->setVisible(shown);
    cboPort2->setVisible(shown && chkPort2->isChecked());
    lblProjector5->setVisible(shown && chkPort2->isChecked());
}

void FrmDefaults::chkProjControl_Click(int index)
{
    // The two boxes always show the same value; O.K. switches the control.
    const bool on = chkProjControl[std::size_t(index)]->isChecked();
    for (QCheckBox *c : chkProjControl) {
        const QSignalBlocker block(c);
        c->setChecked(on);
    }
    showProjectorFrames(on);
}

void FrmDefaults::chkPort2_Click()
{
    const bool on = chkPort2->isChecked();
    cboPort2->setVisible(on);
    lblProjector5->setVisible(on);
    if (on)
        cboPort2->setFocus();
}

void FrmDefaults::chkFlow_Click()
{
    optFlow[0]->setVisible(chkFlow->isChecked());
    optFlow[1]->setVisible(chkFlow->isChecked());
}

void FrmDefaults::chkBeforeESC_Click()
{
    liveState().forceF2 = chkBeforeESC->isChecked();
}

void FrmDefaults::SSTab1_Click()
{
    const bool shown = SSTab1->currentIndex() == 4 && chkProjControl[0]->isChecked();
    FrameAsc->setVisible(shown);
    chkBeforeESC->setVisible(shown);
}

void FrmDefaults::cboPort_Click()
{
    if (bLoading)
        return;
    if (NumberText::leadingNumber(SettingsStore::getSetting(OptionsStore::kDefaults, QStringLiteral("Projector Control"),
                                                            QStringLiteral("0")))
        != 1)
        return;
    if (optionHooks().choosePort)
        optionHooks().choosePort(cboPort->currentText().toInt());
}

bool FrmDefaults::cboPort2_Validate()
{
    if (cboPort2->currentText() != cboPort->currentText())
        return true;
    MsgBox(QStringLiteral("Cannot set to the same port!"), MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

void FrmDefaults::txtAsc_Change()
{
    txtHex->setText(ProjectorCommands::asciiToHex(txtAsc->text()));
    // The next key replaces the character.
    txtAsc->setSelection(0, 1);
}

bool FrmDefaults::eventFilter(QObject *watched, QEvent *event)
{
    const std::array<QLineEdit *, 6> commandBoxes = {txtF2on, txtF2off, txtF3on, txtF3off, txtF4on, txtF4off};
    if (event->type() == QEvent::KeyPress
        && std::find(commandBoxes.begin(), commandBoxes.end(), watched) != commandBoxes.end()) {
        // The typing filter: pairs of hexadecimal digits between commas.
        auto *e = static_cast<QKeyEvent *>(event);
        auto *box = static_cast<QLineEdit *>(watched);
        int code = 0;
        if (e->key() == Qt::Key_Backspace)
            code = 8;
        else if (e->text().size() == 1)
            code = e->text().at(0).unicode();
        else
            return QDialog::eventFilter(watched, event); // no character: caret keys, Delete
        const int typed = code;
        if (ProjectorCommands::checkCode(code, box->cursorPosition()) == 0)
            return true;
        if (code != typed) {
            box->insert(QString(QChar(code)));
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == txtAsc && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtAsc, [box = txtAsc] { box->setSelection(0, 1); });
    if (watched == cboPort2 && event->type() == QEvent::FocusOut && !bLoading && isVisible()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Leaving is refused while both lists name the same port.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !cboPort2_Validate())
            QTimer::singleShot(0, cboPort2, [box = cboPort2] { box->setFocus(); });
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int n = 5; n <= 11; ++n)
            if (watched == lblKey[std::size_t(n)]) {
                lblKey_Click(n);
                return true;
            }
        if (watched == lblBlanking)
            lblBlanking_Click();
        else if (watched == lblForeColor)
            lblForeColor_Click();
        else if (watched == lblBackColor)
            lblBackColor_Click();
        else if (watched == lblClickLight)
            lblClickLight_Click();
        else if (watched == lblClickDark)
            lblClickDark_Click();
        else
            return QDialog::eventFilter(watched, event);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtFontSize && !bLoading && isVisible()) {
            // Leaving is refused until the size is mended.
            if (!txtFontSize_Validate())
                QTimer::singleShot(0, txtFontSize, [box = txtFontSize] { box->setFocus(); });
        } else if (watched == txtMaxSlides && !bLoading && isVisible()) {
            txtMaxSlides_Validate();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmDefaults::keyPressEvent(QKeyEvent *e)
{
    // Esc closes the dialog without storing (Cancel).
    if (e->key() == Qt::Key_Escape) {
        reject();
        unloadFrmDefaults();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

FrmDefaults *frmDefaults()
{
    return FormInstance<FrmDefaults>::get();
}

bool frmDefaultsLoaded()
{
    return FormInstance<FrmDefaults>::loaded();
}

void unloadFrmDefaults()
{
    FormInstance<FrmDefaults>::unload();
}

void ShowOptionsDialog(QWidget *owner)
{
    BusyCursor::setBusy();
    FrmDefaults *d = frmDefaults();
    if (owner && d->parentWidget() != owner)
        d->setParent(owner, d->windowFlags());
    CentreForm(d);
    d->exec();
    if (frmDefaultsLoaded() && frmDefaults() == d)
        unloadFrmDefaults();
}
