// The entry list's modes: all entries, favourites, one entry kind, entries
// needing attention and favourites not used.
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/searchpanel.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "library/listread.h"
#include "library/projectionlink.h"
#include "live/livestate.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/resumenext.h"
#include "presentation/presentationpanel.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

// Runs one step; a database error skips it.
} // namespace

QString FrmChorus::listCaption() const
{
    return entryListModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
}

void FrmChorus::setListCaption(const QString &caption)
{
    entryListModel->setCaption(EntryList::ColTitle, caption);
}

// Emptying the search box: when it held text, its change stops the search
// delay and ends the favourites listing and the search marking.
static void emptySearchBox(FrmChorus *w)
{
    w->searchPanel()->clearSearch();
}

void FrmChorus::cmdShowAll_Click()
{
    const int returnTo = entryList.lLastRef;
    emptySearchBox(this);
    if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(EntryList::Mode::All)))
        return;
    planState().planMode = false;
    planState().planListed = false;
    entryList.bFavouritesListed = false;
    dbStep([&] { datPrimaryRS->recordset().moveLast(); });
    setListCaption(EntryList::caption(datPrimaryRS->recordset().recordCount(),
                                      EntryList::captionSuffix(EntryList::Mode::All)));
    dbStep([&] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        rs.findFirst(QStringLiteral("C.Ref=?"), {returnTo});
        // Nothing remembered, or the entry is gone: the list opens at its top.
        if (rs.noMatch())
            rs.moveFirst();
    });
    TDBGrid1->setFocus();
}

void FrmChorus::cmdSongBook_Click()
{
    emptySearchBox(this);
    m_searchPanel->stopSearchDelay();
    if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(EntryList::Mode::Favourites)))
        return;
    jet::Recordset &rs = datPrimaryRS->recordset();
    if (rs.recordCount() == 0) {
        MsgBox(QStringLiteral("Nothing in Favourites!\r\n\r\nTo add to Favourites:\r\n"
                              "Right Click on an item then select \"Add to Favourites.\""),
               MsgButtons::OK, MsgIcon::Exclamation);
        cmdShowAll_Click();
        return;
    }
    dbStep([&] {
        if (rs.value(QStringLiteral("Ref")).toInt() != entryList.lLastFavouriteRef)
            rs.findFirst(QStringLiteral("C.Ref=?"), {entryList.lLastFavouriteRef});
    });
    planState().planMode = false;
    planState().planListed = false;
    entryList.bFavouritesListed = true;
    setListCaption(EntryList::caption(rs.recordCount(), EntryList::captionSuffix(EntryList::Mode::Favourites)));
    TDBGrid1->setFocus();
}

void FrmChorus::SelectedTab()
{
    // While an entry is added or edited only its own tab is selectable.
    if (!SSTab1->isTabEnabled(3))
        return;
    const int t = SSTab1->currentIndex();
    const auto mode = EntryList::kindModeOfTab(t);
    if (!mode) {
        help.HelpContextID = 1040;
        return;
    }
    if (!m_editorPanel->entryHeld() && !ListRead::from(*datPrimaryRS, EntryList::recordSource(*mode)))
        return;
    const int rows = datPrimaryRS->recordset().recordCount();
    presentationPanel->setPreviewEnabled(!(t == 2 && rows == 0));
    m_searchPanel->stopSearchDelay();
    planState().planMode = false;
    planState().planListed = false;
    entryList.bFavouritesListed = false;
    setListCaption(EntryList::caption(rows, EntryList::captionSuffix(*mode)));
    if (ProjectionLink::screen2Visible())
        return;
    TDBGrid1->setFocus();
    liveState().displayShown = false;
}

void FrmChorus::mnuAttention_Click()
{
    if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(EntryList::Mode::Attention)))
        return;
    MnuClearAttention->setEnabled(true);
    if (datPrimaryRS->recordset().recordCount() == 0) {
        MsgBox(QStringLiteral("No items are flagged as needing attention."), MsgButtons::OK, MsgIcon::Exclamation);
        cmdShowAll_Click();
        setListCaption(EntryList::caption(datPrimaryRS->recordset().recordCount(),
                                          EntryList::captionSuffix(EntryList::Mode::All)));
        TDBGrid1->setFocus();
        return;
    }
    setListCaption(EntryList::caption(datPrimaryRS->recordset().recordCount(),
                                      EntryList::captionSuffix(EntryList::Mode::Attention)));
    TDBGrid1->setFocus();
}

void FrmChorus::mnuNotSung_Click()
{
    BusyCursor::setBusy();
    if (!ListRead::from(*datPrimaryRS, EntryList::recordSource(EntryList::Mode::NotUsed))) {
        BusyCursor::setNormal();
        return;
    }
    jet::Recordset &rs = datPrimaryRS->recordset();
    dbStep([&] { rs.moveLast(); });
    const QString counted = EntryList::caption(rs.recordCount(), QString());
    setListCaption(counted);
    dbStep([&] { rs.moveFirst(); });
    setListCaption(counted + EntryList::captionSuffix(EntryList::Mode::NotUsed));
    if (rs.recordCount() == 0) {
        BusyCursor::setNormal();
        MsgBox(QStringLiteral("None!"), MsgButtons::OK, MsgIcon::Exclamation);
        cmdShowAll_Click();
    }
    planState().planMode = false;
    planState().planListed = false;
    entryList.bFavouritesListed = false;
    BusyCursor::setNormal();
    TDBGrid1->setFocus();
}
