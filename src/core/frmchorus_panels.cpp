// The main window's panels wired to the rest of the window: each set-up
// hands a panel the controls it works on and answers what it asks.
#include "core/frmchorus.h"

#include "bible/biblepanel.h"
#include "editor/editorpanel.h"
#include "platform/datacontrol.h"
#include "platform/defaultbutton.h"
#include "platform/resumenext.h"
#include "presentation/presentationpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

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
        for (QWidget *w : std::initializer_list<QWidget *>{cmdPicture, cmdViewCats, cmdDisplay, cmdPlan, cmdShowAll,
                                                            cmdClearPlan, cmdSongBook, cmdViewFilter, txtSearch,
                                                            chkSongBook})
            if (w)
                w->setEnabled(state);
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
            plan.iOldPlanNumber = 1;
        } else if (plannedDeleted) {
            cmdPlan_Click();
        }
        plan.bPlanRowsDeleted = true;
        Timer2->start();
    };
    host.leaveLive = [this] { Live(false); };
    host.takePreviewPending = [this] { return std::exchange(entryList.bPreviewPending, false); };

    m_editorPanel = new EditorPanel(c, std::move(host), this);
    m_editorPanel->loadPowerPointHook = [this] { presentationPanel->addPresentation(); };
    m_editorPanel->setUp();
    connect(presentationPanel, &PresentationPanel::entryEdited, m_editorPanel, &EditorPanel::SetEdit_Add);
}
