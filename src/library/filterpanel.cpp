// The filter and categories panel: its controls, the filter dialog and the
// category editor opened from them, and the filtered list.
#include "library/filterpanel.h"

#include "core/module1.h"
#include "library/categorystore.h"
#include "library/entrylist.h"
#include "library/filteredlist.h"
#include "library/filterstore.h"
#include "library/frmeditcat.h"
#include "library/frmfilter.h"
#include "library/librarystate.h"
#include "library/listread.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/eventhook.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "presentation/presentationstate.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QListView>
#include <QMenu>
#include <QPushButton>

FilterPanel::FilterPanel(QObject *parent) : QObject(parent) {}

void FilterPanel::buildCategoryFrame(QWidget *header)
{
    frameCat = Twips::placed(new QGroupBox(QStringLiteral("Categories"), header), 8160, 2040, 2055, 1455);
    frameCat->setObjectName(QStringLiteral("frameCat"));
    DBList1 = Twips::placed(new QListView(frameCat), 60, 240, 1935, 1155);
    DBList1->setObjectName(QStringLiteral("DBList1"));
}

void FilterPanel::buildViewButtons(QWidget *parent)
{
    cmdViewCats = Twips::placed(new QPushButton(QStringLiteral("Edit Categories"), parent), 10320, 2760, 1440, 345);
    cmdViewCats->setObjectName(QStringLiteral("cmdViewCats"));
    cmdViewFilter = Twips::placed(new QPushButton(QStringLiteral("View Filter"), parent), 10320, 3120, 1440, 345);
    cmdViewFilter->setObjectName(QStringLiteral("cmdViewFilter"));
    for (QPushButton *b : {cmdViewCats, cmdViewFilter})
        b->setAutoDefault(false);
}

void FilterPanel::setUp(Host host, const Links &links)
{
    m_host = std::move(host);
    m_entries = links.entries;
    m_categories = links.categories;
    QWidget *c = frameCat->parentWidget();

    // The categories frame: the entry's categories over Edit Categories.
    auto *cats = new RecordsetModel(m_categories, this);
    cats->setColumns({QStringLiteral("Cat")});
    DBList1->setModel(cats);
    Twips::place(DBList1, 60, 240, 1935, 645);
    cmdViewCats->setParent(frameCat);
    Twips::place(cmdViewCats, 180, 990, 1695, 345);
    cmdViewCats->show();

    // The filter frame in the column right of it.
    frameFilter = new QGroupBox(QStringLiteral("Filter"), c);
    frameFilter->setObjectName(QStringLiteral("frameFilter"));
    Twips::place(frameFilter, 10320, 2040, 1440, 1455);
    chkKey = new QCheckBox(QStringLiteral("Keys"), frameFilter);
    chkKey->setObjectName(QStringLiteral("chkKey"));
    // The boxes start below the frame's caption.
    Twips::place(chkKey, 120, 270, 1260, 255);
    chkCat = new QCheckBox(QStringLiteral("Categories"), frameFilter);
    chkCat->setObjectName(QStringLiteral("chkCat"));
    Twips::place(chkCat, 120, 525, 1260, 255);
    chkAuthors = new QCheckBox(QStringLiteral("Authors"), frameFilter);
    chkAuthors->setObjectName(QStringLiteral("chkAuthors"));
    Twips::place(chkAuthors, 120, 780, 1260, 255);
    cmdViewFilter->setParent(frameFilter);
    Twips::place(cmdViewFilter, 60, 1050, 1320, 345);
    cmdViewFilter->show();
    frameFilter->show();

    // Filtered stands in the row of the list's buttons, after Favourites.
    cmdFiltered = new QPushButton(QStringLiteral("Filte&red"), c);
    cmdFiltered->setObjectName(QStringLiteral("cmdFiltered"));
    cmdFiltered->setToolTip(QStringLiteral("List only entries specified by the filter"));
    Twips::place(cmdFiltered, 8400, 4290, 840, 345);
    cmdFiltered->setAutoDefault(false);
    cmdFiltered->setEnabled(false);
    cmdFiltered->show();

    mnuEditCategories = new QAction(QStringLiteral("Edit Categories"), this);
    mnuEditCategories->setObjectName(QStringLiteral("mnuEditCategories"));
    links.editMenu->addAction(mnuEditCategories);

    for (QCheckBox *b : {chkKey, chkCat, chkAuthors})
        connect(b, &QCheckBox::clicked, this, [this] { chkFilterBox_Click(); });
    connect(cmdFiltered, &QPushButton::clicked, this, [this] { cmdFiltered_Click(); });
    connect(cmdViewFilter, &QPushButton::clicked, this, [this] { cmdViewFilter_Click(); });
    connect(links.viewFilter, &QAction::triggered, this, [this] { mnuFilter_Click(); });
    connect(links.popupFilter, &QAction::triggered, this, [this] { popEditFilter_Click(); });
    connect(cmdViewCats, &QPushButton::clicked, this, [this] { cmdViewCats_Click(); });
    connect(links.viewCategories, &QAction::triggered, this, [this] { mnuCategories_Click(); });
    connect(mnuEditCategories, &QAction::triggered, this, [this] { mnuEditCategories_Click(); });
    connect(links.popupCategories, &QAction::triggered, this, [this] { popEditCategories_Click(); });

    // The focus reaching View Filter or Edit Categories.
    EventHook::install(this, {cmdViewFilter, cmdViewCats}, {QEvent::FocusIn}, [this](QObject *watched, QEvent *) {
        if (watched == cmdViewFilter)
            cmdViewFilter_GotFocus();
        else if (watched == cmdViewCats)
            cmdViewCats_GotFocus();
        return false;
    });
}

