#pragma once
// "Print Service Plan": the title, date, font, size, copies, lists per
// sheet and paper orientation of the printed service plan; Print prints
// it, Preview / Edit / Email opens the plan preview with these choices.
// The choices are kept in the settings between uses.
#include "reports/planprintout.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmPrintOptions : public QDialog
{
    Q_OBJECT
public:
    FrmPrintOptions();
    void formLoad();
    // Stores the boxes' texts in the settings, whatever closes the dialog.
    void formUnload();

    // The controls, one line a kind; Command1 is Close.
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtTitle = nullptr, *txtFontSize = nullptr, *txtCopiesperSheet = nullptr, *txtCopies = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QComboBox *cboFonts = nullptr;
    QRadioButton *optPortrait = nullptr, *optLand = nullptr;
    QPushButton *cmdPreview = nullptr, *cmdOK = nullptr, *Command1 = nullptr;

    // The choices as the boxes show them.
    PlanPrintout::Options options() const;

    void cmdOK_Click();
    void cmdPreview_Click();
    void Command1_Click();
    void optPortrait_Click();
    void optLand_Click();

    // Today, for the service date (tests replace it).
    static inline std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Shows the plan preview with the choices (tests replace it).
    static std::function<void(const PlanPrintout::Options &)> showPreview;

protected:
    void reject() override { Command1_Click(); }
};

FrmPrintOptions *frmPrintOptions();
bool frmPrintOptionsLoaded();
void unloadFrmPrintOptions();
