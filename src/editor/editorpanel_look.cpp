// The entry's look: text and background colour, font,
// size and outline, each offered for every entry of the list when apply to
// all is on. The hidden label lblTest carries the look for the preview and
// the projection.
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "editor/editorpanel.h"
#include "core/module1.h"
#include "editor/entrylook.h"
#include "library/applytoall.h"
#include "library/entrylist.h"
#include "library/librarystate.h"
#include "library/projectionlink.h"
#include "live/livestate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/eventhook.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/ownenabled.h"
#include "platform/outlinehost.h"
#include "platform/resumenext.h"
#include "projection/projectioncolour.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "settings/displaysettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

void setColour(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

void boldNotItalic(QLabel *l)
{
    QFont f = l->font();
    f.setBold(true);
    f.setItalic(false);
    l->setFont(f);
}

int roundedSize(const QString &text)
{
    return int(std::lround(NumberText::leadingNumber(text)));
}

} // namespace

std::function<std::optional<int>(int start)> EditorPanel::chooseColour = [](int start) -> std::optional<int> {
    const QColor c = QColorDialog::getColor(EntryList::colourFromNumber(start), QApplication::activeWindow());
    if (!c.isValid())
        return std::nullopt;
    return int(ProjectionColour::fromQColor(c));
};

// Focus of the size box, the font list and the outline box.
bool EditorPanel::lookFocus(QObject *o, QEvent *e)
{
    const bool in = e->type() == QEvent::FocusIn;
    if (o == ui.txtFontSize) {
        if (in)
            txtFontSize_GotFocus();
        else
            txtFontSize_LostFocus();
    } else if (o == ui.lstFonts) {
        look.bFontListFocus = in;
    } else if (o == ui.chkOutline) {
        look.bOutlineFocus = in;
    }
    return false;
}

void EditorPanel::rereadList()
{
    look.bListStale = false;
    step([&] { EntryList::refreshOnSameEntry(*m_c.datPrimaryRS); });
}

void EditorPanel::setUpEntryLook()
{
    ui.cmdFore->setText(QStringLiteral("Font"));
    ui.cmdFore->setToolTip(QStringLiteral("Set the font colour."));
    ui.cmdBack->setToolTip(QStringLiteral("Set the background colour (if no picture set)"));
    connect(ui.cmdFore, &QPushButton::clicked, this, &EditorPanel::cmdFore_Click);
    connect(ui.cmdBack, &QPushButton::clicked, this, &EditorPanel::cmdBack_Click);
    // A pick of the operator's; the list set from code does not count.
    connect(ui.lstFonts, &QComboBox::activated, this, &EditorPanel::lstFonts_Click);
    connect(ui.txtFont, &QLineEdit::textChanged, this, &EditorPanel::txtFont_Change);
    connect(ui.txtFontSize, &QLineEdit::textChanged, this, &EditorPanel::txtFontSize_Change);
    connect(ui.chkOutline, &QCheckBox::stateChanged, this, &EditorPanel::chkOutline_Click);
    EventHook::install(this, {ui.txtFontSize, ui.lstFonts, ui.chkOutline}, {QEvent::FocusIn, QEvent::FocusOut},
                       [this](QObject *o, QEvent *e) { return lookFocus(o, e); });
}

void EditorPanel::applyLookToAll(const QString &column, const QVariant &value)
{
    jet::Recordset &rs = m_c.datPrimaryRS->recordset();
    const int n = rs.isOpen() && rs.hasCurrent() ? rs.recordCount() : 0;
    if (n <= 0 || !gDb)
        return;
    if (MsgBox(EntryLook::applyQuestion(n), MsgButtons::YesNo, MsgIcon::Question, 2) != MsgResult::Yes)
        return;
    BusyCursor::setBusy();
    {
        // Every row or none, the window painted meanwhile.
        ApplyToAll::ProgressBox box(m_c.window, QStringLiteral("Updating the list..."));
        ReportDatabaseErrors([&] {
            ApplyToAll::setColumns(*gDb, {{column, value}}, ApplyToAll::listedRefs(rs, box.reading()),
                                   box.callback());
        });
    }
    // The list shows what is stored, on the same entry; an edit under way
    // is left alone, and the list is read once it has ended.
    if (ownEnabled(ui.cmdEdit) && !editor.bAdding)
        rereadList();
    else
        look.bListStale = true;
    BusyCursor::setNormal();
}

void EditorPanel::rereadListIfStale()
{
    if (!look.bListStale)
        return;
    // After the handler that ended the edit, never inside it.
    QTimer::singleShot(0, this, [this] {
        if (!look.bListStale || !ownEnabled(ui.cmdEdit) || editor.bAdding)
            return;
        rereadList();
    });
}

// ---- Colours ---------------------------------------------------------------------

void EditorPanel::cmdFore_Click()
{
    const auto chosen = chooseColour(int(ProjectionColour::fromQColor(ui.lblTest->palette().color(QPalette::WindowText))));
    if (!chosen)
        return;
    const QColor c = EntryList::colourFromNumber(*chosen);
    setColour(ui.lblTest, QPalette::WindowText, c);
    setColour(ui.lblTest2, QPalette::WindowText, c);
    ui.lblForeColor->setText(QString::number(*chosen));
    if (displaySettings().applyToAll)
        applyLookToAll(QStringLiteral("ForeColor"), *chosen);
    step([&] { m_host.focusList(); });
    m_host.displayDefault(true);
}

