// Entry list timings through the main window on the benchmark databases of
// 1,000, 20,000 and 100,000 entries (or the files named on the command
// line): a list mode switch (Show All, Favourites, the Songs tab), a sort by
// the Title heading, the page keys to the end of the list and back, a
// quick-find keystroke, the delayed full search for three patterns, the
// first changes through the list, and the plan lists (alone with --plan).
// Each handler runs as the event would run it, followed by the events it
// posts; medians are printed. Every timed list operation reads its list
// anew: a list read again from the same query on an unchanged database
// only takes a new cursor on the rows it holds, which is not what a mode
// switch, a sort or a new search text costs.
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/listsource.h"
#include "core/module1.h"
#include "editor/editorpanel.h"
#include "library/entrylist.h"
#include "library/entrylistpanel.h"
#include "plan/planpanel.h"
#include "plan/plantable.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/vkeys.h"

#include "benchutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

int rowsListed(FrmChorus *w)
{
    return w->datPrimaryRS->recordset().recordCount();
}

// The plan lists with as many plan rows as entries: every entry planned
// once, or three entries again and again (a long plan file loaded). The
// list the window opens on when a plan is stored (its start-up list, from
// the list of all entries, untimed), Show Plan (the same), and the page
// keys to the end of the plan list and back.
void closeWindow()
{
    std::fflush(stdout);
    unloadFrmChorus();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    jet::Workspace::defaultWorkspace().close();
    gDb.reset();
    appState().databasePath.clear();
}

void planLists(FrmChorus *w)
{
    auto run = [](const std::function<void()> &fn) {
        return [fn] {
            fn();
            QApplication::processEvents();
        };
    };
    QVector<int> refs;
    {
        jet::Recordset rs =
            gDb->openRecordset(QStringLiteral("Select Ref from Chorus order by Ref"), {}, jet::Database::Snapshot);
        for (int i = 0; i < rs.recordCount(); ++i)
            refs << rs.valueAt(i, 0).toInt();
    }
    for (const auto &[distinct, shape] : {std::pair{0, "every entry once"}, std::pair{3, "three entries"}}) {
        PlanTable plan(*gDb);
        gDb->execute(QStringLiteral("SAVEPOINT bench_plan"));
        plan.clear();
        for (int i = 0; i < refs.size(); ++i)
            plan.insertRow(QStringLiteral("Bench"), i + 1, refs.at(distinct ? i % distinct : i));
        gDb->execute(QStringLiteral("RELEASE bench_plan"));
        std::printf("  plan of %d rows, %s:\n", int(refs.size()), shape);
        int rows = 0;
        const double startMs = medianMs(7, run([&] { w->entryListPanel()->cmdShowAll_Click(); }), [&] {
            run([&] {
                w->datPrimaryRS->setRecordSource(ListSource::chooseListSource(*gDb).recordSource);
                w->datPrimaryRS->refresh();
            })();
            rows = rowsListed(w);
        });
        std::printf("    start-up plan list (%6d rows): %8.2f ms\n", rows, startMs);
        const double showMs = medianMs(7, run([&] { w->entryListPanel()->cmdShowAll_Click(); }), [&] {
            run([&] { w->planPanel()->cmdPlan_Click(); })();
            rows = rowsListed(w);
        });
        std::printf("    Show Plan (%6d rows):          %8.2f ms\n", rows, showMs);
        std::printf("    Shift+PgDn / Shift+PgUp:         %8.2f ms\n", medianMs(20, [&, i = 0]() mutable {
                        run([&] { w->entryListPanel()->TDBGrid1_OnPageKeys(i++ % 2 ? Vk::Prior : Vk::Next, 1); })();
                    }));
    }
}

