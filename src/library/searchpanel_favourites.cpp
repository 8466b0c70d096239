// Favourites and the attention flag: adding the current entry to the
// favourites or removing it, optionally for the whole list, and clearing
// the current entry's attention flag.
#include "library/searchpanel.h"

#include "core/dbglobals.h"
#include "core/module1.h"
#include "library/applytoall.h"
#include "library/entrylist.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/msgbox.h"
#include "platform/resumenext.h"
#include "settings/displaysettings.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Sets the favourite flag on the current entry, then, when the operator
// agrees, on every row of the list. A write the database refuses is
// reported and ends the command with nothing more changed.
void SearchPanel::setFavourite(bool on)
{
    // Storing the row would store, or drop, what the operator holds for
    // Update or Cancel: the entry stays as it is until then.
    if (m_host.entryHeld())
        return;
    DataControl *dc = m_entries;
    const auto finish = [this] {
        m_host.focusList();
        m_host.displayDefault();
    };
    bool stored = true;
    try {
        jet::Recordset &rs = dc->recordset();
        rs.edit();
        rs.setValue(QStringLiteral("Songbook"), on ? -1 : 0);
        dc->updateRecord();
    } catch (const jet::Error &e) {
        // Without a current row there is nothing to store; a refusal is told.
        if (dc->recordset().editMode() != jet::Recordset::EditNone)
            dc->recordset().cancelUpdate();
        if (e.number() != jet::ErrorNumber::NoCurrentRecord) {
            ShowDatabaseError(e);
            stored = false;
        }
    }
    if (!stored) {
        finish();
        return;
    }

    if (displaySettings().applyToAll) {
        const int rows = dc->recordset().recordCount();
        // Adding asks about the others; removing counts the current one too.
        const int n = on ? rows - 1 : rows;
        if (n > 0) {
            const QString question = on ? QStringLiteral("Do you wish to apply this to all other (")
                                        : QStringLiteral("Do you wish to apply this to all (");
            if (MsgBox(question + QString::number(n) + QStringLiteral(") items in the list?"), MsgButtons::YesNo,
                       MsgIcon::Question, 2)
                == MsgResult::Yes) {
                BusyCursor::setBusy();
                // Every row or none: the list is read again either way, so
                // it shows what is stored, on the entry the operator was on.
                if (const auto db = dc->recordset().database()) {
                    ApplyToAll::ProgressBox box(FrameSearch->window(), QStringLiteral("Updating the list..."));
                    ReportDatabaseErrors([&] {
                        ApplyToAll::setColumns(*db, {{QStringLiteral("Songbook"), on ? -1 : 0}},
                                               ApplyToAll::listedRefs(dc->recordset(), box.reading()), box.callback());
                    });
                }
                dbStep([&] { EntryList::refreshOnSameEntry(*dc); });
                BusyCursor::setNormal();
            }
        }
    }
    finish();
}

void SearchPanel::mnuAddToSongBook_Click()
{
    setFavourite(true);
}

void SearchPanel::mnuRemoveFromSongBook_Click()
{
    setFavourite(false);
}

void SearchPanel::MnuClearAttention_Click()
{
    jet::Recordset &rs = m_entries->recordset();
    const int rows = rs.recordCount();
    int cleared = 0;
    // Without a current entry nothing is flagged to clear. A refusal of
    // the database is told as such: the flag stays, and so does the item.
    if (rs.hasCurrent() && gDb
        && !ReportDatabaseErrors([&] {
               cleared = gDb->execute(QStringLiteral("Update Chorus set [Mod]=0 where Ref=? And [Mod] = -1"),
                                      {rs.value(QStringLiteral("Ref"))});
           })) {
        m_host.focusList();
        return;
    }
    if (cleared == 0) {
        MsgBox(QStringLiteral("Nothing to clear"), MsgButtons::OK, MsgIcon::Exclamation);
        m_clearAttention->setEnabled(false);
        return;
    }
    MsgBox(QStringLiteral("Attention cleared for '") + m_host.entryTitle() + QStringLiteral("'"), MsgButtons::OK,
           MsgIcon::Information);
    if (rows == 1)
        m_host.showAll();
    else
        m_host.showAttention();
    m_host.focusList();
}
