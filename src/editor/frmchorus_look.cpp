// The entry's look on the main window: text and background colour, font,
// size and outline, each offered for every entry of the list when apply to
// all is on. The hidden label lblTest carries the look for the preview and
// the projection.
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "editor/entrylook.h"
#include "editor/frmchorus_editorparts.h"
#include "library/applytoall.h"
#include "library/entrylist.h"
#include "library/projectionlink.h"
#include "live/livestate.h"
#include "platform/defaultbutton.h"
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
#include "projection/screen2.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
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

// Focus of the size box, the font list and the outline box.
bool lookFocus(FrmChorus *m, QObject *o, QEvent *e)
{
    const bool in = e->type() == QEvent::FocusIn;
    if (o == m->txtFontSize) {
        if (in)
            m->txtFontSize_GotFocus();
        else
            m->txtFontSize_LostFocus();
    } else if (o == m->lstFonts) {
        m->look.bFontListFocus = in;
    } else if (o == m->chkOutline) {
        m->look.bOutlineFocus = in;
    }
    return false;
}

// Rows written to the whole list while an entry was edited: the list is
// read again once the edit is over.
bool g_listStale = false;

void rereadList(FrmChorus &w)
{
    g_listStale = false;
    step([&] { EntryList::refreshOnSameEntry(*w.datPrimaryRS); });
}

} // namespace

std::function<std::optional<int>(int start)> FrmChorus::chooseColour = [](int start) -> std::optional<int> {
    const QColor c = QColorDialog::getColor(EntryList::colourFromNumber(start), frmChorus());
    if (!c.isValid())
        return std::nullopt;
    return int(ProjectionColour::fromQColor(c));
};

void EditorParts::setUpEntryLook(FrmChorus &w)
{
    w.cmdFore->setText(QStringLiteral("Font"));
    w.cmdFore->setToolTip(QStringLiteral("Set the font colour."));
    w.cmdBack->setToolTip(QStringLiteral("Set the background colour (if no picture set)"));
    QObject::connect(w.cmdFore, &QPushButton::clicked, &w, &FrmChorus::cmdFore_Click);
    QObject::connect(w.cmdBack, &QPushButton::clicked, &w, &FrmChorus::cmdBack_Click);
    // A pick of the operator's; the list set from code does not count.
    QObject::connect(w.lstFonts, &QComboBox::activated, &w, &FrmChorus::lstFonts_Click);
    QObject::connect(w.txtFont, &QLineEdit::textChanged, &w, &FrmChorus::txtFont_Change);
    QObject::connect(w.txtFontSize, &QLineEdit::textChanged, &w, &FrmChorus::txtFontSize_Change);
    QObject::connect(w.chkOutline, &QCheckBox::stateChanged, &w, &FrmChorus::chkOutline_Click);
    EventHook::install(&w, {w.txtFontSize, w.lstFonts, w.chkOutline}, {QEvent::FocusIn, QEvent::FocusOut},
                       [m = &w](QObject *o, QEvent *e) { return lookFocus(m, o, e); });
}

void FrmChorus::applyLookToAll(const QString &column, const QVariant &value)
{
    jet::Recordset &rs = datPrimaryRS->recordset();
    const int n = rs.isOpen() && rs.hasCurrent() ? rs.recordCount() : 0;
    if (n <= 0 || !gDb)
        return;
    if (MsgBox(EntryLook::applyQuestion(n), MsgButtons::YesNo, MsgIcon::Question, 2) != MsgResult::Yes)
        return;
    BusyCursor::setBusy();
    {
        // Every row or none, the window painted meanwhile.
        ApplyToAll::ProgressBox box(this, QStringLiteral("Updating the list..."));
        ReportDatabaseErrors([&] {
            ApplyToAll::setColumns(*gDb, {{column, value}}, ApplyToAll::listedRefs(rs, box.reading()),
                                   box.callback());
        });
    }
    // The list shows what is stored, on the same entry; an edit under way
    // is left alone, and the list is read once it has ended.
    if (ownEnabled(cmdEdit) && !editor.bAdding)
        rereadList(*this);
    else
        g_listStale = true;
    BusyCursor::setNormal();
}

void EditorParts::rereadListIfStale(FrmChorus &w)
{
    if (!g_listStale)
        return;
    // After the handler that ended the edit, never inside it.
    QTimer::singleShot(0, &w, [&w] {
        if (!g_listStale || !ownEnabled(w.cmdEdit) || w.editor.bAdding)
            return;
        rereadList(w);
    });
}

// ---- Colours ---------------------------------------------------------------------

void FrmChorus::cmdFore_Click()
{
    const auto chosen = chooseColour(int(ProjectionColour::fromQColor(lblTest->palette().color(QPalette::WindowText))));
    if (!chosen)
        return;
    const QColor c = EntryList::colourFromNumber(*chosen);
    setColour(lblTest, QPalette::WindowText, c);
    setColour(lblTest2, QPalette::WindowText, c);
    lblForeColor->setText(QString::number(*chosen));
    if (gApplyToAll)
        applyLookToAll(QStringLiteral("ForeColor"), *chosen);
    step([&] { entryListPanel()->grid()->setFocus(); });
    DefaultButton::set(cmdDisplay);
}

