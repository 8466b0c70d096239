// Long pieces of work keep the program answering: a service plan file of
// 100,000 lines, and Favourites applied to a list of 30,000 entries. The
// event loop runs all through (the longest pause between two ticks of a
// 10 ms timer, in the work this thread does, stays under 200 ms; 2,000 with
// the sanitizers, which slow the engine's triggers tenfold), as it does
// through Delete of those 30,000 entries with the list, which asks its two
// questions and nothing more; the busy pointer shows, a progress box shows only
// while the work lasts, over the main window, and is gone afterwards, no
// window closes under it, and every row is stored. A search whose wait
// runs out during the work runs after it.
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/plancontrols.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/testenv.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/busycursor.h"
#include "platform/datacontrol.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"
#include "settings/displaysettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <functional>

class TstLongWork : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    // The longest pause allowed. A sanitized build runs the engine's
    // triggers (the text index's, on every deleted row) about ten times
    // slower: there a chunk of 2,000 rows alone came to 880 ms.
    static constexpr qint64 kLongestPauseMs = testenv::kSlowdown > 1 ? 2000 : 200;

    // The processor time this thread has used, in milliseconds.
    static qint64 threadMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    static QProgressDialog *progressBox()
    {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QProgressDialog *>(t); box && box->isVisible())
                return box;
        return nullptr;
    }
    static bool progressBoxShown() { return progressBox() != nullptr; }

    // What a 10 ms timer saw while `work` ran: the ticks that came while a
    // LongWork ran, the longest pause between two ticks in the time this
    // thread worked (not the wall clock, which a loaded machine stretches
    // by running other programs meanwhile), whether a progress box and the
    // busy pointer showed. At the 20th tick the window manager's close
    // button is pressed.
    struct Pauses {
        int ticks = 0;
        qint64 longest = 0;
        bool boxSeen = false;
        bool busySeen = false;
        // The box stood over the operator's window, on the operator's
        // screen (never on the projector).
        bool boxOverWindow = true;
    };
    Pauses measure(const std::function<void()> &work)
    {
        Pauses p;
        qint64 since = threadMs();
        QTimer tick;
        tick.setInterval(10);
        connect(&tick, &QTimer::timeout, this, [&] {
            // The pauses of the work itself; reading the list afterwards is
            // one step of the list.
            const qint64 now = threadMs();
            const qint64 pause = now - since;
            since = now;
            if (!LongWork::running())
                return;
            p.longest = std::max(p.longest, pause);
            ++p.ticks;
            if (const QProgressDialog *box = progressBox()) {
                p.boxSeen = true;
                const QPoint centre = box->frameGeometry().center();
                p.boxOverWindow = p.boxOverWindow && box->parentWidget() == fx.m
                                  && QGuiApplication::primaryScreen()->geometry().contains(centre);
            }
            p.busySeen = p.busySeen || BusyCursor::isBusy();
            if (p.ticks == 20) {
                QCloseEvent close;
                QApplication::sendEvent(fx.m, &close);
            }
        });
        tick.start();
        since = threadMs();
        work();
        tick.stop();
        return p;
    }

    // Entries "Song 00001" .. in one statement: the lists these cases
    // time are of a size no test would type in.
    static void insertSongs(int count, bool liturgy)
    {
        gDb->execute(QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
                                    "insert into Chorus (Title, TitleX, Author, Verse1, Sequence, Liturgy) "
                                    "select printf('Song %05d', x), printf('Song %05d', x), '', 'words', '1', %2 from c")
                         .arg(count)
                         .arg(liturgy ? -1 : 0));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        QVERIFY(fx.bringUp());
        QVERIFY(mainwindow::activate(fx.m));
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void init()
    {
        fx.boxes->boxes.clear();
    }

    // Favourites added to the whole list, as the operator does it: every
    // row in one transaction, in chunks between which the window is painted.
    void largeApplyToAllKeepsTheLoopAnswering()
    {
        constexpr int kEntries = 30000;
        insertSongs(kEntries, false);
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), kEntries);
        displaySettings().applyToAll = true;
        fx.boxes->queueAnswer(MsgResult::Yes);

        const Pauses p = measure([&] { controls::trigger(fx.m, "mnuAddToSongBook"); });

        QCOMPARE(fx.boxes->texts(), QStringList{"Do you wish to apply this to all other (29999) items in the list?"});
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where Songbook = -1")).toInt(), kEntries);
        QVERIFY2(p.ticks > 0, qPrintable(QString::number(p.ticks)));
        QVERIFY2(p.longest < kLongestPauseMs, qPrintable(QStringLiteral("longest pause %1 ms").arg(p.longest)));
        QVERIFY(p.busySeen);
        QVERIFY(!progressBoxShown());
        QVERIFY(!BusyCursor::isBusy());
        QVERIFY(fx.m->isVisible());
        // The plan load below starts from its own entries.
        gDb->execute(QStringLiteral("Delete from Chorus"));
        displaySettings().applyToAll = false;
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    // A search typed just before a long piece of work whose wait runs out
    // while the work runs: the list is not read under the work, and the
    // search runs once the work has ended, so the list and its caption
    // show what the box asks for.
    void searchWhoseWaitEndsDuringTheWorkRunsAfterIt()
    {
        constexpr int kEntries = 30000;
        insertSongs(kEntries, false);
        fx.m->entryListPanel()->cmdShowAll_Click();
        appState().mainWindowActive = true;
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        for (const QChar c : QStringLiteral("Song 0001"))
            QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), c.toLatin1());
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isActive());
        displaySettings().applyToAll = true;
        fx.boxes->queueAnswer(MsgResult::Yes);

        // The wait runs out in the middle of the work, as a single-shot
        // timer does: no longer active, then its handler.
        int runOut = 0;
        int rowsThen = -1;
        QTimer tick;
        tick.setInterval(10);
        connect(&tick, &QTimer::timeout, this, [&] {
            if (!LongWork::running() || !controls::control<QTimer>(fx.m, "Timer1")->isActive())
                return;
            controls::control<QTimer>(fx.m, "Timer1")->stop();
            controls::tick(fx.m, "Timer1");
            ++runOut;
            rowsThen = fx.m->datPrimaryRS->recordset().recordCount();
        });
        tick.start();
        controls::trigger(fx.m, "mnuAddToSongBook");
        tick.stop();

        QVERIFY2(runOut > 0, "the wait did not run out during the work");
        QCOMPARE(rowsThen, kEntries);
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where Songbook = -1")).toInt(), kEntries);
        // Songs 00010 .. 00019.
        QTRY_COMPARE(fx.m->datPrimaryRS->recordset().recordCount(), 10);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 10 ) - Selection -"));
        QCOMPARE(fx.boxes->texts(), QStringList{"Do you wish to apply this to all other (29999) items in the list?"});
        gDb->execute(QStringLiteral("Delete from Chorus"));
        displaySettings().applyToAll = false;
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    // Delete with apply to all on a list of 30,000 liturgies: the rows go
    // in one transaction written in chunks, the window painted between
    // them; the entries outside the list stay, with their plan rows.
    void largeDeleteOfTheListKeepsTheLoopAnswering()
    {
        constexpr int kEntries = 30000;
        insertSongs(kEntries, true);
        for (const char *title : {"Kept A", "Kept B", "Kept C"})
            gDb->execute(QStringLiteral("Insert into Chorus (Title, TitleX, Author, Verse1, Sequence) "
                                        "values (?, ?, '', 'words', '1')"),
                         {QString::fromLatin1(title), QString::fromLatin1(title)});
        gDb->execute(QStringLiteral("Insert into Plan (Ref, PlanNumber) select Ref, 1 from Chorus where Title = 'Kept B'"));
        // The liturgy tab lists the 30,000.
        fx.m->SSTab1->setCurrentIndex(3);
        fx.m->entryListPanel()->SelectedTab();
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), kEntries);
        displaySettings().applyToAll = true;
        fx.boxes->queueAnswer(MsgResult::Yes);
        fx.boxes->queueAnswer(MsgResult::Yes);

        const Pauses p = measure([&] { fx.m->editorPanel()->mnuDeleteSong_Click(); });
        // The two questions and nothing more: the list is read again
        // quietly. The row it stood on is gone from the table by then, and
        // reading the whole list to delete it has let its values go, so it
        // reads as Nulls; leaving it must not try to store it ("Record is
        // deleted.").
        QCOMPARE(fx.boxes->texts(), QStringList({"Are you sure you want to delete this Liturgy?",
                                              "Now, do you wish to DELETE all other (29999) entries in the list?"}));
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where substr(Title, 1, 5) = 'Song '")).toInt(), 0);
        QCOMPARE(gDb->scalar(QStringLiteral("Select group_concat(Title, ',') from (Select Title from Chorus order by Title)"))
                     .toString(),
                 QStringLiteral("Kept A,Kept B,Kept C"));
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Plan p join Chorus c on c.Ref = p.Ref "
                                            "where c.Title = 'Kept B'"))
                     .toInt(),
                 1);
        QVERIFY2(p.ticks > 0, qPrintable(QString::number(p.ticks)));
        QVERIFY2(p.longest < kLongestPauseMs, qPrintable(QStringLiteral("longest pause %1 ms").arg(p.longest)));
        QVERIFY(p.busySeen);
        QVERIFY(p.boxOverWindow);
        QVERIFY(!progressBoxShown());
        QVERIFY(!BusyCursor::isBusy());
        QVERIFY(fx.m->isVisible());
        // The cases below start from their own entries.
        gDb->execute(QStringLiteral("Delete from Plan"));
        gDb->execute(QStringLiteral("Delete from Chorus"));
        displaySettings().applyToAll = false;
        fx.m->SSTab1->setCurrentIndex(0);
        fx.m->entryListPanel()->SelectedTab();
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    void manyLinesKeepTheLoopAnswering()
    {
        // Three songs added through the editor's table, then a plan that
        // names them again and again.
        QList<int> refs;
        for (const char *title : {"Amazing Grace", "How Great", "Be Still"}) {
            gDb->execute(QStringLiteral("Insert into Chorus (Title, TitleX, Verse1, Sequence) values (?, ?, 'words', '1')"),
                         {QString::fromLatin1(title), QString::fromLatin1(title)});
            refs << gDb->scalar(QStringLiteral("Select Ref from Chorus where Title = ?"), {QString::fromLatin1(title)})
                        .toInt();
        }
        constexpr int kLines = 100000;
        const QString path = fx.folder.filePath(QStringLiteral("Long.pln"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray text;
            for (int i = 0; i < kLines; ++i)
                text += QByteArray::number(refs.at(i % refs.size())) + ",1,Arial,40,,0,0,0,\r\n";
            QVERIFY(f.write(text) == text.size());
        }
        PlanPanel::choosePlanFileToLoad = [path](const QString &) { return path; };

        const Pauses p = measure([&] { fx.m->planPanel()->mnuLoadSongPlan_Click(); });

        QCOMPARE(fx.boxes->texts(), QStringList());
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Plan")).toInt(), kLines);
        QVERIFY2(p.ticks > 20, qPrintable(QString::number(p.ticks)));
        QVERIFY2(p.longest < kLongestPauseMs, qPrintable(QStringLiteral("longest pause %1 ms").arg(p.longest)));
        QVERIFY(p.boxSeen);
        QVERIFY(p.boxOverWindow);
        QVERIFY(p.busySeen);
        QVERIFY(!progressBoxShown());
        QVERIFY(fx.m->isVisible());
    }
};

QTEST_MAIN(TstLongWork)
#include "tst_longwork.moc"