void EditorPanel::cmdBack_Click()
{
    const auto chosen = chooseColour(int(ProjectionColour::fromQColor(ui.lblTest->palette().color(QPalette::Window))));
    if (!chosen)
        return;
    const QColor c = EntryList::colourFromNumber(*chosen);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.lblTest, ui.lblTest2, ui.Picture1})
        setColour(w, QPalette::Window, c);
    ui.lblBackColor->setText(QString::number(*chosen));
    if (displaySettings().applyToAll)
        applyLookToAll(QStringLiteral("BackColor"), *chosen);
    step([&] { m_host.focusList(); });
    m_host.displayDefault(true);
}

// ---- Font ------------------------------------------------------------------------

void EditorPanel::lstFonts_Click()
{
    if (libraryState().inRecordChange || look.bFontListBusy)
        return;
    look.bFontListBusy = true;
    step([&] { ui.txtFont->setText(ui.lstFonts->currentText()); });
    step([&] {
        QFont f = ui.lblTest->font();
        f.setFamily(ui.txtFont->text());
        ui.lblTest->setFont(f);
        boldNotItalic(ui.lblTest2);
    });
    if (displaySettings().applyToAll)
        applyLookToAll(QStringLiteral("Font"), ui.txtFont->text());
    look.bFontListBusy = false;
}

void EditorPanel::txtFont_Change()
{
    if (appState().formLoading || projectionState().screenDriven)
        return;
    // A font chosen for the entry makes Update and Cancel the way out; the
    // box filled from a row does not.
    if (m_c.datPrimaryRS->dataChanged(ui.txtFont))
        offerUpdateCancel();
    step([&] {
        QFont f = ui.lblTest2->font();
        f.setFamily(ui.txtFont->text());
        ui.lblTest2->setFont(f);
    });
    if (look.bFontListBusy)
        return;
    selectEntryFont();
}

void EditorPanel::selectEntryFont()
{
    // A font this system lacks is shown with a stand-in; the entry keeps
    // the name it has, and no stand-in is ever stored for it.
    const QString stored = ui.txtFont->text();
    if (stored.isEmpty())
        return;
    const QString shown = EntryLook::shownFont(stored);
    int i = shown.isEmpty() ? -1 : ui.lstFonts->findText(shown, Qt::MatchFixedString);
    if (i < 0 && !shown.isEmpty()) {
        // A name the font system stands in for is listed as the entries
        // name it, in its sorted place.
        i = 0;
        while (i < ui.lstFonts->count() && ui.lstFonts->itemText(i).compare(shown, Qt::CaseInsensitive) < 0)
            ++i;
        ui.lstFonts->insertItem(i, shown);
    }
    ui.lstFonts->setCurrentIndex(i);
    QFont f = ui.lblTest->font();
    f.setFamily(shown.isEmpty() ? stored : shown);
    ui.lblTest->setFont(f);
    QFont f2 = ui.lblTest2->font();
    f2.setFamily(ui.lblTest->font().family());
    ui.lblTest2->setFont(f2);
}

// ---- Size ------------------------------------------------------------------------

void EditorPanel::TestFontSize()
{
    const EntryLook::SizeCheck check = EntryLook::checkSize(ui.txtFontSize->text());
    if (!check.size)
        return;
    if (check.text != ui.txtFontSize->text())
        ui.txtFontSize->setText(check.text);
    QFont f = ui.lblTest->font();
    f.setPointSizeF(*check.size);
    ui.lblTest->setFont(f);
}

void EditorPanel::txtFontSize_Change()
{
    step([&] { TestFontSize(); });
    boldNotItalic(ui.lblTest);
    if (m_c.datPrimaryRS->dataChanged(ui.txtFontSize) && look.bSizeFocus)
        SetEdit_Add();
}

void EditorPanel::txtFontSize_GotFocus()
{
    look.iSizeOnFocus = short(roundedSize(ui.txtFontSize->text()));
    look.bSizeFocus = true;
}

void EditorPanel::txtFontSize_LostFocus()
{
    look.bSizeFocus = false;
    const QString left = EntryLook::sizeOnLeaving(ui.txtFontSize->text(), !ownEnabled(ui.cmdEdit));
    if (left != ui.txtFontSize->text())
        ui.txtFontSize->setText(left);
    editor.iLastBox = 13;
    editor.iLastCaret = 1;
    const int size = roundedSize(ui.txtFontSize->text());
    if (size == look.iSizeOnFocus)
        return;
    look.iSizeOnFocus = short(size);
    if (displaySettings().applyToAll)
        applyLookToAll(QStringLiteral("FontSize"), int(look.iSizeOnFocus));
}

// ---- Outline ---------------------------------------------------------------------

void EditorPanel::chkOutline_Click()
{
    if (editor.bAdding || !m_c.datPrimaryRS->dataChanged(ui.chkOutline))
        return;
    const bool ticked = ui.chkOutline->checkState() == Qt::Checked;
    const bool projected = ProjectionLink::screen2Visible();
    if (projected && look.bOutlineFocus) {
        // The operator switches the projected text at once.
        step([&] {
            if (screen2Loaded() && screen2()->lblScreen[0])
                screen2()->lblScreen[0]->setOutLineShown(ticked);
        });
        return;
    }
    if (projected || !displaySettings().applyToAll)
        return;
    liveState().displayShown = false;
    applyLookToAll(QStringLiteral("Outline"), ticked ? -1 : 0);
}