void FrmChorus::cmdBack_Click()
{
    const auto chosen = chooseColour(int(ProjectionColour::fromQColor(lblTest->palette().color(QPalette::Window))));
    if (!chosen)
        return;
    const QColor c = EntryList::colourFromNumber(*chosen);
    for (QWidget *w : std::initializer_list<QWidget *>{lblTest, lblTest2, Picture1})
        setColour(w, QPalette::Window, c);
    lblBackColor->setText(QString::number(*chosen));
    if (gApplyToAll)
        applyLookToAll(QStringLiteral("BackColor"), *chosen);
    step([&] { entryListPanel()->grid()->setFocus(); });
    DefaultButton::set(cmdDisplay);
}

// ---- Font ------------------------------------------------------------------------

void FrmChorus::lstFonts_Click()
{
    if (gInRecordChange || look.bFontListBusy)
        return;
    look.bFontListBusy = true;
    step([&] { txtFont->setText(lstFonts->currentText()); });
    step([&] {
        QFont f = lblTest->font();
        f.setFamily(txtFont->text());
        lblTest->setFont(f);
        boldNotItalic(lblTest2);
    });
    if (gApplyToAll)
        applyLookToAll(QStringLiteral("Font"), txtFont->text());
    look.bFontListBusy = false;
}

void FrmChorus::txtFont_Change()
{
    if (gFormLoading || gScreenDriven)
        return;
    // A font chosen for the entry makes Update and Cancel the way out; the
    // box filled from a row does not.
    if (datPrimaryRS->dataChanged(txtFont))
        offerUpdateCancel();
    step([&] {
        QFont f = lblTest2->font();
        f.setFamily(txtFont->text());
        lblTest2->setFont(f);
    });
    if (look.bFontListBusy)
        return;
    selectEntryFont();
}

void FrmChorus::selectEntryFont()
{
    // A font this system lacks is shown with a stand-in; the entry keeps
    // the name it has, and no stand-in is ever stored for it.
    const QString stored = txtFont->text();
    if (stored.isEmpty())
        return;
    const QString shown = EntryLook::shownFont(stored);
    int i = shown.isEmpty() ? -1 : lstFonts->findText(shown, Qt::MatchFixedString);
    if (i < 0 && !shown.isEmpty()) {
        // A name the font system stands in for is listed as the entries
        // name it, in its sorted place.
        i = 0;
        while (i < lstFonts->count() && lstFonts->itemText(i).compare(shown, Qt::CaseInsensitive) < 0)
            ++i;
        lstFonts->insertItem(i, shown);
    }
    lstFonts->setCurrentIndex(i);
    QFont f = lblTest->font();
    f.setFamily(shown.isEmpty() ? stored : shown);
    lblTest->setFont(f);
    QFont f2 = lblTest2->font();
    f2.setFamily(lblTest->font().family());
    lblTest2->setFont(f2);
}

// ---- Size ------------------------------------------------------------------------

void FrmChorus::TestFontSize()
{
    const EntryLook::SizeCheck check = EntryLook::checkSize(txtFontSize->text());
    if (!check.size)
        return;
    if (check.text != txtFontSize->text())
        txtFontSize->setText(check.text);
    QFont f = lblTest->font();
    f.setPointSizeF(*check.size);
    lblTest->setFont(f);
}

void FrmChorus::txtFontSize_Change()
{
    step([&] { TestFontSize(); });
    boldNotItalic(lblTest);
    if (datPrimaryRS->dataChanged(txtFontSize) && look.bSizeFocus)
        SetEdit_Add();
}

void FrmChorus::txtFontSize_GotFocus()
{
    look.iSizeOnFocus = short(roundedSize(txtFontSize->text()));
    look.bSizeFocus = true;
}

void FrmChorus::txtFontSize_LostFocus()
{
    look.bSizeFocus = false;
    const QString left = EntryLook::sizeOnLeaving(txtFontSize->text(), !ownEnabled(cmdEdit));
    if (left != txtFontSize->text())
        txtFontSize->setText(left);
    editor.iLastBox = 13;
    editor.iLastCaret = 1;
    const int size = roundedSize(txtFontSize->text());
    if (size == look.iSizeOnFocus)
        return;
    look.iSizeOnFocus = short(size);
    if (gApplyToAll)
        applyLookToAll(QStringLiteral("FontSize"), int(look.iSizeOnFocus));
}

// ---- Outline ---------------------------------------------------------------------

void FrmChorus::chkOutline_Click()
{
    if (editor.bAdding || !datPrimaryRS->dataChanged(chkOutline))
        return;
    const bool ticked = chkOutline->checkState() == Qt::Checked;
    const bool projected = ProjectionLink::screen2Visible();
    if (projected && look.bOutlineFocus) {
        // The operator switches the projected text at once.
        step([&] {
            if (screen2Loaded() && screen2()->lblScreen[0])
                screen2()->lblScreen[0]->setOutLineShown(ticked);
        });
        return;
    }
    if (projected || !gApplyToAll)
        return;
    liveState().displayShown = false;
    applyLookToAll(QStringLiteral("Outline"), ticked ? -1 : 0);
}
