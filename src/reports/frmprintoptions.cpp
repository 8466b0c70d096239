#include "reports/frmprintoptions.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "plan/frmpreview.h"
#include "plan/plandocument.h"
#include "platform/fontfaces.h"
#include "platform/busycursor.h"
#include "platform/forminstance.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "reports/planprintoptions.h"
#include "reports/reporterror.h"
#include "settings/settingsstate.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

std::function<void(const PlanPrintout::Options &)> FrmPrintOptions::showPreview = [](const PlanPrintout::Options &o) {
    FrmPreview preview;
    preview.presetOptions = PlanPrintOptions{o.title, o.date, o.fontName, o.fontSize, o.copies, o.listsPerSheet};
    if (preview.Form_Load())
        preview.exec();
};

FrmPrintOptions::FrmPrintOptions()
{
    setWindowTitle(QStringLiteral("Print Service Plan"));
    // The places and sizes are made for the design font.
    setFont(FontFaces::designFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFixedSize(Twips::toPixelsXRounded(4800), Twips::toPixelsYRounded(4320));
    Frame1 = new QGroupBox(QStringLiteral("Options"), this);
    Twips::place(Frame1, 120, 60, 4560, 3480);
    auto row = [this](const QString &caption, QWidget *box, int index, double width) {
        auto *l = new QLabel(caption, Frame1);
        Twips::place(l, 120, 330 + index * 420, 1320, 285);
        box->setParent(Frame1);
        Twips::place(box, 1500, 300 + index * 420, width, 315);
    };
    txtTitle = new QLineEdit;
    txtTitle->setAlignment(Qt::AlignRight);
    row(QStringLiteral("Title"), txtTitle, 0, 2880);
    DTPicker1 = new QDateEdit;
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
    row(QStringLiteral("Date"), DTPicker1, 1, 2880);
    cboFonts = new QComboBox;
    cboFonts->setEditable(true);
    cboFonts->setInsertPolicy(QComboBox::InsertAlphabetically);
    row(QStringLiteral("Font"), cboFonts, 2, 2880);
    txtFontSize = new QLineEdit;
    txtFontSize->setAlignment(Qt::AlignCenter);
    row(QStringLiteral("Size"), txtFontSize, 3, 720);
    txtCopiesperSheet = new QLineEdit;
    txtCopiesperSheet->setAlignment(Qt::AlignCenter);
    row(QStringLiteral("Lists per sheet"), txtCopiesperSheet, 4, 720);
    txtCopies = new QLineEdit;
    txtCopies->setAlignment(Qt::AlignCenter);
    row(QStringLiteral("Copies"), txtCopies, 5, 720);
    optPortrait = new QRadioButton(QStringLiteral("Portait"), Frame1);
    Twips::place(optPortrait, 2400, 1560, 1500, 285);
    optLand = new QRadioButton(QStringLiteral("Landscape"), Frame1);
    Twips::place(optLand, 2400, 1920, 1500, 285);
    optPortrait->setChecked(true);
    auto *orientation = new QButtonGroup(this);
    orientation->addButton(optPortrait);
    orientation->addButton(optLand);

    cmdPreview = new QPushButton(QStringLiteral("Preview / Edit / Email"), this);
    Twips::place(cmdPreview, 120, 3720, 2040, 375);
    cmdOK = new QPushButton(QStringLiteral("Print"), this);
    Twips::place(cmdOK, 2280, 3720, 1140, 375);
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Twips::place(Command1, 3540, 3720, 1140, 375);
    for (QPushButton *b : {cmdPreview, cmdOK, Command1})
        b->setAutoDefault(false);
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(optPortrait, &QRadioButton::clicked, this, [this] { optPortrait_Click(); });
    connect(optLand, &QRadioButton::clicked, this, [this] { optLand_Click(); });
}

void FrmPrintOptions::formLoad()
{
    BusyCursor::setBusy();
    const PlanPrintOptions stored = PlanPrintOptions::read(today());
    cboFonts->clear();
    QStringList families = FontFaces::listedFamilies();
    families.sort(Qt::CaseInsensitive);
    cboFonts->addItems(families);
    QFont general = txtTitle->font();
    if (!settingsState().generalFont.isEmpty())
        general.setFamily(settingsState().generalFont);
    general.setBold(false);
    DTPicker1->setFont(general);
    txtTitle->setFont(general);
    txtTitle->setText(stored.title);
    cboFonts->setEditText(stored.fontName);
    txtFontSize->setText(stored.fontSize);
    txtCopies->setText(stored.copies);
    txtCopiesperSheet->setText(stored.copiesPerSheet);
    DTPicker1->setDate(stored.date);
    try {
        Printer::instance().trackDefault();
        if (Printer::instance().orientation() == 1)
            optPortrait->setChecked(true);
        else
            optLand->setChecked(true);
    } catch (const std::exception &) {
        logSkipped();
    }
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
    BusyCursor::setNormal();
}

void FrmPrintOptions::formUnload()
{
    PlanPrintOptions o;
    o.title = txtTitle->text();
    o.fontName = cboFonts->currentText();
    o.fontSize = txtFontSize->text();
    o.copies = txtCopies->text();
    o.copiesPerSheet = txtCopiesperSheet->text();
    try {
        o.save();
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

PlanPrintout::Options FrmPrintOptions::options() const
{
    return {txtTitle->text(),  DTPicker1->date(), cboFonts->currentText(), txtFontSize->text(),
            txtCopies->text(), txtCopiesperSheet->text()};
}

void FrmPrintOptions::cmdOK_Click()
{
    QList<PlanDocument::Row> rows;
    try {
        if (gDb)
            rows = PlanDocument::rows(*gDb);
    } catch (const std::exception &e) {
        MsgBox(reportErrorText(e), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (rows.isEmpty()) {
        MsgBox(QStringLiteral("Nothing to print."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    PlanPrintout::print(Printer::instance(), rows, options(), [](const QString &description) {
        MsgBox(description, MsgButtons::OK, MsgIcon::Exclamation);
    });
    unloadFrmPrintOptions();
}

void FrmPrintOptions::cmdPreview_Click()
{
    bool ok = false;
    const double size = txtFontSize->text().trimmed().toDouble(&ok);
    if (!ok || size > 16) {
        MsgBox(QStringLiteral("Default font size maximum is 16"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    BusyCursor::setBusy();
    const PlanPrintout::Options o = options();
    // The preview takes the choices over and replaces the dialog.
    unloadFrmPrintOptions();
    try {
        showPreview(o);
    } catch (...) {
        logSkipped(std::source_location::current());
    }
    BusyCursor::setNormal();
}

void FrmPrintOptions::Command1_Click()
{
    unloadFrmPrintOptions();
}

namespace {

// The paper orientation the buttons choose: 1 portrait, 2 landscape.
void orientPrinter(int orientation)
{
    try {
        Printer::instance().trackDefault();
        if (Printer::instance().orientation() != orientation)
            Printer::instance().setOrientation(orientation);
    } catch (...) {
        logSkipped(std::source_location::current());
    }
}

} // namespace

void FrmPrintOptions::optPortrait_Click()
{
    orientPrinter(1);
}

void FrmPrintOptions::optLand_Click()
{
    orientPrinter(2);
}

FrmPrintOptions *frmPrintOptions()
{
    return FormInstance<FrmPrintOptions>::get();
}

bool frmPrintOptionsLoaded()
{
    return FormInstance<FrmPrintOptions>::loaded();
}

void unloadFrmPrintOptions()
{
    if (FrmPrintOptions *w = FormInstance<FrmPrintOptions>::peek())
        w->done(QDialog::Accepted);
    FormInstance<FrmPrintOptions>::unload();
}
