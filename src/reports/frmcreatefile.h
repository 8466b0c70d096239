#pragma once
// "Create File": writes the entries of the main list to a rich-text file
// with the kinds, fields and order the operator ticks.
#include "reports/listexport.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

class FrmCreateFile : public QDialog
{
    Q_OBJECT
public:
    FrmCreateFile();
    void formLoad();

    std::array<QCheckBox *, ListExport::KindCount> chkExclude{};
    std::array<QCheckBox *, ListExport::kFieldCount> chkFile{};
    std::array<QRadioButton *, ListExport::kFieldCount + 1> OptOrder{};
    QRadioButton *optAsc = nullptr;
    QRadioButton *optDesc = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The ticks and choices as they stand.
    ListExport::Choice choice() const;
    // Make File: checks, query, document, file. The dialog stays open.
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    // Esc closes as the window's own button does.
    void reject() override { cmdCancel_Click(); }
};

FrmCreateFile *frmCreateFile();
bool frmCreateFileLoaded();
void unloadFrmCreateFile();
