// The current entry change: what follows a row of the list becoming the
// current entry, and the check before the data control leaves a row.
#include "library/entrylistpanel.h"

#include "core/appstate.h"
#include "core/module1.h"
#include "core/screengeometry.h"
#include "editor/editorstate.h"
#include "library/librarystate.h"
#include "library/projectionlink.h"
#include "live/livestate.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/resumenext.h"
#include "platform/timingprobe.h"
#include "projection/projectionstate.h"
#include "settings/settingsstate.h"

#include <QLineEdit>

namespace {

// Whether the current row's entry is still in its table. Every stored
// entry has its Ref; a row gone from the table reads without one.
bool entryStored(jet::Recordset &rs)
{
    const QVariant ref = rs.value(QStringLiteral("Ref"));
    const auto db = rs.database();
    if (ref.isNull() || !db)
        return false;
    return db->scalar(QStringLiteral("Select count(*) from Chorus where Ref = ?"), {ref}).toInt() > 0;
}

} // namespace

void EntryListPanel::datPrimaryRS_OnRecordChange()
{
    if (libraryState().inRecordChange)
        return;
    jet::Recordset &rs = datPrimaryRS->recordset();
    const bool current = rs.hasCurrent();
    const bool empty = rs.recordCount() == 0;

    if (!appState().formLoading)
        BusyCursor::setNormal();
    if (m_host.adding())
        m_host.showDefaultLook();
    m_host.clearReference();
    libraryState().inRecordChange = true;
    entryList.bPreviewPending = false;
    m_host.stopPreview();

    TimingProbe::mark("record change: begins");
    m_host.showEntryFont(current);
    // A change typed while browsing went with the entry left: the window
    // browses again, also after a move of the projection's.
    if (!projectionState().screenDriven || m_host.browseChangeHeld())
        m_host.setCancelUpdate();
    m_host.enableListCommands(empty, current);
    step([&] { m_host.showPreviewLook(current); });

    if (appState().formLoading) {
        libraryState().inRecordChange = false;
        return;
    }

    TimingProbe::mark("record change: details");
    m_host.showEntryDetails(current);
    TimingProbe::mark("record change: details shown");

    if (!ProjectionLink::screen2Visible() && settingsState().showMonitor && screenGeometry().dualScreen) {
        liveState().displayShown = false;
        if (projectionState().smallScreenShown)
            ProjectionLink::unloadLabelSequence();
    }

    libraryState().inRecordChange = false;
    m_host.enableEntryCommands(empty, current);
    TimingProbe::mark("record change: ends");
    if (m_host.searchMarked())
        m_host.findText();
}

void EntryListPanel::datPrimaryRS_OnRecordValidate(int &, bool &save)
{
    if (entryList.bDiscardNextSave) {
        entryList.bDiscardNextSave = false;
        save = false;
    }
    if (editorState().cancelSave) {
        save = false;
        editorState().cancelSave = false;
        return;
    }
    // What was typed into the boxes open while browsing is stored by Update
    // alone: leaving the entry outside an add or edit drops it.
    if (save && !m_host.adding() && !m_host.editing()) {
        bool dropped = false;
        for (QLineEdit *box : m_host.browseBoxes()) {
            if (datPrimaryRS->dataChanged(box)) {
                datPrimaryRS->setDataChanged(box, false);
                dropped = true;
            }
        }
        if (dropped)
            save = datPrimaryRS->anyDataChanged();
    }
    m_host.closeUpdateCancel();
    step([&] {
        jet::Recordset &rs = datPrimaryRS->recordset();
        // Whether it is Null, without reading a long one whole. An entry
        // deleted under the list (the rest of the list deleted with it, in
        // chunks) reads as Nulls too: it is not there to be given an
        // author, and storing one could only fail with "Record is deleted.".
        if (rs.hasCurrent() && rs.value(rs.fieldIndex(QStringLiteral("Author")), 0, nullptr).isNull()
            && (rs.editMode() == jet::Recordset::EditAdd || entryStored(rs))) {
            if (rs.editMode() == jet::Recordset::EditNone)
                rs.edit();
            rs.setValue(QStringLiteral("Author"), QString());
            save = true;
        }
    });
    m_host.settlePassageRefs();
}
