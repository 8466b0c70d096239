// What a change of tab shows and allows of the editor's controls: the
// header laid out for the tab, the commands' tips and states, the font
// list, the outline box, the verse panel and the liturgy's cover.
#include "editor/editorpanel.h"

#include "core/maintabs.h"
#include "library/filterpanel.h"
#include "platform/ownenabled.h"
#include "presentation/presentationpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

QWidget *EditorPanel::headerControl(int control) const
{
    switch (MainTabs::HeaderControl(control)) {
    case MainTabs::Title: return ui.txtTitle;
    case MainTabs::TitleLabel: return ui.lblLabels[20];
    case MainTabs::Key: return ui.txtKey;
    case MainTabs::KeyLabel: return ui.lblLabels[23];
    case MainTabs::Copyright: return ui.txtCopyright;
    case MainTabs::Label12: return ui.lblLabels[12];
    case MainTabs::StartVerse: return ui.txtBCV;
    case MainTabs::Music: return ui.txtMusic;
    case MainTabs::Label10: return ui.lblLabels[10];
    case MainTabs::EndVerse: return ui.txtBCV2;
    case MainTabs::Author: return ui.txtAuthor;
    case MainTabs::AuthorLabel: return ui.lblLabels[15];
    case MainTabs::Scripture: return ui.txtScripture;
    case MainTabs::Fonts: return ui.lstFonts;
    case MainTabs::FontLabel: return ui.lblLabels[14];
    case MainTabs::FontSize: return ui.txtFontSize;
    case MainTabs::FontSizeLabel: return ui.lblLabels[11];
    case MainTabs::Sequence: return ui.txtSequence;
    case MainTabs::SequenceLabel: return ui.lblLabels[22];
    case MainTabs::Comments: return ui.txtComments;
    case MainTabs::CommentsLabel: return ui.lblLabels[13];
    case MainTabs::FramePP: return m_c.presentationPanel ? m_c.presentationPanel->showControls() : nullptr;
    case MainTabs::FrameDisplay: return ui.FrameDisplay;
    case MainTabs::FrameCat: return m_c.filterPanel ? m_c.filterPanel->categoriesFrame() : nullptr;
    case MainTabs::HeaderControlCount: break;
    }
    return nullptr;
}

// Covered controls keep their state.
void EditorPanel::showForTab(int tab)
{
    const MainTabs::HeaderLayout layout = MainTabs::headerFor(tab);
    for (int i = 0; i < MainTabs::HeaderControlCount; ++i) {
        QWidget *control = headerControl(i);
        if (!control)
            continue;
        if (layout.placement[std::size_t(i)] == MainTabs::Placement::Shown)
            control->show();
        else if (layout.placement[std::size_t(i)] == MainTabs::Placement::Hidden)
            control->hide();
    }
    if (!layout.label12.isEmpty())
        ui.lblLabels[12]->setText(layout.label12);
    if (!layout.label10.isEmpty())
        ui.lblLabels[10]->setText(layout.label10);
}

void EditorPanel::showTipsForTab(int tab)
{
    const MainTabs::TabTexts texts = MainTabs::textsFor(tab);
    if (texts.addToolTip)
        ui.cmdAdd->setToolTip(*texts.addToolTip);
    if (texts.editToolTip)
        ui.cmdEdit->setToolTip(*texts.editToolTip);
}

void EditorPanel::setAddEnabled(bool on) { ui.cmdAdd->setEnabled(on); }

void EditorPanel::setEditEnabled(bool on) { ui.cmdEdit->setEnabled(on); }

void EditorPanel::setAddItemEnabled(bool on) { ui.mnuAdd->setEnabled(on); }

void EditorPanel::setOutlineEnabled(bool on) { ui.chkOutline->setEnabled(on); }

void EditorPanel::setFontListEnabled(bool on) { ui.lstFonts->setEnabled(on); }

void EditorPanel::holdVersePanel(bool liturgy)
{
    if (liturgy) {
        // A liturgy entry has only one text: the panel stays at its end.
        ui.VScroll1->setValue(MainTabs::kVersePanelBottom);
        ui.VScroll1->setEnabled(false);
    } else {
        ui.VScroll1->setEnabled(true);
    }
}

void EditorPanel::showLiturgyCover(bool on) { ui.txtLiturgyCover->setVisible(on); }

void EditorPanel::editModeCommands()
{
    ui.cmdUpdate->setEnabled(true);
    ui.cmdCancel->setEnabled(true);
    ui.mnuUpdate->setEnabled(true);
    m_c.mnuEdit->setEnabled(true);
    ui.mnuCancel->setEnabled(true);
    ui.cmdAdd->setEnabled(false);
    ui.cmdEdit->setEnabled(false);
    ui.mnuAdd->setEnabled(false);
}

void EditorPanel::setUpdateCancelEnabled(bool on)
{
    ui.cmdUpdate->setEnabled(on);
    ui.cmdCancel->setEnabled(on);
    ui.mnuUpdate->setEnabled(on);
    ui.mnuCancel->setEnabled(on);
}

void EditorPanel::commandsOff()
{
    for (QWidget *c : std::initializer_list<QWidget *>{ui.cmdEdit, ui.cmdAdd, ui.cmdUpdate, ui.cmdCancel})
        c->setEnabled(false);
    for (QAction *a : {ui.mnuEditSong, ui.mnuAdd, ui.mnuUpdate, ui.mnuCancel})
        a->setEnabled(false);
}

bool EditorPanel::editAllowed() const { return ownEnabled(ui.cmdEdit); }

bool EditorPanel::addAllowed() const { return ownEnabled(ui.cmdAdd); }

bool EditorPanel::editSwitchedOff() const { return ui.cmdEdit->testAttribute(Qt::WA_ForceDisabled); }