// ---- the face -----------------------------------------------------------------

void FilterPanel::setEntryCommandsEnabled(bool on)
{
    for (QPushButton *b : {cmdViewFilter, cmdViewCats})
        if (b)
            b->setEnabled(on);
}

void FilterPanel::setCategoryEditEnabled(bool on)
{
    if (cmdViewCats)
        cmdViewCats->setEnabled(on);
}

void FilterPanel::enableCommands(bool state)
{
    setEntryCommandsEnabled(state);
    if (!frameFilter)
        return;
    frameFilter->setEnabled(state);
    mnuEditCategories->setEnabled(state);
    // Filtered follows only while one of the filter's boxes is ticked.
    if (anyFilterBoxTicked())
        cmdFiltered->setEnabled(state);
}

void FilterPanel::setCategoriesTip(const QString &tip)
{
    DBList1->setToolTip(tip);
}

QWidget *FilterPanel::categoriesFrame() const
{
    return frameCat;
}

QString FilterPanel::currentCategory() const
{
    const QAbstractItemModel *model = DBList1->model();
    if (!model)
        return QString();
    QModelIndex i = DBList1->currentIndex();
    if (!i.isValid())
        i = model->index(0, 0);
    return i.data().toString();
}

void FilterPanel::refreshCategories()
{
    DBList1->reset();
    dbStep([&] { m_categories->refresh(); });
}

void FilterPanel::showEntryCategories(const QVariant &ref)
{
    m_categories->setRecordSource(CategoryStore::entryCategoriesSql(), {ref});
    m_categories->refresh();
}

void FilterPanel::fitCategoryList()
{
    DBList1->resize(DBList1->width(), Twips::toPixelsYRounded(645));
}

void FilterPanel::setGeneralFontFace(const QString &face)
{
    QFont f = DBList1->font();
    f.setFamily(face);
    f.setBold(false);
    DBList1->setFont(f);
}

// ---- the filter dialog ------------------------------------------------------

void FilterPanel::openFilterDialog()
{
    FrmFilter::Host host;
    host.over = frameCat->window();
    host.storeHeldEntry = m_host.storeHeldEntry;
    ShowFilterDialog(host);
}

void FilterPanel::cmdViewFilter_Click()
{
    openFilterDialog();
    m_host.focusList();
}

void FilterPanel::cmdViewFilter_GotFocus()
{
    if (presentationState().showRunning)
        m_host.leaveLive();
}

void FilterPanel::mnuFilter_Click()
{
    openFilterDialog();
}

void FilterPanel::popEditFilter_Click()
{
    openFilterDialog();
}

// ---- the category editor ----------------------------------------------------

void FilterPanel::openCategoryEditor()
{
    FrmEditCat::Host host;
    host.over = frameCat->window();
    host.entries = m_entries;
    host.stored = [this] {
        step([&] { refreshCategories(); });
        m_host.categoriesStored();
    };
    ShowCategoryEditor(host);
}

void FilterPanel::cmdViewCats_Click()
{
    openCategoryEditor();
    m_host.focusList();
}

void FilterPanel::cmdViewCats_GotFocus()
{
    if (presentationState().showRunning)
        m_host.leaveLive();
}

void FilterPanel::mnuCategories_Click()
{
    openCategoryEditor();
}

void FilterPanel::mnuEditCategories_Click()
{
    openCategoryEditor();
}

void FilterPanel::popEditCategories_Click()
{
    openCategoryEditor();
}

// ---- the filtered list ------------------------------------------------------

bool FilterPanel::anyFilterBoxTicked() const
{
    return chkKey->isChecked() || chkCat->isChecked() || chkAuthors->isChecked();
}

void FilterPanel::chkFilterBox_Click()
{
    cmdFiltered->setEnabled(anyFilterBoxTicked());
    m_host.focusList();
}

void FilterPanel::cmdFiltered_Click()
{
    BusyCursor::setBusy();
    FilteredList::Choice choice;
    choice.useAnd = libraryState().filterAnd;
    choice.keys = chkKey->isChecked();
    choice.categories = chkCat->isChecked();
    choice.authors = chkAuthors->isChecked();
    // The refresh below makes the list's first row current without a row
    // change of the grid, so that row is not remembered; the rows the
    // operator moves to afterwards are, for Show All to return to.
    planState().planListed = false;
    planState().planMode = false;
    m_host.leaveFavourites();
    choice.options = FilterStore::readOptions();
    m_host.clearSearch();
    if (!ListRead::from(*m_entries, FilteredList::recordSource(choice))) {
        BusyCursor::setNormal();
        return;
    }
    m_host.setListCaption(EntryList::caption(m_entries->recordset().recordCount(), FilteredList::captionSuffix()));
    m_host.focusList();
    BusyCursor::setNormal();
}
