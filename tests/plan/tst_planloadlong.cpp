// A service plan file of 100,000 lines loads with the program answering:
// the event loop runs all through the load (the longest pause between two
// ticks of a 10 ms timer, in the work this thread does, stays under 200 ms), a progress box shows while
// it lasts and is gone afterwards, no window closes under it, and every
// line reaches the plan.
#include "common/fixtures.h"
#include "common/mainwindow.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "platform/longwork.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <ctime>

class TstPlanLoadLong : public QObject
{
    Q_OBJECT

    fixtures::TempSettings m_settings;
    QTemporaryDir m_folder;
    fixtures::TempDatabase m_db;
    MsgBoxRecorder *m_rec = nullptr;
    FrmChorus *w = nullptr;

    // The processor time this thread has used, in milliseconds.
    static qint64 threadMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    static bool progressBoxShown()
    {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(t) && t->isVisible())
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(m_db.isValid());
        m_rec = new MsgBoxRecorder;
        w = mainwindow::open(m_folder.path(), m_db.path());
        QVERIFY(w);
    }

    void cleanupTestCase()
    {
        mainwindow::tearDown();
        delete m_rec;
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
        const QString path = m_folder.filePath(QStringLiteral("Long.pln"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray text;
            for (int i = 0; i < kLines; ++i)
                text += QByteArray::number(refs.at(i % refs.size())) + ",1,Arial,40,,0,0,0,\r\n";
            QVERIFY(f.write(text) == text.size());
        }
        FrmChorus::choosePlanFileToLoad = [path](const QString &) { return path; };

        // The pauses are counted in the time this thread worked between two
        // ticks (not the wall clock, which a loaded machine stretches by
        // running other programs meanwhile).
        qint64 since = threadMs();
        qint64 longest = 0;
        int ticks = 0;
        bool boxSeen = false;
        QTimer tick;
        tick.setInterval(10);
        connect(&tick, &QTimer::timeout, this, [&] {
            // The pauses while the file is read and loaded; listing the
            // plan afterwards is one step of the list.
            const qint64 now = threadMs();
            const qint64 pause = now - since;
            since = now;
            if (!LongWork::running())
                return;
            longest = std::max(longest, pause);
            ++ticks;
            boxSeen = boxSeen || progressBoxShown();
            // The window manager's close button meanwhile does nothing.
            if (ticks == 20) {
                QCloseEvent close;
                QApplication::sendEvent(w, &close);
            }
        });
        tick.start();
        since = threadMs();
        w->mnuLoadSongPlan_Click();
        tick.stop();

        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Plan")).toInt(), kLines);
        QVERIFY2(ticks > 20, qPrintable(QString::number(ticks)));
        QVERIFY2(longest < 200, qPrintable(QStringLiteral("longest pause %1 ms").arg(longest)));
        QVERIFY(boxSeen);
        QVERIFY(!progressBoxShown());
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(TstPlanLoadLong)
#include "tst_planloadlong.moc"
