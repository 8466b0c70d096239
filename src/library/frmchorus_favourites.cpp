// Favourites and the attention flag: adding the current entry to the
// favourites or removing it, optionally for the whole list, and clearing
// the current entry's attention flag.
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

template <class F>
void step(F &&f)
{
    try {
        f();
    } catch (const jet::Error &) {
    }
}

// Sets the favourite flag on the current entry, then, when the operator
// agrees, on every row of the list.
void setFavourite(FrmChorus *w, bool on)
{
    DataControl *dc = w->datPrimaryRS;
    step([&] {
        jet::Recordset &rs = dc->recordset();
        rs.edit();
        rs.setValue(QStringLiteral("Songbook"), on ? -1 : 0);
        dc->updateRecord();
    });

    if (gApplyToAll) {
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
                step([&] {
                    jet::Recordset all = dc->recordset().clone();
                    all.moveFirst();
                    while (!all.eof()) {
                        // A row that cannot be stored is passed over.
                        try {
                            all.edit();
                            all.setValue(QStringLiteral("Songbook"), on ? -1 : 0);
                            all.update();
                        } catch (const jet::Error &) {
                            if (all.editMode() != jet::Recordset::EditNone)
                                all.cancelUpdate();
                        }
                        all.moveNext();
                    }
                });
                step([&] { dc->refresh(); });
                BusyCursor::setNormal();
            }
        }
    }
    w->TDBGrid1->setFocus();
    w->cmdDisplay->setDefault(true);
}

} // namespace

void FrmChorus::mnuAddToSongBook_Click()
{
    setFavourite(this, true);
}

void FrmChorus::mnuRemoveFromSongBook_Click()
{
    setFavourite(this, false);
}

void FrmChorus::MnuClearAttention_Click()
{
    jet::Recordset &rs = datPrimaryRS->recordset();
    const int rows = rs.recordCount();
    int cleared = 0;
    step([&] {
        // Without a current entry nothing is flagged to clear.
        if (!rs.hasCurrent() || !gDb)
            return;
        cleared = gDb->execute(QStringLiteral("Update Chorus set [Mod]=0 where Ref=? And [Mod] = -1"),
                               {rs.value(QStringLiteral("Ref"))});
    });
    if (cleared == 0) {
        MsgBox(QStringLiteral("Nothing to clear"), MsgButtons::OK, MsgIcon::Exclamation);
        MnuClearAttention->setEnabled(false);
        return;
    }
    MsgBox(QStringLiteral("Attention cleared for '") + txtTitle->text() + QStringLiteral("'"), MsgButtons::OK,
           MsgIcon::Information);
    if (rows == 1)
        cmdShowAll_Click();
    else
        mnuAttention_Click();
    TDBGrid1->setFocus();
}
