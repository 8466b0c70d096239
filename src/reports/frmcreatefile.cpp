#include "reports/frmcreatefile.h"

#include "core/dbglobals.h"
#include "platform/fontfaces.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/forminstance.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "reports/reporterror.h"
#include "reports/reportwindows.h"
#include "reports/rtflistfile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

FrmCreateFile::FrmCreateFile()
{
    setWindowTitle(QStringLiteral("Create File"));
    // The places and sizes are made for the design font.
    setFont(FontFaces::designFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    WindowManager::setButtons(this, WindowManager::NoButtons);
    // Wide enough for the longest captions ("PowerPoint References",
    // "Descending") in the fonts that stand in for the design font.
    setFixedSize(Twips::toPixelsXRounded(8160), Twips::toPixelsYRounded(4440));
    auto frame = [this](const QString &caption, double l, double t, double w, double h) {
        auto *g = new QGroupBox(caption, this);
        g->setStyleSheet(QStringLiteral("QGroupBox { color: #0000FF; }"));
        Twips::place(g, l, t, w, h);
        return g;
    };
    QGroupBox *include = frame(QStringLiteral("Include"), 120, 120, 2640, 2040);
    for (int i = 0; i < ListExport::KindCount; ++i) {
        chkExclude[i] = new QCheckBox(ListExport::kindCaptions().at(i), include);
        Twips::place(chkExclude[i], 120, 300 + i * 330, 2400, 285);
        chkExclude[i]->setChecked(i == ListExport::Songs);
    }
    QGroupBox *fieldsBox = frame(QStringLiteral("Fields"), 2880, 120, 1800, 3000);
    for (int i = 0; i < ListExport::kFieldCount; ++i) {
        chkFile[i] = new QCheckBox(ListExport::fields()[i].name, fieldsBox);
        Twips::place(chkFile[i], 120, 300 + i * 330, 1560, 285);
        chkFile[i]->setChecked(ListExport::Choice().fields[i]);
    }
    QGroupBox *order = frame(QStringLiteral("Order by"), 4800, 120, 3240, 3600);
    auto *orderGroup = new QButtonGroup(this);
    for (int i = 0; i < int(OptOrder.size()); ++i) {
        OptOrder[i] = new QRadioButton(ListExport::orderCaptions().at(i), order);
        Twips::place(OptOrder[i], 120, 300 + i * 330, 1440, 285);
        orderGroup->addButton(OptOrder[i]);
    }
    OptOrder[0]->setChecked(true);
    auto *direction = new QGroupBox(order);
    Twips::place(direction, 1620, 300, 1560, 780);
    optAsc = new QRadioButton(QStringLiteral("Ascending"), direction);
    Twips::place(optAsc, 60, 120, 1440, 285);
    optDesc = new QRadioButton(QStringLiteral("Descending"), direction);
    Twips::place(optDesc, 60, 420, 1440, 285);
    optAsc->setChecked(true);
    auto *note = new QLabel(
        QStringLiteral("This utility creates an RTF file based on the data in the selection list."), this);
    note->setWordWrap(true);
    Twips::place(note, 120, 3840, 4320, 480);
    cmdOK = new QPushButton(QStringLiteral("Make File"), this);
    Twips::place(cmdOK, 5160, 3960, 1335, 375);
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    Twips::place(cmdCancel, 6600, 3960, 1335, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void FrmCreateFile::formLoad()
{
    if (const auto at = mainWindowPos())
        move(*at);
}

ListExport::Choice FrmCreateFile::choice() const
{
    ListExport::Choice c;
    for (int i = 0; i < ListExport::KindCount; ++i)
        c.include[i] = chkExclude[i]->isChecked();
    for (int i = 0; i < ListExport::kFieldCount; ++i)
        c.fields[i] = chkFile[i]->isChecked();
    for (int i = 0; i < int(OptOrder.size()); ++i)
        if (OptOrder[i]->isChecked())
            c.order = i;
    c.ascending = optAsc->isChecked();
    return c;
}

void FrmCreateFile::cmdOK_Click()
{
    const ListExport::Choice c = choice();
    if (std::none_of(c.include.begin(), c.include.end(), [](bool b) { return b; })) {
        MsgBox(QStringLiteral("You must select at least one 'Include' "), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (std::none_of(c.fields.begin(), c.fields.end(), [](bool b) { return b; })) {
        MsgBox(QStringLiteral("You must select at least one 'Field'"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    DataControl *list = reportsHost().list ? reportsHost().list() : nullptr;
    if (!list)
        return;
    const int count = list->recordset().isOpen() ? list->recordset().recordCount() : 0;
    if (MsgBox(QStringLiteral("This will create a file from ") + QString::number(count)
                   + QStringLiteral(" items in the list\r\nContinue?"),
               MsgButtons::YesNo, MsgIcon::Question)
        == MsgResult::No)
        return;
    QApplication::processEvents();
    reportCommand([&] {
        if (!gDb)
            throw jet::Error(3420, QStringLiteral("Object invalid or no longer set."));
        jet::Recordset rows = gDb->openRecordset(ListExport::query(list->recordSource(), c),
                                                 list->recordSourceParams(), jet::Database::Snapshot);
        if (rows.recordCount() == 0) {
            MsgBox(QStringLiteral("Nothing to do."), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        BusyCursor::setBusy();
        const QByteArray rtf = ListExport::document(rows, c);
        BusyCursor::setNormal();
        const QString file = RtfListFile::chooseFile(this);
        if (file.isEmpty())
            return;
        RtfListFile::save(file, rtf);
        MsgBox(QStringLiteral("File created."), MsgButtons::OK, MsgIcon::Information);
    });
}

void FrmCreateFile::cmdCancel_Click()
{
    unloadFrmCreateFile();
}

FrmCreateFile *frmCreateFile()
{
    return FormInstance<FrmCreateFile>::get();
}

bool frmCreateFileLoaded()
{
    return FormInstance<FrmCreateFile>::loaded();
}

void unloadFrmCreateFile()
{
    if (FrmCreateFile *w = FormInstance<FrmCreateFile>::peek())
        w->done(QDialog::Rejected);
    FormInstance<FrmCreateFile>::unload();
}
