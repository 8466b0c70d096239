// Search timings on the 20,000-entry database (or the one named), through
// the main window: the first full search after the window's load (the
// database engine's cache empty), a keystroke that leaves one to three
// characters (the quick find on the listed titles, with the record change
// it causes), a keystroke from four characters on (arming the delay), the
// delayed full search itself, and how long a key typed while a full search
// runs takes to reach the search box. Prints the median of several runs of
// each; and the memory after the load, with a search's list shown and after
// the searches: resident, its peak, and the heap's bytes held from the
// system and of those the free ones (freed blocks the heap keeps between
// those in use).
//
//   bench_search [DATABASE] [--only TEXT [--runs N]]
// With --only, just the full search for TEXT (lo*ve, say; "[3000
// characters gm]l" for the pasted class below), N times (7 unless given),
// after the window's load: for a profiler's record of that search alone.
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/frmsplash.h"
#include "core/module1.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"

#include "benchutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <QKeyEvent>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

// The resident memory now and at its peak, and the heap's bytes (of every
// thread's arena) held from the system and of those free, in MB.
static void printMemory(const char *when)
{
    double peak = -1;
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    // malloc_info's totals: <total type="fast|rest|mmap" count=".." size="..."/>, <system type="current" size="..."/>.
    char *text = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&text, &length);
    malloc_info(0, out);
    std::fclose(out);
    const QByteArray info(text, qsizetype(length));
    std::free(text);
    auto total = [&](const QByteArray &tag) {
        const qsizetype at = info.lastIndexOf(tag);
        const qsizetype size = at < 0 ? -1 : info.indexOf("size=\"", at);
        return size < 0 ? 0.0 : info.mid(size + 6, info.indexOf('"', size + 6) - size - 6).toDouble() / 1048576.0;
    };
    const double held = total("<system type=\"current\"") + total("<total type=\"mmap\"");
    const double free = total("<total type=\"fast\"") + total("<total type=\"rest\"");
    std::printf("RSS %-20s %6.1f MB (peak %6.1f MB); heap held %6.1f MB, of it free %5.1f MB\n", when, residentMb(), peak,
                held, free);
}

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    useBenchEnvironment(config);
    QApplication app(argc, argv);
    // --only LABEL [--runs N] taken out of the arguments: the database
    // stays the first one left.
    QString only;
    int onlyRuns = 7;
    {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            const QByteArray arg(argv[i]);
            if ((arg == "--only" || arg == "--runs") && i + 1 < argc) {
                if (arg == "--only")
                    only = QString::fromLocal8Bit(argv[++i]);
                else
                    onlyRuns = std::max(1, QByteArray(argv[++i]).toInt());
                continue;
            }
            argv[kept++] = argv[i];
        }
        argc = kept;
    }
    MsgBoxRecorder boxes;

    // A program folder of its own, with a copy of the database.
    QTemporaryDir folder;
    const QString source = benchDatabase(argc, argv);
    if (!useProgramFolder(folder, source))
        return 1;
    // The first full search after the window's load, each time on a
    // window loaded afresh.
    FrmChorus *w = nullptr;
    auto unload = [&] {
        if (w)
            w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->clear();
        unloadFrmChorus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jet::Workspace::defaultWorkspace().close();
        gDb.reset();
        w = nullptr;
    };
    const QStringList firstSearches = only.isEmpty() ? QStringList{QStringLiteral("grace"), QStringLiteral("faithful lord")} : QStringList();
    for (const QString &text : firstSearches) {
        int rows = 0;
        const double ms = medianMs(
            5,
            [&] {
                unload();
                w = loadMainWindow();
                appState().mainWindowActive = true;
                w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setText(text);
            },
            [&] {
                QMetaObject::invokeMethod(w->findChild<QTimer *>(QStringLiteral("Timer1")), "timeout", Qt::DirectConnection);
                rows = w->datPrimaryRS->recordset().recordCount();
            });
        std::printf("first full search after load %-15s %6d rows:  %8.1f ms\n",
                    qPrintable(QLatin1Char('"') + text + QLatin1Char('"')), rows, ms);
    }
    unload();
    w = loadMainWindow();
    if (!w)
        return 1;
    controls::click(w, "cmdShowAll");
    appState().mainWindowActive = true;
    std::printf("database: %s, %d entries listed\n", qPrintable(source), w->datPrimaryRS->recordset().recordCount());
    printMemory("after the load:");

    // The delayed search, as the timer's tick runs it after the text
    // changed. The list shows every entry before each run (untimed): a
    // search run again on the rows it has just read only takes a new
    // cursor on them, and that is not what a new search text costs.
    auto fullSearch = [&](const QString &text, const QString &label, int runs) {
        int rows = 0;
        const double ms = medianMs(
            runs,
            [&] {
                controls::click(w, "cmdShowAll");
                w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setText(text);
            },
            [&] {
                QMetaObject::invokeMethod(w->findChild<QTimer *>(QStringLiteral("Timer1")), "timeout", Qt::DirectConnection);
                rows = w->datPrimaryRS->recordset().recordCount();
            });
        std::printf("full search %-32s %6d rows:  %8.1f ms\n", qPrintable(label), rows, ms);
    };
    // A pasted bracket class of 3000 characters (U+0100 on, which hold the
    // long s that folds to "s"), then a few letters: "...z]q" matches no
    // entry, "...gm]l" many, both on every entry since no run of three
    // letters lets the text index narrow them; "...g]race" is narrowed by
    // the index to the entries holding "race".
    QString cls = QStringLiteral("[");
    for (int i = 0; i < 3000; ++i)
        cls += QChar(0x100 + i);
    const QString clsLabel = QStringLiteral("[3000 characters ");
    if (!only.isEmpty()) {
        const QString text = only.startsWith(clsLabel) ? cls + only.mid(clsLabel.size()) : only;
        fullSearch(text, only, onlyRuns);
        unload();
        return 0;
    }

    // Keystrokes typing 1, 2 and 3 characters of several words; "zq" and
    // "qxz" begin no title, so every title is looked at.
    const QStringList words = {"amazing", "shepherd", "wonder", "glory", "zqx", "qxz"};
    for (int length = 1; length <= 3; ++length) {
        int i = 0;
        const double ms = medianMs(301, [&] {
            w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setText(words.at(i++ % words.size()).left(length));
        });
        std::printf("keystroke, quick find, %d character%s:  %8.3f ms\n", length, length > 1 ? "s" : " ", ms);
    }

    // A keystroke from four characters on only arms the delay.
    {
        int i = 0;
        const QStringList texts = {"grac", "grace", "gracf", "morn", "morni"};
        const double ms = medianMs(301, [&] { w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setText(texts.at(i++ % texts.size())); });
        std::printf("keystroke, 4+ characters (arms %d ms):   %8.3f ms\n", w->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), ms);
    }

    const QStringList searches = {"grace", "shepherd", "faithful lord", "love*grace", "ri#e", "[gm]lory",
                                  "why?", "zzqx", "don't", "lo*ve"};
    for (const QString &text : searches)
        fullSearch(text, QLatin1Char('"') + text + QLatin1Char('"'), 7);

    for (const QString &tail : {QStringLiteral("z]q"), QStringLiteral("gm]l"), QStringLiteral("g]race")})
        fullSearch(cls + tail, clsLabel + tail, 5);

    // The memory while a search's list is shown: the hits of "lo*ve", most
    // of the entries.
    controls::click(w, "cmdShowAll");
    w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setText(QStringLiteral("lo*ve"));
    QMetaObject::invokeMethod(w->findChild<QTimer *>(QStringLiteral("Timer1")), "timeout", Qt::DirectConnection);
    printMemory(qPrintable(QStringLiteral("%1 hits listed:").arg(w->datPrimaryRS->recordset().recordCount())));

    // A key typed while a full search runs: from the key sent (by another
    // thread, as the window system would) to the search box holding its
    // letter. The search gives way to it; the time is the median over
    // keys sent at several moments of the search.
    using Clock = std::chrono::steady_clock;
    for (const QString &text : {QStringLiteral("grace"), QStringLiteral("lo*ve"), cls + QStringLiteral("gm]l")}) {
        std::vector<double> waits;
        for (int delayMs : {10, 40, 80, 120, 160, 200, 300}) {
            controls::click(w, "cmdShowAll");
            w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setText(text);
            std::atomic<bool> sent{false};
            Clock::time_point sentAt, shownAt;
            bool shown = false;
            const QMetaObject::Connection c = QObject::connect(w->findChild<QLineEdit *>(QStringLiteral("txtSearch")), &QLineEdit::textChanged, [&](const QString &t) {
                if (sent && !shown && t.endsWith(QLatin1Char('x'))) {
                    shown = true;
                    shownAt = Clock::now();
                }
            });
            auto *key = new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            std::thread typist([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                sentAt = Clock::now();
                sent = true;
                QCoreApplication::postEvent(w->findChild<QLineEdit *>(QStringLiteral("txtSearch")), key);
            });
            QMetaObject::invokeMethod(w->findChild<QTimer *>(QStringLiteral("Timer1")), "timeout", Qt::DirectConnection);
            typist.join();
            const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
            while (!shown && Clock::now() < end)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QObject::disconnect(c);
            waits.push_back(shown ? std::chrono::duration<double, std::milli>(shownAt - sentAt).count() : 1e9);
            w->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
        }
        std::sort(waits.begin(), waits.end());
        std::printf("key typed during the search %-20s  median %6.1f ms, longest %6.1f ms\n",
                    qPrintable(QLatin1Char('"') + text.right(20) + QLatin1Char('"')), waits[waits.size() / 2], waits.back());
    }
    printMemory("after the searches:");
    w->findChild<QLineEdit *>(QStringLiteral("txtSearch"))->clear();
    unloadFrmChorus();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    jet::Workspace::defaultWorkspace().close();
    gDb.reset();
    return 0;
}
