// The main window's side of the filter and the categories: the Filter
// frame with its three boxes and View Filter, the Filtered button and the
// commands that open the filter dialog and the category editor.
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/filteredlist.h"
#include "library/filterstore.h"
#include "library/frmeditcat.h"
#include "library/frmfilter.h"
#include "library/listread.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/eventhook.h"
#include "platform/twips.h"
#include "presentation/presentationpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

void FrmChorus::setUpFilterAndCategories()
{
    QWidget *c = centralWidget();
    // The categories frame: the entry's categories over Edit Categories.
    Twips::place(DBList1, 60, 240, 1935, 645);
    cmdViewCats->setParent(frameCat);
    Twips::place(cmdViewCats, 180, 990, 1695, 345);
    cmdViewCats->show();

    // The filter frame in the column right of it.
    frameFilter = new QGroupBox(QStringLiteral("Filter"), c);
    Twips::place(frameFilter, 10320, 2040, 1440, 1455);
    chkKey = new QCheckBox(QStringLiteral("Keys"), frameFilter);
    // The boxes start below the frame's caption.
    Twips::place(chkKey, 120, 270, 1260, 255);
    chkCat = new QCheckBox(QStringLiteral("Categories"), frameFilter);
    Twips::place(chkCat, 120, 525, 1260, 255);
    chkAuthors = new QCheckBox(QStringLiteral("Authors"), frameFilter);
    Twips::place(chkAuthors, 120, 780, 1260, 255);
    cmdViewFilter->setParent(frameFilter);
    Twips::place(cmdViewFilter, 60, 1050, 1320, 345);
    cmdViewFilter->show();
    frameFilter->show();

    // The list's buttons in one row over the list: Show All, Favourites,
    // Filtered, then the plan's two.
    Twips::place(lblPlan, 4920, 4260, 1620, 420);
    cmdFiltered = new QPushButton(QStringLiteral("Filte&red"), c);
    cmdFiltered->setToolTip(QStringLiteral("List only entries specified by the filter"));
    Twips::place(cmdFiltered, 8400, 4290, 840, 345);
    cmdFiltered->setAutoDefault(false);
    cmdFiltered->setEnabled(false);
    cmdFiltered->show();

    mnuEditCategories = new QAction(QStringLiteral("Edit Categories"), this);
    mnuEdit->addAction(mnuEditCategories);

    for (QCheckBox *b : {chkKey, chkCat, chkAuthors})
        connect(b, &QCheckBox::clicked, this, [this] { chkFilterBox_Click(); });
    connect(cmdFiltered, &QPushButton::clicked, this, [this] { cmdFiltered_Click(); });
    connect(cmdViewFilter, &QPushButton::clicked, this, [this] { cmdViewFilter_Click(); });
    connect(mnuFilter, &QAction::triggered, this, [this] { mnuFilter_Click(); });
    connect(cmdViewCats, &QPushButton::clicked, this, [this] { cmdViewCats_Click(); });
    connect(mnuCategories, &QAction::triggered, this, [this] { mnuCategories_Click(); });
    connect(mnuEditCategories, &QAction::triggered, this, [this] { mnuEditCategories_Click(); });

    // The focus reaching View Filter or Edit Categories.
    EventHook::install(this, {cmdViewFilter, cmdViewCats}, {QEvent::FocusIn}, [this](QObject *watched, QEvent *) {
        if (watched == cmdViewFilter)
            cmdViewFilter_GotFocus();
        else if (watched == cmdViewCats)
            cmdViewCats_GotFocus();
        return false;
    });
}

// ---- the filter dialog ------------------------------------------------------

void FrmChorus::cmdViewFilter_Click()
{
    ShowFilterDialog();
    entryListPanel()->grid()->setFocus();
}

void FrmChorus::cmdViewFilter_GotFocus()
{
    if (!gPPShowRunning)
        return;
    Live(false);
    presentationPanel->watchShow(false);
}

void FrmChorus::mnuFilter_Click()
{
    ShowFilterDialog();
}

void FrmChorus::popEditFilter_Click()
{
    ShowFilterDialog();
}

// ---- the category editor ----------------------------------------------------

void FrmChorus::cmdViewCats_Click()
{
    ShowCategoryEditor();
    entryListPanel()->grid()->setFocus();
}

void FrmChorus::cmdViewCats_GotFocus()
{
    if (!gPPShowRunning)
        return;
    Live(false);
    presentationPanel->watchShow(false);
}

void FrmChorus::mnuCategories_Click()
{
    ShowCategoryEditor();
}

void FrmChorus::mnuEditCategories_Click()
{
    ShowCategoryEditor();
}

void FrmChorus::popEditCategories_Click()
{
    ShowCategoryEditor();
}

// ---- the filtered list ------------------------------------------------------

void FrmChorus::chkFilterBox_Click()
{
    cmdFiltered->setEnabled(chkKey->isChecked() || chkCat->isChecked() || chkAuthors->isChecked());
    entryListPanel()->grid()->setFocus();
}

void FrmChorus::cmdFiltered_Click()
{
    BusyCursor::setBusy();
    FilteredList::Choice choice;
    choice.useAnd = gFilterAnd;
    choice.keys = chkKey->isChecked();
    choice.categories = chkCat->isChecked();
    choice.authors = chkAuthors->isChecked();
    // The refresh below makes the list's first row current without a row
    // change of the grid, so that row is not remembered; the rows the
    // operator moves to afterwards are, for Show All to return to.
    planState().planListed = false;
    planState().planMode = false;
    m_entryListPanel->endFavouritesListing();
    choice.options = FilterStore::readOptions();
    txtSearch->clear();
    Timer1->stop();
    if (!ListRead::from(*datPrimaryRS, FilteredList::recordSource(choice))) {
        BusyCursor::setNormal();
        return;
    }
    entryListPanel()->setListCaption(EntryList::caption(datPrimaryRS->recordset().recordCount(), FilteredList::captionSuffix()));
    entryListPanel()->grid()->setFocus();
    BusyCursor::setNormal();
}
