// Deleting the current entry, and on request every other entry of the
// list: the rows go with their plan and category rows, a presentation's
// slide pictures with it; the list is read again and, when the plan lost
// entries, the plan is renumbered and shown.
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "editor/entrydelete.h"
#include "library/applytoall.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/dbmessage.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/resumenext.h"
#include "platform/settingsstore.h"
#include "presentation/slideexports.h"
#include "presentation/slidethumbnails.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

// The presentation files of the listed rows that have one.
QStringList presentationFiles(const jet::Recordset &rs)
{
    QStringList files;
    const int column = rs.fieldIndex(QStringLiteral("PowerPointFile"));
    if (column < 0)
        return files;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString file = rs.valueAt(i, column).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

} // namespace

void FrmChorus::mnuDeleteSong_Click()
{
    const int tab = SSTab1->currentIndex();
    if (tab == 0) {
        gFilterNeedsUpdate = true;
        SaveSetting(QStringLiteral("Filter"), QStringLiteral("Update"), QStringLiteral("Yes"));
    }
    // Only the presentation an add has just stored goes without a question;
    // an entry whose presentation file is missing is asked about like any.
    bAddAbandoned = false;
    if (!(tab == 2 && bAdding)) {
        if (MsgBox(EntryDelete::question(tab), MsgButtons::YesNo, MsgIcon::Question, 2) != MsgResult::Yes)
            return;
    }
    jet::Recordset &rs = datPrimaryRS->recordset();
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
            removePresentationSlides(presentation);
        if (tab == 1)
            step([&] { Black(); });

        // The list without the entry, on the row that took its place.
        datPrimaryRS->refresh();
        const int count = rs.hasCurrent() ? rs.recordCount() : 0;
        if (tab == 1 && count == 0) {
            txtBCV->clear();
            txtBCV2->clear();
            txtScripture->clear();
        }
        if (count > 0 && position > 0)
            rs.setAbsolutePosition(std::min(position, count - 1));

        if (gApplyToAll && count > 0) {
            BusyCursor::setNormal();
            if (MsgBox(EntryDelete::allQuestion(count), MsgButtons::YesNo, MsgIcon::Question, 2) == MsgResult::Yes) {
                BusyCursor::setBusy();
                const QVector<qint64> refs = ApplyToAll::listedRefs(rs);
                const QStringList presentations = presentationFiles(rs);
                const bool othersPlanned = EntryDelete::anyPlanned(*gDb, refs);
                // Every row or none.
                if (ReportDatabaseErrors([&] { EntryDelete::deleteEntries(*gDb, refs); })) {
                    planned = planned || othersPlanned;
                    for (const QString &file : presentations)
                        removePresentationSlides(file);
                }
                datPrimaryRS->refresh();
            }
            BusyCursor::setBusy();
        }
    } catch (const jet::Error &) {
        BusyCursor::setNormal();
        return;
    }

    SetCancel_Update();
    if (!rs.hasCurrent() || rs.recordCount() == 0)
        cmdShowAll_Click();
    const bool planMode = gPlanMode;
    SelectedTab();
    if (planMode) {
        step([&] { datPrimaryRS->recordset().moveLast(); });
        iOldPlanNumber = 1;
        bPlanRowsDeleted = true;
        Timer2->start();
    } else if (planned) {
        cmdPlan_Click();
        bPlanRowsDeleted = true;
        Timer2->start();
    }
    // The preview shows the entry the list now stands on.
    step([&] { SetUpViewPosition(); });
    Timer3->start();
    BusyCursor::setNormal();
}

void FrmChorus::removePresentationSlides(const QString &powerPointFile)
{
    // An export still making the pictures stops first.
    if (!powerPointFile.isEmpty() && slideExports)
        slideExports->cancel(ProgramPath(QStringLiteral("PowerPoint/") + powerPointFile));
    EntryDelete::removeSlideFolder(ProgramFolder(), powerPointFile);
    // The thumbnail strip keeps only its first thumbnail, emptied.
    if (slideThumbnails)
        slideThumbnails->clear();
}
