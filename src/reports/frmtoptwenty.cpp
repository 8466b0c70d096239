#include "reports/frmtoptwenty.h"

#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/fontfaces.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/forminstance.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "reports/reporterror.h"
#include "reports/rtflistfile.h"
#include "reports/usagereport.h"
#include "reports/usesregister.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

namespace {

// The program's small picture: a projection screen above a congregation
// with raised hands.
QPixmap congregationIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(6, 2, 20, 12);
    p.setBrush(QColor(0, 0, 128));
    for (int i = 0; i < 4; ++i) {
        const int x = 4 + i * 7;
        p.drawEllipse(QPointF(x + 2, 24), 2.5, 2.5);
        p.drawLine(QPointF(x, 23), QPointF(x - 1, 18));
        p.drawLine(QPointF(x + 4, 23), QPointF(x + 5, 18));
        p.drawRect(QRectF(x, 27, 4, 4));
    }
    return pm;
}

QPushButton *button(QWidget *parent, const QString &text, double l, double t, double w, double h)
{
    auto *b = new QPushButton(text, parent);
    Twips::place(b, l, t, w, h);
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmTopTwenty::FrmTopTwenty()
{
    setWindowTitle(QStringLiteral("Songs Used"));
    // The places and sizes are made for the design font.
    setFont(FontFaces::designFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFixedSize(Twips::toPixelsXRounded(8865), Twips::toPixelsYRounded(7755));

    Label1 = Twips::label(this, QStringLiteral("SONGS USED"), 2160, 180, 4575, 375);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(QFont(QStringLiteral("Arial Black"), 12));
    Label1->setStyleSheet(QStringLiteral("color: #FF0000;"));
    Label2[0] = Twips::label(this, QStringLiteral("Cantiva"), 300, 180, 1035, 375);
    Label2[1] = Twips::label(this, QStringLiteral("Cantiva"), 7620, 180, 1035, 375);
    for (QLabel *l : Label2)
        l->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    Image1[1] = Twips::label(this, QString(), 1380, 120, 465, 465);
    Image1[0] = Twips::label(this, QString(), 7020, 120, 465, 465);
    for (QLabel *l : Image1) {
        l->setPixmap(congregationIcon());
        l->setScaledContents(true);
    }
    lblDateCleared = Twips::label(this, QString(), 3000, 600, 2895, 255);
    lblDateCleared->setAlignment(Qt::AlignCenter);

    Data1 = new DataControl(this);
    TDBGrid1 = new QTableView(this);
    Twips::place(TDBGrid1, 240, 960, 8355, 5925);
    auto *model = new RecordsetModel(Data1, this);
    model->setColumns(UsageReport::fields(), UsageReport::headings());
    TDBGrid1->setModel(model);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->verticalHeader()->hide();
    TDBGrid1->horizontalHeader()->setStretchLastSection(true);
    TDBGrid1->setColumnWidth(0, Twips::toPixelsXRounded(3000));
    TDBGrid1->setColumnWidth(1, Twips::toPixelsXRounded(2100));
    TDBGrid1->setColumnWidth(2, Twips::toPixelsXRounded(600));
    TDBGrid1->setColumnWidth(3, Twips::toPixelsXRounded(600));
    TDBGrid1->setMouseTracking(true);
    TDBGrid1->viewport()->setMouseTracking(true);
    TDBGrid1->horizontalHeader()->viewport()->setMouseTracking(true);
    TDBGrid1->viewport()->installEventFilter(this);
    TDBGrid1->horizontalHeader()->viewport()->installEventFilter(this);
    connect(TDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { TDBGrid1_HeadClick(column); });
    connect(TDBGrid1, &QTableView::doubleClicked, this, [this] { cmdSelect_Click(); });
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && Data1->recordset().absolutePosition() != current.row())
                    Data1->recordset().setAbsolutePosition(current.row());
            });

    cmdPrint = button(this, QStringLiteral("Print Screen"), 240, 7200, 1155, 315);
    cmdFile = button(this, QStringLiteral("Make File"), 1560, 7200, 1155, 315);
    cmdSelect = button(this, QStringLiteral("Select Song"), 6420, 7200, 1155, 315);
    cmdOK = button(this, QStringLiteral("O.K."), 7740, 7200, 855, 315);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdFile, &QPushButton::clicked, this, [this] { cmdFile_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void FrmTopTwenty::formLoad()
{
    Data1->setDatabase(gDb);
    try {
        lblDateCleared->setText(gDb ? UsageReport::sinceText(UsesRegister::periodStart(*gDb)) : QString());
    } catch (const std::exception &) {
        logSkipped();
    }
    if (frmChorusLoaded())
        move(frmChorus()->pos());
    QFont general = TDBGrid1->font();
    if (!gGeneralFont.isEmpty())
        general.setFamily(gGeneralFont);
    general.setBold(false);
    TDBGrid1->setFont(general);
    Data1->setRecordSource(UsageReport::query());
    try {
        Data1->refresh();
    } catch (const std::exception &) {
        logSkipped();
    }
}

void FrmTopTwenty::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showSelectedSong();
}

