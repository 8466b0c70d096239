// Bible timings over the full KJV: the verse count (one Like pattern over
// every verse), the word search (a phrase found once, and one found
// nowhere, which reads every verse of the tree), and one verse step of a
// passage on the projection. Prints the median of several runs of each.
#include "bible/biblepanel.h"
#include "bible/bibletreemodel.h"
#include "bible/versecount.h"
#include "bible/wordsearch.h"
#include "core/appstate.h"
#include "platform/dbworkspace.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/vkeys.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"

#include "projectionbench.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    useBenchEnvironment(config);
    qputenv("CANTIVA_CLASS_REGISTRY", CANTIVA_CLASS_REGISTRY_FILE);
    QApplication app(argc, argv);
    MsgBoxRecorder boxes;

    const QString folder = privateProgramFolder(QStringLiteral(CANTIVA_PROGRAM_FOLDER), false);
    QFile::copy(QStringLiteral(CANTIVA_BENCH_DB), QDir(folder).filePath(QStringLiteral("VezurEZ3.sdb")));
    SetProgramFolder(folder);
    appState().databasePath = QDir(folder).filePath(QStringLiteral("VezurEZ3.sdb"));

    // The count and the search on their own.
    {
        auto db = jet::Workspace::defaultWorkspace().openDatabase(QDir(folder).filePath(QStringLiteral("KJV.bdb")),
                                                                  false, true);
        BibleTreeModel model;
        model.load(db->connection(), QStringLiteral("KJV"));
        std::printf("verse count \"Jesus\", whole Bible:      %.2f ms\n", medianMs(15, [&] {
                        VerseCount::count(*db, QStringLiteral("Jesus"), VerseCount::Scope::All);
                    }));
        std::printf("verse count \"selah\", Old Testament:    %.2f ms\n", medianMs(15, [&] {
                        VerseCount::count(*db, QStringLiteral("selah"), VerseCount::Scope::OldTestament);
                    }));
        const BibleTreeIndex genesis = model.tree().indexOfRef(
            db->scalar(QStringLiteral("select Ref from Bible where bookref=1000 and chapter=1 and verse=1")).toInt());
        std::printf("word search \"Jesus wept\" from Gen 1:1: %.2f ms\n", medianMs(15, [&] {
                        WordSearch::run(model, {genesis, genesis, WordSearch::Scope::All,
                                                WordSearch::Direction::Forward, QStringLiteral("Jesus wept")});
                    }));
        std::printf("word search, found nowhere:             %.2f ms\n", medianMs(15, [&] {
                        WordSearch::run(model, {genesis, genesis, WordSearch::Scope::All,
                                                WordSearch::Direction::Forward, QStringLiteral("no such words")});
                    }));
        model.clear();
        db.reset();
        jet::Workspace::defaultWorkspace().close();
    }

    // One verse step of a passage on a 1920 x 1080 projection.
    FrmChorus *m = loadBenchMainWindow(1920, 1080);
    m->biblePanel()->LoadBible(QStringLiteral("KJV"));
    const BibleTree &tree = m->biblePanel()->bibleModel()->tree();
    const BibleTreeIndex john = tree.indexOfRef(
        gBibleDb->scalar(QStringLiteral("select Ref from Bible where Book='John' and chapter=3 and verse=16")).toInt());
    m->SSTab1->setCurrentIndex(1);
    controls::control<QLineEdit>(m, "txtRef")->setText(QString::number(john));
    controls::control<QLineEdit>(m, "txtBibleEndRef")->setText(QString::number(john + 20));
    controls::control<QLineEdit>(m, "txtBCV")->setText(tree.text(john));
    m->biblePanel()->selectBibleNode(john);
    m->biblePanel()->TreeView1_NodeClick(john);
    m->biblePanel()->setLastNode(john);
    projectionState().shownRef = m->datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt();
    Screen2 *w = screen2();
    w->GetNextsong();
    int step = 0;
    std::printf("one verse step on the projection:       %.2f ms\n", medianMs(21, [&] {
                    int key = (step++ % 2) ? displaySettings().keyPrev : displaySettings().keyNext;
                    int shift = 0;
                    w->Form_KeyDown(key, shift);
                }));
    unloadScreen2();
    unloadFrmChorus();
    return 0;
}
