// Deleting the current entry, and on request every other entry of the
// list: the rows go with their plan and category rows, a presentation's
// slide pictures with it; the list is read again and, when the plan lost
// entries, the plan is renumbered and shown.
#include "core/dbglobals.h"
#include "bible/biblepanel.h"
#include "editor/editorpanel.h"
#include "core/module1.h"
#include "editor/entrydelete.h"
#include "library/applytoall.h"
#include "library/librarystate.h"
#include "plan/planpanel.h"
#include "plan/planstate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "presentation/presentationpanel.h"
#include "settings/displaysettings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

#include <optional>

namespace {

// The rows of the list: the Ref of each, and the presentation files of
// those that have one. progress(done, total) runs after each
// ApplyToAll::kReadChunk rows.
struct ListedRows {
    QVector<qint64> refs;
    QStringList presentations;
};
ListedRows listedRows(const jet::Recordset &rs, const ApplyToAll::Progress &progress)
{
    ListedRows rows;
    const int ref = rs.fieldIndex(QStringLiteral("Ref"));
    const int file = rs.fieldIndex(QStringLiteral("PowerPointFile"));
    if (ref < 0)
        return rows;
    const int n = rs.recordCount();
    rows.refs.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QVariant v = rs.valueAt(i, ref);
        if (!v.isNull())
            rows.refs.append(v.toLongLong());
        if (file >= 0) {
            const QString name = rs.valueAt(i, file).toString();
            if (!name.isEmpty())
                rows.presentations << name;
        }
        if ((i + 1) % ApplyToAll::kReadChunk == 0)
            progress(i + 1, n);
    }
    return rows;
}

} // namespace

void EditorPanel::mnuDeleteSong_Click()
{
    const int tab = m_c.SSTab1->currentIndex();
    if (tab == 0) {
        libraryState().filterNeedsUpdate = true;
        SaveSetting(QStringLiteral("Filter"), QStringLiteral("Update"), QStringLiteral("Yes"));
    }
    // Only the presentation an add has just stored goes without a question;
    // an entry whose presentation file is missing is asked about like any.
    editor.bAddAbandoned = false;
    if (!(tab == 2 && editor.bAdding)) {
        if (MsgBox(EntryDelete::question(tab), MsgButtons::YesNo, MsgIcon::Question, 2) != MsgResult::Yes)
            return;
    }
    jet::Recordset &rs = m_c.datPrimaryRS->recordset();
    if (!gDb || !rs.hasCurrent())
        return;
    BusyCursor::setBusy();
    bool planned = false;
    try {
        const qint64 ref = rs.value(QStringLiteral("Ref")).toLongLong();
        const int position = rs.absolutePosition();
        const QString presentation = rs.value(QStringLiteral("PowerPointFile")).toString();
        planned = EntryDelete::anyPlanned(*gDb, {ref});
        if (!ReportDatabaseErrors([&] { EntryDelete::deleteEntries(*gDb, {ref}); })) {
            BusyCursor::setNormal();
            return;
        }
        if (tab == 2 || !presentation.isEmpty())
            m_c.presentationPanel->removePresentationSlides(presentation);
        if (tab == 1)
            step([&] { m_c.biblePanel->Black(); });

        // The list without the entry, on the row that took its place.
        m_c.datPrimaryRS->refresh();
        const int count = rs.hasCurrent() ? rs.recordCount() : 0;
        if (tab == 1 && count == 0) {
            ui.txtBCV->clear();
            ui.txtBCV2->clear();
            ui.txtScripture->clear();
        }
        if (count > 0 && position > 0)
            rs.setAbsolutePosition(std::min(position, count - 1));

        if (displaySettings().applyToAll && count > 0) {
            BusyCursor::setNormal();
            if (MsgBox(EntryDelete::allQuestion(count), MsgButtons::YesNo, MsgIcon::Question, 2) == MsgResult::Yes) {
                BusyCursor::setBusy();
                // Every row or none, in one transaction written in chunks
                // with the window painted between them; a refusal part way
                // leaves every entry stored, and the list read again shows
                // them. The database's message comes after the progress box.
                ListedRows listed;
                bool othersPlanned = false;
                std::optional<jet::Error> refused;
                {
                    ApplyToAll::ProgressBox box(m_c.window, QStringLiteral("Deleting the entries..."));
                    try {
                        listed = listedRows(rs, box.reading());
                        othersPlanned = EntryDelete::anyPlanned(*gDb, listed.refs);
                        EntryDelete::deleteEntries(*gDb, listed.refs, box.callback());
                    } catch (const jet::Error &e) {
                        refused = e;
                    }
                }
                if (refused) {
                    ShowDatabaseError(*refused);
                } else {
                    planned = planned || othersPlanned;
                    for (const QString &file : listed.presentations)
                        m_c.presentationPanel->removePresentationSlides(file);
                }
                m_c.datPrimaryRS->refresh();
            }
            BusyCursor::setBusy();
        }
    } catch (const jet::Error &) {
        BusyCursor::setNormal();
        return;
    }

    SetCancel_Update();
    if (!rs.hasCurrent() || rs.recordCount() == 0)
        m_host.showAll();
    const bool planMode = planState().planMode;
    m_host.selectedTab();
    if (planMode || planned)
        m_host.planRowsDeleted(planMode, planned);
    // The preview shows the entry the list now stands on.
    step([&] { SetUpViewPosition(); });
    ui.Timer3->start();
    BusyCursor::setNormal();
}