void runDatabase(const QString &source, bool planOnly)
{
    QTemporaryDir folder;
    if (!useProgramFolder(folder, source))
        return;
    FrmChorus *w = loadMainWindow();
    if (!w)
        return;
    appState().mainWindowActive = true;
    const QString name = QFileInfo(source).fileName();
    auto run = [](const std::function<void()> &fn) {
        return [fn] {
            fn();
            QApplication::processEvents();
        };
    };

    w->entryListPanel()->cmdShowAll_Click();
    const int all = rowsListed(w);
    std::printf("%s: %d entries\n", qPrintable(name), all);
    if (planOnly) {
        planLists(w);
        closeWindow();
        return;
    }
    // Show All and Favourites in turn.
    std::printf("  list mode switch All <-> Favourites: %6.2f ms\n", medianMs(10, [&, i = 0]() mutable {
                    if (i++ % 2)
                        run([&] { w->entryListPanel()->cmdShowAll_Click(); })();
                    else
                        run([&] { w->entryListPanel()->cmdSongBook_Click(); })();
                }));
    // Each run from the list of all entries (untimed): the tab's list read
    // again on an unchanged database would only take a new cursor.
    for (const auto &[tab, name] : {std::pair{0, "Songs"}, std::pair{1, "Bible"}, std::pair{2, "PowerPoint"}}) {
        const double ms = medianMs(9, run([&] { w->entryListPanel()->cmdShowAll_Click(); }), [&, tab = tab] {
            w->SSTab1->setCurrentIndex(tab);
            run([&] { w->entryListPanel()->SelectedTab(); })();
        });
        std::printf("  %-10s tab lists its kind:    %8.2f ms (%d rows)\n", name, ms, rowsListed(w));
    }
    w->SSTab1->setCurrentIndex(0);

    w->entryListPanel()->cmdShowAll_Click();
    QApplication::processEvents();
    std::printf("  sort by the Title heading:         %8.2f ms\n", medianMs(10, [&, i = 0]() mutable {
                    // Shift on the heading sorts descending.
                    w->entryListPanel()->TDBGrid1_OnMousePress(1, i++ % 2, 0, -1e6);
                    run([&] { w->entryListPanel()->TDBGrid1_OnHeadingClick(0); })();
                }));
    // The Order heading: the plan's order, which no index gives.
    std::printf("  sort by the Order heading:         %8.2f ms\n", medianMs(10, [&, i = 0]() mutable {
                    // Shift on the heading sorts descending.
                    w->entryListPanel()->TDBGrid1_OnMousePress(1, i++ % 2, 0, -1e6);
                    run([&] { w->entryListPanel()->TDBGrid1_OnHeadingClick(EntryList::ColOrder); })();
                }));
    w->entryListPanel()->TDBGrid1_OnMousePress(1, 0, 0, -1e6);
    w->entryListPanel()->cmdShowAll_Click();
    QApplication::processEvents();
    std::printf("  Shift+PgDn / Shift+PgUp (ends):    %8.2f ms\n", medianMs(20, [&, i = 0]() mutable {
                    run([&] { w->entryListPanel()->TDBGrid1_OnPageKeys(i++ % 2 ? Vk::Prior : Vk::Next, 1); })();
                }));
    std::printf("  PgUp at the end of the list:       %8.2f ms\n", medianMs(20, [&] {
                    w->entryListPanel()->TDBGrid1_OnPageKeys(Vk::Next, 1);
                    QApplication::processEvents();
                    run([&] { w->entryListPanel()->TDBGrid1_OnPageKeys(Vk::Prior, 0); })();
                }));
    std::printf("  quick find keystroke (3 chars):    %8.2f ms\n", medianMs(31, [&, i = 0]() mutable {
                    static const char *const texts[] = {"gra", "sha", "zqx"};
                    run([&] { w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setText(QString::fromLatin1(texts[i++ % 3])); })();
                }));

    // The delayed full search, as the timer's tick runs it after the text
    // changed. Each run lists every entry first (untimed), so each search
    // reads its hits anew, as a new search text does: the same search run
    // again on an unchanged database only takes a new cursor on its rows.
    for (const char *text : {"grace", "zzqx", "[gm]lory"}) {
        int rows = 0;
        const double ms = medianMs(
            7,
            [&] {
                run([&] { w->entryListPanel()->cmdShowAll_Click(); })();
                w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setText(QString::fromLatin1(text));
            },
            [&] {
                run([&] { QMetaObject::invokeMethod(w->findChild<QTimer *>(QStringLiteral("Timer1")), "timeout", Qt::DirectConnection); })();
                rows = rowsListed(w);
            });
        std::printf("  full search %-10s %6d rows:   %8.2f ms\n", qPrintable(QLatin1Char('"') + QLatin1String(text) + QLatin1Char('"')),
                    rows, ms);
    }
    w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->clear();
    QApplication::processEvents();

    // The first change through the list, as the operator makes it: Edit a
    // title and Update, Add an entry and Update, Delete the current entry.
    // Each from the list of all entries read anew (untimed; the change
    // before it changed the database), on an entry in the middle.
    auto freshList = [&] {
        run([&] { w->entryListPanel()->cmdShowAll_Click(); })();
        const int middle = rowsListed(w) / 2;
        w->entryListPanel()->grid()->setCurrentIndex(w->entryListPanel()->grid()->model()->index(middle, 0));
        QApplication::processEvents();
    };
    std::printf("  Edit a title, Update:              %8.2f ms\n", medianMs(7, freshList, [&, i = 0]() mutable {
                    run([&] {
                        controls::click(w, "cmdEdit");
                        controls::control<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Edited title %1").arg(i++));
                        controls::click(w, "cmdUpdate");
                    })();
                }));
    std::printf("  Add an entry, Update:              %8.2f ms\n", medianMs(7, freshList, [&, i = 0]() mutable {
                    run([&] {
                        controls::click(w, "cmdAdd");
                        controls::control<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Added entry %1").arg(i++));
                        controls::click(w, "cmdUpdate");
                    })();
                }));
    std::printf("  Delete an entry:                   %8.2f ms\n", medianMs(7, freshList, [&] {
                    if (MsgBoxRecorder *boxes = MsgBoxRecorder::current())
                        boxes->queueAnswer(MsgResult::Yes);
                    run([&] { w->editorPanel()->mnuDeleteSong_Click(); })();
                }));

    planLists(w);
    closeWindow();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    useBenchEnvironment(config);
    if (qEnvironmentVariableIsEmpty("CANTIVA_CLASS_REGISTRY"))
        qputenv("CANTIVA_CLASS_REGISTRY", CANTIVA_CLASS_REGISTRY_FILE);
    QApplication app(argc, argv);
    MsgBoxRecorder boxes;
    // --plan: the plan list alone.
    bool planOnly = false;
    for (int i = 1; i < argc; ++i)
        planOnly = planOnly || QByteArray(argv[i]) == "--plan";
    for (const QString &db : benchDatabases(argc, argv))
        runDatabase(db, planOnly);
    return 0;
}
