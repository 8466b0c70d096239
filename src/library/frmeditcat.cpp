#include "library/frmeditcat.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "library/categorystore.h"
#include "library/filterstore.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/fontfaces.h"
#include "platform/forminstance.h"
#include "platform/msgbox.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "settings/settingsstate.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// What the opening under way was given; empty when none is.
FrmEditCat::Host &editCatOpener()
{
    static FrmEditCat::Host host;
    return host;
}

// The main list's current entry, when the list stands on one.
std::optional<qint64> currentRef()
{
    if (!editCatOpener().entries)
        return std::nullopt;
    const jet::Recordset &rs = editCatOpener().entries->recordset();
    if (!rs.hasCurrent())
        return std::nullopt;
    const QVariant ref = rs.value(QStringLiteral("Ref"));
    if (ref.isNull())
        return std::nullopt;
    return ref.toLongLong();
}

QString describe(const std::exception &e)
{
    if (const auto *j = dynamic_cast<const jet::Error *>(&e))
        return j->description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

std::function<void(FrmEditCat &)> FrmEditCat::showModal = [](FrmEditCat &d) { d.exec(); };

FrmEditCat::FrmEditCat() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Edit Categories"));
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFont(FontFaces::designFont());
    setModal(true);
    setFixedSize(Twips::toPixelsXRounded(5490), Twips::toPixelsYRounded(3750));

    Label1[0] = Twips::placed(this, new QLabel(QStringLiteral("Defined Categories")), 420, 240, 1455, 195);
    DBList1 = Twips::placed(this, new QListWidget, 240, 540, 1875, 2205);
    // As wide as the list under it, so that the caption takes two lines.
    Label1[1] = Twips::placed(this, new QLabel(QStringLiteral("Selected Categories for this item")), 2940, 60, 1875, 435);
    CatList = Twips::placed(this, new QListWidget, 2940, 540, 1875, 2205);
    for (QLabel *l : Label1) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
    }
    cmdCopy = Twips::placed(this, new QPushButton(QStringLiteral(">>")), 2280, 1200, 495, 255);
    cmdRemoveFromList = Twips::placed(this, new QPushButton(QStringLiteral("<<")), 2280, 1980, 495, 255);
    Label2 = Twips::placed(this, new QLabel(QStringLiteral("Move")), 4980, 960, 435, 195);
    UpDown1 = Twips::placed(this, new QWidget, 5040, 1200, 240, 975);
    auto *arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    UpDown1Up = new QToolButton(UpDown1);
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down = new QToolButton(UpDown1);
    UpDown1Down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {UpDown1Up, UpDown1Down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrows->addWidget(b);
    }
    UpDown1Up->setToolTip(QStringLiteral("Move up"));
    UpDown1Down->setToolTip(QStringLiteral("Move down"));
    txtAdd = Twips::placed(this, new QLineEdit, 240, 2880, 1875, 285);
    txtAdd->setMaxLength(CategoryStore::kNameMax);
    cmdAdd = Twips::placed(this, new QPushButton(QStringLiteral("Add")), 240, 3300, 855, 315);
    cmdRemove = Twips::placed(this, new QPushButton(QStringLiteral("Remove")), 1260, 3300, 855, 315);
    Command1 = Twips::placed(this, new QPushButton(QStringLiteral("O.K")), 4500, 3300, 855, 315);
    cmdAdd->setEnabled(false);
    cmdRemove->setEnabled(false);
    for (QPushButton *b : {cmdCopy, cmdRemoveFromList, cmdAdd, cmdRemove, Command1})
        b->setAutoDefault(false);

    for (QWidget *w : std::initializer_list<QWidget *>{DBList1, CatList, cmdCopy, cmdRemoveFromList, Command1})
        w->installEventFilter(this);

    connect(txtAdd, &QLineEdit::textChanged, this, [this] { txtAdd_Change(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    // A choice is a selection by the mouse or the keyboard; the current
    // item that the list takes with the focus chooses nothing.
    connect(DBList1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling && !DBList1->selectedItems().isEmpty())
            DBList1_Click();
    });
    connect(DBList1, &QListWidget::itemClicked, this, [this] { DBList1_Click(); });
    connect(CatList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            m_lines.select(row);
    });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { DoCopy(); });
    connect(cmdRemoveFromList, &QPushButton::clicked, this, [this] { cmdRemoveFromList_Click(); });
    connect(UpDown1Up, &QToolButton::clicked, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1Down, &QToolButton::clicked, this, [this] { UpDown1_DownClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void FrmEditCat::formLoad()
{
    step([&] {
        if (editCatOpener().over) {
            const QPoint corner = editCatOpener().over->pos();
            move(corner.x() + Twips::toPixelsXRounded(6400), corner.y() + Twips::toPixelsYRounded(10));
        }
    });
    // Without a current entry the entry's list starts empty.
    step([&] {
        const auto ref = currentRef();
        if (ref && gDb)
            m_lines = CategoryLines(CategoryStore::ofEntry(*gDb, *ref));
    });
    showLines();
    readDefined();
    if (!settingsState().generalFont.isEmpty()) {
        for (QWidget *w : std::initializer_list<QWidget *>{DBList1, CatList, txtAdd}) {
            QFont f = w->font();
            f.setFamily(FontFaces::installedFace(settingsState().generalFont));
            f.setBold(false);
            w->setFont(f);
        }
    }
}

void FrmEditCat::showLines()
{
    m_filling = true;
    CatList->clear();
    CatList->addItems(m_lines.lines());
    CatList->setCurrentRow(m_lines.selected());
    m_filling = false;
}

void FrmEditCat::readDefined(const QString &makeCurrent)
{
    m_filling = true;
    DBList1->clear();
    step([&] {
        if (gDb)
            DBList1->addItems(CategoryStore::defined(*gDb));
    });
    if (!makeCurrent.isEmpty()) {
        const auto found = DBList1->findItems(makeCurrent, Qt::MatchFixedString);
        if (!found.isEmpty())
            DBList1->selectionModel()->setCurrentIndex(DBList1->model()->index(DBList1->row(found.first()), 0),
                                                       QItemSelectionModel::NoUpdate);
    }
    m_filling = false;
}

void FrmEditCat::txtAdd_Change()
{
    cmdAdd->setEnabled(!txtAdd->text().isEmpty());
}

void FrmEditCat::cmdAdd_Click()
{
    if (txtAdd->text().isEmpty())
        return;
    txtAdd->setText(CategoryStore::storedName(txtAdd->text()));
    const QString name = txtAdd->text();
    try {
        if (!gDb)
            throw jet::Error(jet::ErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
        CategoryStore::define(*gDb, name);
    } catch (const jet::Error &) {
        MsgBox(QStringLiteral("Already have category ") + name, MsgButtons::OK, MsgIcon::Exclamation);
        txtAdd->clear();
        return;
    }
    FilterStore::markStale();
    readDefined(name);
    txtAdd->clear();
}

void FrmEditCat::DBList1_Click()
{
    cmdRemove->setEnabled(true);
    const QListWidgetItem *item = DBList1->currentItem();
    cmdCopy->setEnabled(m_lines.copyAllowedAfterChoosing(item ? item->text() : QString()));
}

void FrmEditCat::cmdRemove_Click()
{
    const QListWidgetItem *item = DBList1->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    if (MsgBox(QStringLiteral("Are you sure you want to REMOVE category \"") + name
                   + QStringLiteral("\"\r\nbecause this will remove it from ALL item references?"),
               MsgButtons::YesNo, MsgIcon::Question, 2)
        != MsgResult::Yes)
        return;
    BusyCursor::setBusy();
    cmdRemove->setEnabled(false);
    Command1->setEnabled(false);
    const auto ref = currentRef();
    try {
        FilterStore::markStale();
        if (!gDb)
            throw jet::Error(jet::ErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
        CategoryStore::remove(*gDb, name);
        readDefined();
        // The main list shows what the entries now hold, on the same entry.
        if (DataControl *dc = editCatOpener().entries) {
            dc->refresh();
            if (ref)
                dc->recordset().findFirst(QStringLiteral("C.Ref=?"), {*ref});
        }
        if (m_lines.removeLine(name))
            showLines();
    } catch (const std::exception &e) {
        BusyCursor::setNormal();
        MsgBox(describe(e), MsgButtons::OK, MsgIcon::Exclamation);
    }
    BusyCursor::setNormal();
    Command1->setEnabled(true);
}

void FrmEditCat::DoCopy()
{
    const QListWidgetItem *item = DBList1->currentItem();
    if (!item)
        return;
    if (m_lines.copy(item->text()))
        showLines();
}

void FrmEditCat::cmdRemoveFromList_Click()
{
    if (m_lines.removeSelected())
        showLines();
}

void FrmEditCat::UpDown1_UpClick()
{
    if (m_lines.moveUp())
        showLines();
}

void FrmEditCat::UpDown1_DownClick()
{
    if (m_lines.moveDown())
        showLines();
}

void FrmEditCat::Command1_Click()
{
    const auto ref = currentRef();
    if (ref && gDb) {
        try {
            const QStringList stored = CategoryStore::storeEntry(*gDb, *ref, m_lines.lines());
            const CategoryStore::Main main = CategoryStore::mainOf(stored);
            DataControl *dc = editCatOpener().entries;
            jet::Recordset &rs = dc->recordset();
            rs.edit();
            rs.setValue(QStringLiteral("Category"), main.category);
            rs.setValue(QStringLiteral("Plus"), main.plus ? -1 : 0);
            dc->updateRecord();
        } catch (const std::exception &e) {
            if (editCatOpener().entries) {
                jet::Recordset &rs = editCatOpener().entries->recordset();
                if (rs.editMode() != jet::Recordset::EditNone)
                    rs.cancelUpdate();
            }
            MsgBox(describe(e), MsgButtons::OK, MsgIcon::None);
            return;
        }
    }
    if (editCatOpener().stored)
        editCatOpener().stored();
    m_closing = true;
    unloadFrmEditCat();
}

void FrmEditCat::reject()
{
    // Esc does not close the dialog: O.K is the only way out.
}

void FrmEditCat::closeEvent(QCloseEvent *e)
{
    if (!m_closing)
        e->ignore();
}

bool FrmEditCat::eventFilter(QObject *watched, QEvent *e)
{
    // The lists and the buttons between them take the focus under the mouse.
    if (e->type() == QEvent::Enter) {
        if (auto *w = qobject_cast<QWidget *>(watched); w && w->isEnabled())
            w->setFocus();
    }
    return QDialog::eventFilter(watched, e);
}

FrmEditCat *frmEditCat()
{
    return FormInstance<FrmEditCat>::get();
}

bool frmEditCatLoaded()
{
    return FormInstance<FrmEditCat>::loaded();
}

void unloadFrmEditCat()
{
    FormInstance<FrmEditCat>::unload();
}

void ShowCategoryEditor(const FrmEditCat::Host &host)
{
    editCatOpener() = host;
    FormInstance<FrmEditCat>::showFresh(FrmEditCat::showModal);
    editCatOpener() = FrmEditCat::Host();
}
