// The main window's panels built and wired: each panel's set-up hands it
// the controls and the calls of the window's other parts it needs.
#include "core/frmchorus.h"

#include "bible/biblepanel.h"
#include "core/module1.h"
#include "editor/editorpanel.h"
#include "library/entrylistmodel.h"
#include "pictures/picturespanel.h"
#include "plan/planpanel.h"
#include "platform/datacontrol.h"
#include "platform/defaultbutton.h"
#include "platform/resumenext.h"
#include "presentation/presentationpanel.h"
#include "reports/reportspanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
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
    host.setCancelUpdate = [this] { m_editorPanel->SetCancel_Update(); };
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
                m_editorPanel->cmdUpdate_Click();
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

void FrmChorus::setUpEditorPanel()
{
    EditorPanel::Controls c;
    c.window = this;
    c.SSTab1 = SSTab1;
    c.datPrimaryRS = datPrimaryRS;
    c.biblePanel = m_biblePanel;
    c.presentationPanel = presentationPanel;
    c.Timer3 = Timer3;
    c.txtTitle = txtTitle;
    c.txtKey = txtKey;
    c.txtCopyright = txtCopyright;
    c.txtBCV = txtBCV;
    c.txtMusic = txtMusic;
    c.txtBCV2 = txtBCV2;
    c.txtAuthor = txtAuthor;
    c.txtFontSize = txtFontSize;
    c.txtSequence = txtSequence;
    c.txtComments = txtComments;
    c.txtScripture = txtScripture;
    c.lstFonts = lstFonts;
    c.cmdFore = cmdFore;
    c.cmdBack = cmdBack;
    c.chkOutline = chkOutline;
    c.Picture1 = Picture1;
    c.Image1 = Image1;
    c.lblTest = lblTest;
    c.lblTest2 = lblTest2;
    c.DBList1 = DBList1;
    c.txtRef = txtRef;
    c.txtBibleEndRef = txtBibleEndRef;
    c.txtFont = txtFont;
    c.txtView = txtView;
    c.txtTitleX = txtTitleX;
    c.lblPictureFile = lblPictureFile;
    c.lblForeColor = lblForeColor;
    c.lblBackColor = lblBackColor;
    c.txtVerse = txtVerse;
    for (std::size_t i = 0; i < c.lblLabels.size(); ++i)
        c.lblLabels[i] = lblLabels[i];
    c.VScroll1 = VScroll1;
    c.txtLiturgy = txtLiturgy;
    c.txtLiturgyCover = txtLiturgyCover;
    c.cmdAdd = cmdAdd;
    c.cmdEdit = cmdEdit;
    c.cmdUpdate = cmdUpdate;
    c.cmdCancel = cmdCancel;
    c.mnuEdit = mnuEdit;
    c.mnuAdd = mnuAdd;
    c.mnuEditSong = mnuEditSong;
    c.mnuUpdate = mnuUpdate;
    c.mnuCancel = mnuCancel;
    c.mnuDeleteSong = mnuDeleteSong;
    c.popcopyToClipboard = popcopyToClipboard;

    EditorPanel::Host host;
    host.greyList = [this](bool grey) {
        TDBGrid1->setEnabled(!grey);
        if (grey) {
            const QColor text(0xB4, 0xB4, 0xB4);
            const QColor back(0xDC, 0xDC, 0xDC);
            QPalette p = TDBGrid1->palette();
            p.setColor(QPalette::Text, text);
            p.setColor(QPalette::Base, back);
            p.setColor(QPalette::Disabled, QPalette::Text, text);
            p.setColor(QPalette::Disabled, QPalette::Base, back);
            TDBGrid1->setPalette(p);
        } else {
            TDBGrid1->setPalette(QPalette());
        }
    };
    host.focusList = [this] { TDBGrid1->setFocus(); };
    host.repaintList = [this] { TDBGrid1->viewport()->update(); };
    host.displayDefault = [this](bool on) { DefaultButton::set(cmdDisplay, on); };
    host.otherCommandsEnabled = [this](bool state) {
        for (QWidget *w : std::initializer_list<QWidget *>{cmdPicture, cmdViewCats, cmdDisplay, cmdShowAll,
                                                            cmdSongBook, cmdViewFilter, txtSearch, chkSongBook})
            if (w)
                w->setEnabled(state);
        if (m_planPanel)
            m_planPanel->setButtonsEnabled(state);
        for (QMenu *m : {mnuFile, mnuView, mnuPrint})
            if (m)
                m->menuAction()->setEnabled(state);
        for (QAction *a : {mnuFilter, mnuAddToSongBook, mnuRemoveFromSongBook, mnuAttention, MnuClearAttention})
            if (a)
                a->setEnabled(state);
        if (frameFilter) {
            frameFilter->setEnabled(state);
            mnuEditCategories->setEnabled(state);
            // Filtered follows only while one of the filter's boxes is ticked.
            if (chkKey->isChecked() || chkCat->isChecked() || chkAuthors->isChecked())
                cmdFiltered->setEnabled(state);
        }
    };
    host.entryCommandsEnabled = [this](bool on) {
        mnuCategories->setEnabled(on);
        for (QAction *a : {popRemoveFromPlan, popAddToPlan, popAddToSongBook, popRemoveFromSongbook, popEditCategories})
            a->setEnabled(on);
        cmdDisplay->setEnabled(on);
    };
    host.categoriesEnabled = [this](bool on) { mnuCategories->setEnabled(on); };
    host.noEntryCommandsOff = [this] {
        mnuPrint->menuAction()->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{cmdPicture, cmdViewFilter, cmdViewCats})
            if (w)
                w->setEnabled(false);
        mnuFilter->setEnabled(false);
    };
    host.live = [this] { return !lblLive->isHidden(); };
    host.listCaption = [this] { return listCaption(); };
    host.setListCaption = [this](const QString &caption) { setListCaption(caption); };
    host.selectedTab = [this] { SelectedTab(); };
    host.showAll = [this] { cmdShowAll_Click(); };
    host.planRowsDeleted = [this](bool planShown, bool plannedDeleted) {
        if (planShown) {
            step([&] { datPrimaryRS->recordset().moveLast(); });
            m_planPanel->renumberAfterDeletion(true);
        } else if (plannedDeleted) {
            m_planPanel->cmdPlan_Click();
            m_planPanel->renumberAfterDeletion(false);
        }
    };
    host.leaveLive = [this] { Live(false); };
    host.takePreviewPending = [this] { return std::exchange(entryList.bPreviewPending, false); };

    m_editorPanel = new EditorPanel(c, std::move(host), this);
    m_editorPanel->loadPowerPointHook = [this] { presentationPanel->addPresentation(); };
    m_editorPanel->setUp();
    connect(presentationPanel, &PresentationPanel::entryEdited, m_editorPanel, &EditorPanel::SetEdit_Add);
}