void FrmTopTwenty::showSelectedSong()
{
    if (gSelectedRef == 0)
        return;
    try {
        jet::Recordset &rs = Data1->recordset();
        if (rs.recordCount() == 0)
            return;
        rs.findFirst(QStringLiteral("Chorus.Ref = ?"), {gSelectedRef});
        if (rs.noMatch())
            rs.moveFirst();
        const int row = rs.absolutePosition();
        TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(row, 0));
        TDBGrid1->scrollTo(TDBGrid1->model()->index(row, 0));
    } catch (const std::exception &) {
        logSkipped();
    }
}

void FrmTopTwenty::TDBGrid1_HeadClick(int column)
{
    try {
        Data1->setRecordSource(UsageReport::sorted(Data1->recordSource(), UsageReport::fields().value(column),
                                                   bDescending));
        Data1->refresh();
    } catch (const std::exception &) {
        logSkipped();
    }
}

void FrmTopTwenty::TDBGrid1_MouseDown(Qt::KeyboardModifiers shift)
{
    bDescending = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
}

void FrmTopTwenty::TDBGrid1_MouseMove(double x, double y)
{
    TDBGrid1->setToolTip(x < 600 && y < 280
                             ? QStringLiteral("Click any Heading (and hold SHIFT) to change sort order.")
                             : QString());
}

bool FrmTopTwenty::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint inGrid = TDBGrid1->mapFromGlobal(me->globalPosition().toPoint());
        if (event->type() == QEvent::MouseButtonPress)
            TDBGrid1_MouseDown(me->modifiers());
        else
            TDBGrid1_MouseMove(Twips::fromPixelsX(inGrid.x()), Twips::fromPixelsY(inGrid.y()));
    }
    return QDialog::eventFilter(watched, event);
}

void FrmTopTwenty::cmdSelect_Click()
{
    try {
        jet::Recordset &rs = Data1->recordset();
        if (!rs.hasCurrent())
            return;
        const int ref = rs.value(QStringLiteral("Ref")).toInt();
        gSelectedRef = ref;
        FrmChorus *main = frmChorus();
        main->datPrimaryRS->setRecordSource(QStringLiteral("Select * from Chorus where ref =") + QString::number(ref));
        main->datPrimaryRS->refresh();
        QString caption;
        if (main->datPrimaryRS->recordset().recordCount() > 0) {
            caption = QStringLiteral("Title: ( 1 )");
        } else {
            caption = QStringLiteral("Title: ( 0 )");
            MsgBox(QStringLiteral("Not in Database!"), MsgButtons::OK, MsgIcon::Exclamation);
        }
        main->entryListPanel()->setListCaption(caption + QStringLiteral(" - Selection -"));
        unloadFrmTopTwenty();
    } catch (const std::exception &) {
        logSkipped();
    }
}

void FrmTopTwenty::cmdOK_Click()
{
    unloadFrmTopTwenty();
}

void FrmTopTwenty::cmdPrint_Click()
{
    for (QPushButton *b : {cmdOK, cmdPrint, cmdSelect})
        b->hide();
    setFixedHeight(Twips::toPixelsYRounded(7560));
    try {
        Printer::instance().printWindow(this);
    } catch (const std::exception &e) {
        // The operator learns why nothing came out of the printer.
        MsgBox(reportErrorText(e), MsgButtons::OK, MsgIcon::Exclamation);
    }
    QApplication::processEvents();
    for (QPushButton *b : {cmdOK, cmdPrint, cmdSelect})
        b->show();
    setFixedHeight(Twips::toPixelsYRounded(7755));
}

void FrmTopTwenty::cmdFile_Click()
{
    reportCommand([&] {
        BusyCursor::setBusy();
        if (!gDb)
            throw jet::Error(3420, QStringLiteral("Object invalid or no longer set."));
        jet::Recordset rows = gDb->openRecordset(Data1->recordSource(), {}, jet::Database::Snapshot);
        const QByteArray rtf = UsageReport::document(rows);
        BusyCursor::setNormal();
        const QString file = RtfListFile::chooseFile(this);
        if (file.isEmpty())
            return;
        RtfListFile::save(file, rtf);
        MsgBox(QStringLiteral("The file created is best viewed in Landscape mode."), MsgButtons::OK,
               MsgIcon::Information);
    });
}

FrmTopTwenty *frmTopTwenty()
{
    return FormInstance<FrmTopTwenty>::get();
}

bool frmTopTwentyLoaded()
{
    return FormInstance<FrmTopTwenty>::loaded();
}

void unloadFrmTopTwenty()
{
    if (FrmTopTwenty *w = FormInstance<FrmTopTwenty>::peek())
        w->done(QDialog::Accepted);
    FormInstance<FrmTopTwenty>::unload();
}
