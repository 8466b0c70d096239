#include "library/frmfilter.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "library/filterstore.h"
#include "library/librarystate.h"
#include "platform/busycursor.h"
#include "platform/fontfaces.h"
#include "platform/forminstance.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/windowmanager.h"
#include "settings/settingsstate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolTip>

namespace {

// What the opening under way was given; empty when none is.
FrmFilter::Host &filterOpener()
{
    static FrmFilter::Host host;
    return host;
}

// Width of the Include column in twips.
constexpr double kIncludeWidth = 735;

} // namespace

std::function<void(FrmFilter &)> FrmFilter::showModal = [](FrmFilter &d) { d.exec(); };

FrmFilter::FrmFilter() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Define Filter"));
    WindowManager::setButtons(this, WindowManager::NoButtons);
    setFont(FontFaces::designFont());
    setModal(true);
    // The window is 10695 x 6345 twips with its frame and caption.
    setFixedSize(Twips::toPixelsXRounded(10575), Twips::toPixelsYRounded(5925));

    struct ListPlace {
        double left, width;
    };
    const ListPlace places[3] = {{180, 3435}, {3720, 2535}, {6360, 3675}};
    std::array<QTableView **, 3> views{&TDBGrid1, &TDBGrid2, &TDBGrid3};
    for (int t = 0; t < 3; ++t) {
        auto *v = Twips::placed(this, new QTableView, places[t].left, 120, places[t].width, 4155);
        *views[std::size_t(t)] = v;
        m_models[std::size_t(t)] = new PickListModel(&m_lists[std::size_t(t)], this);
        v->setModel(m_models[std::size_t(t)]);
        v->setItemDelegateForColumn(PickListModel::IncludeColumn, new CheckMarkDelegate(v));
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setTabKeyNavigation(false);
        v->setWordWrap(false);
        v->verticalHeader()->hide();
        v->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QHeaderView *h = v->horizontalHeader();
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Headings one and a half lines high.
        h->setFixedHeight(int(QFontMetrics(h->font()).lineSpacing() * 1.5) + 6);
        h->setSectionResizeMode(PickListModel::ValueColumn, QHeaderView::Stretch);
        h->setSectionResizeMode(PickListModel::IncludeColumn, QHeaderView::Fixed);
        v->setColumnWidth(PickListModel::IncludeColumn, Twips::toPixelsXRounded(kIncludeWidth));
        v->installEventFilter(this);
        v->viewport()->installEventFilter(this);
        const auto table = PickList::Table(t);
        connect(v, &QAbstractItemView::clicked, this, [this, table](const QModelIndex &index) {
            if (index.column() == PickListModel::IncludeColumn)
                toggle(table, index.row());
        });
    }

    chkCat = Twips::placed(this, new QCheckBox(QStringLiteral("Include Empty Categories")), 180, 4335, 3435, 285);
    chkKey = Twips::placed(this, new QCheckBox(QStringLiteral("Include Empty Keys")), 3720, 4335, 2535, 285);
    chkAuthor = Twips::placed(this, new QCheckBox(QStringLiteral("Include Empty Authors")), 6360, 4335, 2400, 285);
    cmdRefresh = Twips::placed(this, new QPushButton(QStringLiteral("Refresh")), 8880, 4305, 1155, 345);
    const QString clear = QStringLiteral("Clear Selection");
    cmdExCat = Twips::placed(this, new QPushButton(clear), 180, 4710, 1575, 345);
    cmdExKeys = Twips::placed(this, new QPushButton(clear), 3720, 4710, 1575, 345);
    cmdExAuth = Twips::placed(this, new QPushButton(clear), 6360, 4710, 1575, 345);

    Frame1 = Twips::placed(this, new QGroupBox(QStringLiteral("Filter Logic")), 180, 5145, 2535, 690);
    optOR = Twips::placed(Frame1, new QRadioButton(QStringLiteral("OR")), 240, 300, 900, 285);
    optAnd = Twips::placed(Frame1, new QRadioButton(QStringLiteral("AND")), 1320, 300, 1000, 285);
    optOR->setChecked(true);
    chkSongBook = Twips::placed(this, new QCheckBox(QStringLiteral("Only Select from Favourites (Filtered)")), 3720, 5385,
                     4000, 285);
    Command1 = Twips::placed(this, new QPushButton(QStringLiteral("Ok")), 8880, 5325, 1155, 420);

    // Ok first, so that it has the focus when the dialog opens.
    const QList<QWidget *> order{Command1,  cmdExAuth, cmdExKeys,  cmdExCat, TDBGrid1,   TDBGrid2, TDBGrid3,
                                 chkAuthor, chkCat,    chkKey,     cmdRefresh, chkSongBook, optAnd,  optOR};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    Command1->setDefault(true);
    Command1->setFocus();

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdExCat, &QPushButton::clicked, this, [this] { cmdExCat_Click(); });
    connect(cmdExKeys, &QPushButton::clicked, this, [this] { cmdExKeys_Click(); });
    connect(cmdExAuth, &QPushButton::clicked, this, [this] { cmdExAuth_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

QTableView *FrmFilter::view(PickList::Table t) const
{
    switch (t) {
    case PickList::Categories: return TDBGrid1;
    case PickList::Keys: return TDBGrid2;
    case PickList::Authors: return TDBGrid3;
    }
    return nullptr;
}

void FrmFilter::formLoad()
{
    step([&] {
        if (filterOpener().over) {
            const QPoint corner = filterOpener().over->pos();
            move(corner.x() + Twips::toPixelsXRounded(10), corner.y() + Twips::toPixelsYRounded(10));
        }
    });
    const FilterStore::Options o = FilterStore::readOptions();
    chkAuthor->setChecked(o.emptyAuthors);
    chkCat->setChecked(o.emptyCategories);
    chkKey->setChecked(o.emptyKeys);
    chkSongBook->setChecked(o.favouritesOnly);

    reload(PickList::Categories);
    if (libraryState().filterNeedsUpdate) {
        // An entry being added or edited is stored first, with its key
        // and author, so that the lists are built from what it holds.
        step([&] {
            if (filterOpener().storeHeldEntry)
                filterOpener().storeHeldEntry();
        });
        BusyCursor::setBusy();
        step([&] {
            if (gDb)
                FilterStore::rebuildStale(*gDb);
        });
    }
    reload(PickList::Authors);
    reload(PickList::Keys);
    (libraryState().filterAnd ? optAnd : optOR)->setChecked(true);
    BusyCursor::setNormal();
}

void FrmFilter::Form_Activate()
{
    if (settingsState().generalFont.isEmpty())
        return;
    QFont f = TDBGrid1->font();
    f.setFamily(FontFaces::installedFace(settingsState().generalFont));
    f.setBold(false);
    TDBGrid1->setFont(f);
}

void FrmFilter::reload(PickList::Table t)
{
    const std::size_t i = std::size_t(t);
    step([&] {
        if (gDb)
            m_lists[i].load(*gDb);
    });
    m_models[i]->reloaded();
    if (m_lists[i].size() > 0)
        view(t)->setCurrentIndex(m_models[i]->index(0, PickListModel::ValueColumn));
}

void FrmFilter::toggle(PickList::Table t, int row)
{
    const std::size_t i = std::size_t(t);
    step([&] {
        if (gDb) {
            m_lists[i].toggle(*gDb, row);
            m_models[i]->rowChanged(row);
        }
    });
}

void FrmFilter::typeAhead(PickList::Table t, QChar ch)
{
    // The keys list takes no typing.
    if (t == PickList::Keys)
        return;
    QTableView *v = view(t);
    const int from = v->currentIndex().isValid() ? v->currentIndex().row() : -1;
    const int found = m_lists[std::size_t(t)].findNext(from, ch);
    if (found < 0)
        return;
    const int col = v->currentIndex().isValid() ? v->currentIndex().column() : PickListModel::ValueColumn;
    v->setCurrentIndex(m_models[std::size_t(t)]->index(found, col));
}

void FrmFilter::cmdRefresh_Click()
{
    BusyCursor::setBusy();
    step([&] {
        if (gDb)
            FilterStore::refreshAuthors(*gDb);
    });
    reload(PickList::Authors);
    TDBGrid3->setFocus();
    step([&] {
        if (gDb)
            FilterStore::rebuildKeys(*gDb);
    });
    reload(PickList::Keys);
    BusyCursor::setNormal();
}

void FrmFilter::clearSelection(PickList::Table t)
{
    const std::size_t i = std::size_t(t);
    step([&] {
        if (gDb)
            m_lists[i].clearAll(*gDb);
    });
    reload(t);
}

void FrmFilter::cmdExCat_Click()
{
    clearSelection(PickList::Categories);
}

void FrmFilter::cmdExKeys_Click()
{
    clearSelection(PickList::Keys);
}

void FrmFilter::cmdExAuth_Click()
{
    clearSelection(PickList::Authors);
}

void FrmFilter::Command1_Click()
{
    FilterStore::Options o;
    o.emptyAuthors = chkAuthor->isChecked();
    o.emptyCategories = chkCat->isChecked();
    o.emptyKeys = chkKey->isChecked();
    o.favouritesOnly = chkSongBook->isChecked();
    step([&] { FilterStore::writeOptions(o); });
    libraryState().filterAnd = optAnd->isChecked();
    m_closing = true;
    unloadFrmFilter();
}

void FrmFilter::reject()
{
    // Esc does not close the dialog: Ok is the only way out.
}

void FrmFilter::closeEvent(QCloseEvent *e)
{
    if (!m_closing)
        e->ignore();
}

bool FrmFilter::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

bool FrmFilter::eventFilter(QObject *watched, QEvent *e)
{
    for (int t = 0; t < 3; ++t) {
        QTableView *v = view(PickList::Table(t));
        if (watched == v && e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
                if (v->currentIndex().isValid())
                    toggle(PickList::Table(t), v->currentIndex().row());
                return true;
            }
            const QString text = k->text();
            if (text.size() == 1 && text.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                typeAhead(PickList::Table(t), text.at(0));
                return true;
            }
        }
        // Cut-off values of the category and author lists show a tip.
        if (watched == v->viewport() && e->type() == QEvent::ToolTip) {
            auto *h = static_cast<QHelpEvent *>(e);
            const QModelIndex index = v->indexAt(h->pos());
            QString tip;
            if (t != PickList::Keys && index.isValid() && index.column() == PickListModel::ValueColumn) {
                const QString text = index.data().toString();
                const int room = v->columnWidth(index.column()) - 8;
                if (QFontMetrics(v->font()).horizontalAdvance(text) > room)
                    tip = text;
            }
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(h->globalPos(), tip, v->viewport());
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

FrmFilter *frmFilter()
{
    return FormInstance<FrmFilter>::get();
}

bool frmFilterLoaded()
{
    return FormInstance<FrmFilter>::loaded();
}

void unloadFrmFilter()
{
    FormInstance<FrmFilter>::unload();
}

void ShowFilterDialog(const FrmFilter::Host &host)
{
    filterOpener() = host;
    FormInstance<FrmFilter>::showFresh(FrmFilter::showModal);
    filterOpener() = FrmFilter::Host();
}
