// The main window's panels built and wired: each panel's set-up hands it
// the controls and the calls of the window's other parts it needs.
#include "core/frmchorus.h"

#include "bible/biblepanel.h"
#include "core/module1.h"
#include "library/entrylistmodel.h"
#include "platform/datacontrol.h"
#include "pictures/picturespanel.h"
#include "plan/planpanel.h"
#include "reports/reportspanel.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>

void FrmChorus::setUpPlanPanel()
{
    PlanPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.grid = TDBGrid1;
    host.showAll = [this] { cmdShowAll_Click(); };
    host.clearSearch = [this] { txtSearch->clear(); };
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.favouritesNotListed = [this] { entryList.bFavouritesListed = false; };
    host.allowCellUpdate = [this](bool allowed) { entryList.bAllowCellUpdate = allowed; };
    host.discardNextSave = [this] { entryList.bDiscardNextSave = true; };
    host.editRequest = [this](int column, const QVariant &oldValue, int &cancel) {
        TDBGrid1_OnEditRequest(column, oldValue, cancel);
    };
    host.hidePreview = [this] {
        Image1->hide();
        lblTest2->hide();
    };
    host.refreshPreview = [this] { Timer3->start(); };
    host.setCancelUpdate = [this] { SetCancel_Update(); };
    host.bibleModel = [this] { return m_biblePanel->bibleModel(); };
    m_planPanel = new PlanPanel(std::move(host), this);
    m_planPanel->buildLabel(centralWidget());

    PlanPanel::Menus menus;
    menus.view = mnuView;
    menus.viewBefore = mnuAttention;
    menus.file = mnuFile;
    menus.fileBefore = mnuExit;
    menus.addToPlan = popAddToPlan;
    menus.removeFromPlan = popRemoveFromPlan;
    m_planPanel->setUp(centralWidget(), menus);
    // A search emptied in plan mode lists the plan again.
    planListHook = [this] { m_planPanel->cmdPlan_Click(); };
}

void FrmChorus::setUpReportsPanel()
{
    ReportsPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.doUsesUpdates = [this] { DoTheUsesUpdates(); };
    m_reportsPanel = new ReportsPanel(std::move(host), this);

    ReportsPanel::Menus menus;
    menus.print = mnuPrint;
    menus.edit = mnuEdit;
    menus.view = mnuView;
    menus.viewBefore = mnuNotSung;
    menus.file = mnuFile;
    menus.fileBefore = mnuExit;
    menus.viewTopSongs = popViewTopSongs;
    m_reportsPanel->setUp(menus);
}

void FrmChorus::setUpPicturesPanel()
{
    PicturesPanel::Host host;
    host.window = this;
    host.list = datPrimaryRS;
    host.grid = TDBGrid1;
    host.display = cmdDisplay;
    host.passageSet = [this] {
        if (SSTab1->currentIndex() == 1) {
            cmdEdit->setEnabled(false);
            if (gBibleLoaded)
                cmdUpdate_Click();
        }
    };
    PicturesPanel::EntryBoxes boxes;
    boxes.picture = cmdPicture;
    boxes.pictureFile = lblPictureFile;
    boxes.foreColour = lblForeColor;
    boxes.backColour = lblBackColor;
    boxes.view = txtView;
    boxes.fontSize = txtFontSize;
    boxes.preview = Picture1;
    boxes.previewPicture = Image1;
    boxes.look = lblTest;
    boxes.region = lblTest2;
    m_picturesPanel = new PicturesPanel(std::move(host), boxes, this);
    m_picturesPanel->setUp();
}
