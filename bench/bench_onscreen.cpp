// What the operator sees, measured from outside the program: the real
// program (the build's program folder) runs on a private X server with two
// monitors (Operator 1280x800 and the Projector), keys are sent through
// XTest and the time runs until the pixels of the projector (or of the
// list on the operator's monitor) stop changing, as the X server's Damage
// extension reports them. Medians over many repeats, in milliseconds:
//
//   start-up      program started -> its windows painted and still
//   search 1st    first full search after start-up: last key typed -> the
//                 list repainted (the search's own 400 ms wait included)
//   search again  later full searches, the same way
//   display 1st   Enter (Display) -> the first page on the projector
//   display       Display after Esc, the same way
//   page step     Down -> the next page on the projector; a first step
//                 from a Display's page that changes the projector but
//                 leaves the text's place (all but its bottom tenth, where
//                 the sequence letters stand) as it was showed no new page:
//                 it is reported loudly and the run ends with exit code 3,
//                 as it does when that first step changed nothing at all
//                 (with the window that had the keyboard)
//   step back     Up, after the two steps -> the page before on the
//                 projector
//   quick1/2      the list's quick find: the first letter typed into the
//                 emptied search box -> the list moved to the first title
//                 so begun; then the second letter, the same way
//   tabBibl/Song  a click on the Bible tab -> the tab and its list
//                 painted; a click back on the Songs tab, the same way
//   showAll       a click on Show All again -> the list painted again
//   dnAt<n>       Down sent n ms after Display's Enter -> the second page
//                 on the projector, from the Down; dnSeen the same with
//                 the Down sent as soon as the first page's pixels are
//                 seen (the projector's first large change after the
//                 Enter); dn2At<n> a second Down sent n ms after a Down
//                 sent at sight, from the second Down (the page after
//                 the second). --downs picks them (default
//                 0,30,seen,45,60,75: the later ones fall where the
//                 program makes the pages around the one shown ready; a
//                 second Down often meets the end of a short entry, whose
//                 step changes little). A Down after which the projector
//                 does not show the entry's page it pages to is reported
//                 loudly and ends the run with exit code 3
//   RSS           resident memory of the program after start-up, and at
//                 the end (after the searches, Displays and page steps)
//   PSS end       the program's proportional share at the end: pages it
//                 shares (the projection's pixels with the X server,
//                 libraries) counted by their share
//
// for each projector size and entry database, with a plain entry and with
// a phone's photo (4032x3024) as the background picture of every entry;
// and the floors: a bare window of the projector's size, painted once per
// key; and shown, mapped by the window manager and painted once: again
// (after it was taken away: its native window kept, as a Display after Esc
// shows the projection), made and shown at the key, or made and painted
// before the key, its pixels read once by the X server (as the first
// Display shows the projection).
//
// Usage (one command; each projector size runs under two-screens):
//   cmake --build build --target bench_onscreen cantiva outline-build-registry
//   build/bench/bench_onscreen [--repeats N] [--sizes 1920x1080,3840x2160]
//                              [--entries 1000,20000,100000] [--no-photo]
//                              [--no-search] [--downs 0,30,seen,seen+40,...]
//                              [--program FOLDER] [DB.sdb ...]
// --program runs the program of another program folder (another build's
// build/Cantiva) on this build's databases.
// CANTIVA_TWO_SCREENS names the two-screens script (default
// /work/shared/tools/two-screens); CANTIVA_ONSCREEN_WRAP, e.g.
// "perf record -g -o /tmp/p.data --", is put before the program's command;
// CANTIVA_ONSCREEN_MAPS=FOLDER keeps the program's memory map at the end
// (smaps, smaps_rollup) in FOLDER, a pair of files a run;
// CANTIVA_ONSCREEN_VERBOSE=1 prints every time taken, =2 also every change
// counted (when after the key, its size and place).
#include "benchutil.h"
#include "platform/serverpixels.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

// After Qt's headers: Xlib's macros would clash with theirs.
#include "xprobe.h"

#include <sqlite3.h>

#include <string_view>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

using namespace onscreen;

bool verbose()
{
    return qEnvironmentVariableIsSet("CANTIVA_ONSCREEN_VERBOSE");
}

// When a key or click was sent, in seconds of the monotonic clock: the
// verbose times give it, so that a profile taken with
// perf record -k CLOCK_MONOTONIC can be cut to that operation's window.
double sentAt(Clock::time_point t)
{
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

double median(std::vector<double> v)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString fmt(double ms)
{
    return ms < 0 ? QStringLiteral("    -  ") : QString::asprintf("%7.1f", ms);
}

bool setPictureOfEveryEntry(const QString &db, const QString &key)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open(QFile::encodeName(db).constData(), &h) != SQLITE_OK)
        return false;
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_prepare_v2(h, "UPDATE Chorus SET picturefile = ?", -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(st, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return ok;
}

constexpr int kDownAtSight = -1;

// When the timed Down after Display's Enter is sent: `gap` ms after the
// Enter, or (kDownAtSight) as soon as the first page is seen; with `second`
// not negative, that Down is not timed and a second one, sent `second` ms
// after it, is (the page after the second).
struct DownAt
{
    int gap = 0;
    int second = -1;
    bool operator==(const DownAt &) const = default;
};

// "30", "seen", "seen+50" (the second Down 50 ms after the first).
DownAt parseDownAt(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split('+');
    DownAt d;
    d.gap = parts.value(0) == "seen" ? kDownAtSight : std::max(0, parts.value(0).toInt());
    if (parts.size() > 1)
        d.second = std::max(0, parts.value(1).toInt());
    return d;
}

QString downArgument(const DownAt &d)
{
    QString text = d.gap == kDownAtSight ? QStringLiteral("seen") : QString::number(d.gap);
    if (d.second >= 0)
        text += QLatin1Char('+') + QString::number(d.second);
    return text;
}

QString downColumn(const DownAt &d)
{
    if (d.second >= 0)
        return QStringLiteral("dn2At%1").arg(d.second);
    return d.gap == kDownAtSight ? QStringLiteral("dnSeen") : QStringLiteral("dnAt%1").arg(d.gap);
}

struct Options
{
    int repeats = 15;
    QList<QSize> sizes{QSize(1920, 1080), QSize(3840, 2160)};
    QStringList databases;
    bool photo = true;
    bool search = true;
    // When the Downs after Display's Enter are sent (see DownAt).
    QList<DownAt> downs{{0}, {30}, {kDownAtSight}, {45}, {60}, {75}};
    QString program = QStringLiteral(CANTIVA_PROGRAM_FOLDER);
};

struct Run
{
    double startup = -1, rssStart = -1, rssEnd = -1, pssEnd = -1;
    double displayFirst = -1;
    std::vector<double> display, step, stepBack, searchFirst, search;
    // The list: a quick find's first and second letter, a click on the
    // Bible tab and back on the Songs tab, a click on Show All again and
    // again.
    std::vector<double> quick1, quick2, tabBible, tabSongs, showAll;
    // Down sent after Display's Enter -> the second page on the
    // projector, from the Down: one list of times for each of
    // Options::downs, in its order.
    std::vector<std::vector<double>> downs;
    int downsLost = 0; // such Downs after which the projector did not show the second page
    // Page steps that changed the projector (the sequence letters) but left
    // the text's place as it was: the projector kept the page before.
    int stepsKeptText = 0;
    int stepsLost = 0; // first steps from a Display's page that changed nothing
};

// With CANTIVA_ONSCREEN_MAPS naming a folder, the program's memory map at
// the end (/proc/PID/smaps and smaps_rollup) is copied there, one pair of
// files a run, named by the projector's size, the database and background.
void keepMemoryMap(qint64 pid, const QSize &projector, const QString &db, bool photo)
{
    const QString dir = qEnvironmentVariable("CANTIVA_ONSCREEN_MAPS");
    if (dir.isEmpty() || pid <= 0)
        return;
    QDir().mkpath(dir);
    const QString stem = QStringLiteral("%1/%2x%3-%4-%5")
                             .arg(dir)
                             .arg(projector.width())
                             .arg(projector.height())
                             .arg(QFileInfo(db).completeBaseName(), photo ? QStringLiteral("photo") : QStringLiteral("plain"));
    for (const char *name : {"smaps", "smaps_rollup"}) {
        QFile in(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
        QFile out(stem + QLatin1Char('.') + QLatin1String(name));
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(in.readAll());
    }
}

// The list's own keys and clicks, on the operator's monitor: a change at
// least a row's height and a column's width counts (a caret's blink does
// not); the time runs to the last one. The search box is emptied first
// (Esc, and the full list its search reads back 400 ms later).
void listTimes(XProbe &x, Run &r, int repeats)
{
    const Rect op{0, 0, 1280, 800};
    constexpr int kQuiet = 250;
    const auto changed = [&](Clock::time_point t) { return x.settle(op, t, kQuiet, 3000, 60, 10); };
    const QStringList pairs = {QStringLiteral("gr"), QStringLiteral("lo"), QStringLiteral("sh"), QStringLiteral("me"),
                               QStringLiteral("pr"), QStringLiteral("fa"), QStringLiteral("ri"), QStringLiteral("wo")};
    for (int i = 0; i < repeats; ++i) {
        x.key(XK_Escape);
        x.settle(op, Clock::now(), 700, 1500, 60, 10);
        x.rest(300, 300);
        const QString pair = pairs.at(i % pairs.size());
        for (int letter = 0; letter < 2; ++letter) {
            const Clock::time_point t = Clock::now();
            x.key(XStringToKeysym(pair.mid(letter, 1).toLatin1().constData()));
            const double ms = changed(t);
            (letter == 0 ? r.quick1 : r.quick2).push_back(ms);
            if (verbose())
                std::fprintf(stderr, "quick find \"%s\": %.1f ms at %.6f\n", qPrintable(pair.left(letter + 1)), ms,
                             sentAt(t));
        }
    }
    x.key(XK_Escape);
    x.settle(op, Clock::now(), 700, 1500, 60, 10);
    x.rest(300, 300);

    // The tabs stand at the main window's top left, under its menu.
    const Rect main = x.windowOnOperator("Cantiva");
    if (main.w == 0) {
        std::fprintf(stderr, "no main window found on the operator's monitor\n");
        return;
    }
    for (int i = 0; i < repeats; ++i) {
        for (const bool bible : {true, false}) {
            const Clock::time_point t = Clock::now();
            x.click(main.x + (bible ? 63 : 24), main.y + 35);
            const double ms = changed(t);
            (bible ? r.tabBible : r.tabSongs).push_back(ms);
            if (verbose())
                std::fprintf(stderr, "%s tab: %.1f ms at %.6f\n", bible ? "Bible" : "Songs", ms, sentAt(t));
            x.rest(300, 300);
        }
    }
    // Show All is clicked: its Alt+S would also count the window's
    // repaint of every mnemonic's underline as Alt goes up.
    for (int i = 0; i < repeats; ++i) {
        const Clock::time_point t = Clock::now();
        x.click(main.x + 465, main.y + 317);
        r.showAll.push_back(changed(t));
        if (verbose())
            std::fprintf(stderr, "Show All: %.1f ms at %.6f\n", r.showAll.back(), sentAt(t));
        x.rest(300, 300);
    }
}

// One start of the program on `db`, on this X server whose projector is
// `projector` (to the right of the 1280-pixel operator's monitor).
Run runProgram(XProbe &x, const QString &db, const QSize &projector, const Options &o, bool photo, bool search)
{
    Run r;
    const Rect proj{1280, 0, projector.width(), projector.height()};
    const Rect op{0, 0, 1280, 800};

    // A program folder of the run's own: the build's program, libraries
    // and Bible linked, the entry database copied (never written).
    QTemporaryDir folder(QStringLiteral(CANTIVA_BENCH_DIR "/onscreen-XXXXXX"));
    const QDir from(o.program);
    for (const QString &name : from.entryList(QDir::Files)) {
        // Nor a journal the folder's own database may have left: beside the
        // copied database it would be rolled back into it.
        if (name.endsWith(QLatin1String(".sdb")) || name.endsWith(QLatin1String("-journal"))
            || name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")))
            continue;
        const QString src = from.filePath(name), dst = folder.filePath(name);
        // The program finds its folder from its own path: a hard link or a copy.
        if (name == QLatin1String("cantiva")) {
            if (::link(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) != 0)
                QFile::copy(src, dst);
        } else {
            QFile::link(src, dst);
        }
    }
    QDir(folder.path()).mkpath(QStringLiteral("Pictures/Favourites"));
    QDir(folder.path()).mkpath(QStringLiteral("PowerPoint"));
    const QString entries = folder.filePath(QStringLiteral("VezurEZ3.sdb"));
    if (!QFile::copy(db, entries)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(db));
        return r;
    }
    if (photo) {
        if (!writeBenchPhoto(folder.filePath(QStringLiteral("Pictures/Favourites/Photo.jpg")))
            || !setPictureOfEveryEntry(entries, QStringLiteral("Favourites\\Photo.jpg"))) {
            std::fprintf(stderr, "cannot set up the photo\n");
            return r;
        }
    }
    // The class registry names the Outline library of the program folder.
    const QString registry = folder.filePath(QStringLiteral("classes.ini"));
    {
        QFile in(qEnvironmentVariable("CANTIVA_CLASS_REGISTRY", QStringLiteral(CANTIVA_CLASS_REGISTRY_FILE)));
        QFile out(registry);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return r;
        QByteArray text = in.readAll();
        text.replace(QFile::encodeName(QStringLiteral(CANTIVA_PROGRAM_FOLDER "/libOutline.so")),
                     QFile::encodeName(from.filePath(QStringLiteral("libOutline.so"))));
        out.write(text);
    }
    const QString config = folder.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/Cantiva"));
    {
        QFile ini(config + QStringLiteral("/Cantiva/Cantiva3_Vedo.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            return r;
        ini.write("[Defaults]\nHardware=Dual\n");
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("CANTIVA_CLASS_REGISTRY"), registry);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    QStringList command = qEnvironmentVariable("CANTIVA_ONSCREEN_WRAP").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    command << folder.filePath(QStringLiteral("cantiva"));
    x.rest(300, 300);
    const Clock::time_point started = Clock::now();
    program.start(command.takeFirst(), command);
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "the program did not start\n");
        return r;
    }
    // A large database keeps the window busy for a while without painting:
    // the quiet is long enough for that.
    r.startup = x.settle(Rect{0, 0, 100000, 100000}, started, 4000, 60000, 8, 30);
    qint64 pid = program.processId();
    if (command.size() > 1) {
        // Under a wrapper: the program is its child.
        QProcess pgrep;
        pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(pid)});
        pgrep.waitForFinished();
        pid = pgrep.readAllStandardOutput().trimmed().split('\n').value(0).toLongLong();
    }
    r.rssStart = residentMb(pid);

    constexpr int kQuiet = 250;
    if (search) {
        // Letters typed into the list go to the search box. A full search
        // waits 400 ms after the last key; the list is the large change on
        // the operator's monitor (the caret's blink is not), and the last
        // one counts (the quick find of the first letters moves the list
        // too). The wait for the quiet outlasts the longest search. Where
        // the quick find already shows the first hits, the list's rows do
        // not change and the title column's caption (its count of entries
        // listed) is what the search changes: a change as wide as the
        // caption counts, a caret's blink does not.
        const QStringList words = {QStringLiteral("grace"), QStringLiteral("lord"), QStringLiteral("glory"),
                                   QStringLiteral("shepherd"), QStringLiteral("mercy"), QStringLiteral("praise")};
        for (int i = 0; i < std::max(4, o.repeats / 2); ++i) {
            const Clock::time_point last = x.type(words.at(i % words.size()), 60);
            const double ms = x.settle(op, last, 2500, 15000, 200, 12);
            (i == 0 ? r.searchFirst : r.search).push_back(ms);
            if (verbose())
                std::fprintf(stderr, "search %s: %.1f ms at %.6f\n", qPrintable(words.at(i % words.size())), ms,
                             sentAt(last));
            x.key(XK_Escape); // empties the box and lists all again
            x.settle(op, Clock::now(), 2500, 3000, 200, 120);
            x.rest(400, 400);
        }
    }

    if (search)
        listTimes(x, r, o.repeats);


    // The text's place: the projector but for its bottom tenth, where the
    // sequence letters and the footers stand. The first step from the page
    // a Display showed changes it (the next page, or the text taken off at
    // the end of the entry); a step from the entry's end may change the
    // letters alone.
    const Rect text{proj.x, proj.y, proj.w, proj.h - proj.h / 10};
    const auto sent = sentAt;
    auto display = [&] {
        const Clock::time_point t = Clock::now();
        x.key(XK_Return);
        const double ms = x.settle(proj, t, kQuiet, 10000);
        if (verbose())
            std::fprintf(stderr, "display: %.1f ms at %.6f\n", ms, sent(t));
        return ms;
    };
    auto step = [&](bool fromFirstPage) {
        const std::vector<quint32> before = x.pixels(text);
        const Clock::time_point t = Clock::now();
        x.key(XK_Down);
        r.step.push_back(x.settle(proj, t, kQuiet, 5000));
        if (verbose())
            std::fprintf(stderr, "page step: %.1f ms at %.6f\n", r.step.back(), sent(t));
        if (r.step.back() < 0) {
            // Nothing changed: the end of the entry, but never on the first
            // step from a Display's page (every entry has a next step).
            if (fromFirstPage) {
                ++r.stepsLost;
                std::fprintf(stderr, "*** THE FIRST PAGE STEP AFTER A DISPLAY CHANGED NOTHING ON THE PROJECTOR; the "
                                     "keyboard is with %s ***\n",
                             qPrintable(x.focusName()));
            }
            return;
        }
        const std::vector<quint32> after = x.pixels(text);
        size_t changed = 0;
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
            changed += before[i] != after[i];
        if (verbose())
            std::fprintf(stderr, "  %zu pixels of the text's place changed\n", changed);
        if (fromFirstPage && changed == 0 && !before.empty()) {
            ++r.stepsKeptText;
            std::fprintf(stderr, "*** A PAGE STEP CHANGED THE PROJECTOR BUT NOT THE TEXT: the projector kept the "
                                 "page before (%.1f ms counted) ***\n",
                         r.step.back());
        }
    };
    auto stepBack = [&] {
        const Clock::time_point t = Clock::now();
        x.key(XK_Up);
        r.stepBack.push_back(x.settle(proj, t, kQuiet, 5000));
        if (verbose())
            std::fprintf(stderr, "step back: %.1f ms at %.6f\n", r.stepBack.back(), sent(t));
    };
    r.displayFirst = display();
    step(true);
    step(false);
    stepBack();
    x.key(XK_Escape);
    x.rest(kQuiet);
    for (int i = 0; i < o.repeats; ++i) {
        r.display.push_back(display());
        step(true);
        step(false);
        stepBack();
        x.key(XK_Escape);
        x.rest(kQuiet);
    }
    // Down after Display's Enter: the page after the first (after a second
    // Down, the one after that). Up and Down again a while later show that
    // page as paging does: a
    // Down that went astray (the projector kept the first page, or the Down
    // moved the list) leaves another page than that. Each Display may show
    // another entry (a plan goes on to its next entry at Esc). The times
    // of the Downs take turns, so that each meets the same entries.
    r.downs.resize(size_t(o.downs.size()));
    for (int i = 0; i < o.repeats * int(o.downs.size()); ++i) {
        const int which = i % int(o.downs.size());
        const DownAt down = o.downs.at(which);
        const Clock::time_point enter = Clock::now();
        x.key(XK_Return);
        if (down.gap == kDownAtSight) {
            // A change of at least a quarter of the projector's width and
            // height: the page (the window manager draws nothing there).
            x.firstChange(proj, enter, 5000, proj.w / 4, proj.h / 4);
        } else if (down.gap > 0) {
            usleep(useconds_t(down.gap) * 1000);
        }
        if (down.second >= 0) {
            x.key(XK_Down);
            usleep(useconds_t(down.second) * 1000);
            // What the first one changed so far is its own.
            x.drain();
        }
        const Clock::time_point t = Clock::now();
        x.key(XK_Down);
        const double ms = x.settle(proj, t, kQuiet, 10000);
        r.downs[size_t(which)].push_back(ms);
        if (verbose())
            std::fprintf(stderr, "down %s after display (%.1f ms after the Enter): %.1f ms at %.6f\n",
                         qPrintable(downColumn(down)), msBetween(enter, t), ms, sent(t));
        const std::vector<quint32> shown = x.pixels(text);
        x.key(XK_Up);
        x.settle(proj, Clock::now(), kQuiet, 5000);
        x.key(XK_Down);
        x.settle(proj, Clock::now(), kQuiet, 5000);
        const std::vector<quint32> second = x.pixels(text);
        if (shown != second) {
            ++r.downsLost;
            std::fprintf(stderr, "*** A DOWN (%s) AFTER DISPLAY DID NOT SHOW THE SECOND PAGE ON THE PROJECTOR ***\n",
                         qPrintable(downColumn(down)));
        }
        x.key(XK_Escape);
        x.rest(kQuiet);
    }
    r.rssEnd = residentMb(pid);
    r.pssEnd = proportionalMb(pid);
    keepMemoryMap(pid, projector, db, photo);
    if (command.size() > 1 && pid > 0) {
        // Under a wrapper the program goes first, so that the wrapper
        // (perf) ends on its own and writes what it gathered.
        ::kill(pid_t(pid), SIGKILL);
        if (!program.waitForFinished(60000))
            program.kill();
    } else {
        program.kill();
    }
    program.waitForFinished();
    return r;
}

// The floor: a bare window of the projector's size over the projector,
// painted in one colour and then the other at each key.
class BareWindow : public QWidget
{
public:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_dark ? QColor(0, 0, 64) : QColor(240, 240, 200));
    }
    void keyPressEvent(QKeyEvent *) override
    {
        m_dark = !m_dark;
        update();
    }

private:
    bool m_dark = true;
};

// The floors of a Display: the bare window shown again (its native window
// kept) or made and shown (a native window and drawing surface of its
// own), mapped by the window manager and painted once. A small window on
// the operator's monitor keeps the keyboard; each key shows the bare window
// or takes it away.
class ShowingKeys : public QWidget
{
public:
    enum Showing { Again, Made, MadeAhead };
    ShowingKeys(const QSize &projector, Showing showing) : m_projector(projector), m_showing(showing)
    {
        if (m_showing == MadeAhead)
            make();
    }
    void keyPressEvent(QKeyEvent *) override
    {
        if (m_window && m_window->isVisible()) {
            if (m_showing == Again) {
                m_window->hide();
                return;
            }
            delete m_window;
            if (m_showing == MadeAhead)
                make();
            return;
        }
        if (!m_window)
            make();
        m_window->show();
    }

private:
    void make()
    {
        m_window = new BareWindow;
        m_window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        m_window->setGeometry(1280, 0, m_projector.width(), m_projector.height());
        if (m_showing != MadeAhead)
            return;
        // Its native window and drawing surface before the key, as the
        // projection's are made before the first Display.
        m_window->winId();
        if (QBackingStore *store = m_window->backingStore()) {
            // Painted once, so that the pages of its pixels are the
            // process's before the key, as the projection's are, and read
            // once by the X server, as the projection's are.
            const QList<quint32> segments = ServerPixels::sharedSegments(m_window);
            store->resize(m_window->size());
            if (const auto *image = dynamic_cast<const QImage *>(store->paintDevice()))
                ServerPixels::readAhead(m_window, segments, image->sizeInBytes());
            store->beginPaint(QRegion(QRect(QPoint(), m_window->size())));
            QPainter p(store->paintDevice());
            p.fillRect(QRect(QPoint(), m_window->size()), Qt::gray);
            p.end();
            store->endPaint();
        }
    }

    QSize m_projector;
    Showing m_showing;
    QPointer<BareWindow> m_window;
};

int runFloor(const QSize &projector, const QByteArray &showing)
{
    if (!showing.isEmpty()) {
        int argc = 1;
        char name[] = "bench_onscreen";
        char *argv[] = {name, nullptr};
        QApplication app(argc, argv);
        ShowingKeys keys(projector, showing == "made"    ? ShowingKeys::Made
                                    : showing == "ahead" ? ShowingKeys::MadeAhead
                                                         : ShowingKeys::Again);
        keys.setGeometry(0, 0, 100, 100);
        keys.show();
        keys.activateWindow();
        return app.exec();
    }

    int argc = 1;
    char name[] = "bench_onscreen";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    BareWindow w;
    w.setWindowFlags(Qt::FramelessWindowHint);
    w.setGeometry(1280, 0, projector.width(), projector.height());
    w.show();
    w.activateWindow();
    return app.exec();
}

int runInX(const QSize &projector, const Options &o, const QString &self)
{
    XProbe x;
    if (!x.open()) {
        std::fprintf(stderr, "no X server with XTest and Damage\n");
        return 1;
    }
    const Rect proj{1280, 0, projector.width(), projector.height()};
    // A floor's window in a process of its own, a key at a time: the times
    // of every key, or of every other one (`shownOnly`: the keys that show
    // the window, not those that take it away).
    auto floorTimes = [&](const QStringList &showing, bool shownOnly) {
        QProcess floor;
        floor.setProcessChannelMode(QProcess::ForwardedChannels);
        floor.start(self, QStringList{QStringLiteral("--floor"),
                                      QStringLiteral("%1x%2").arg(projector.width()).arg(projector.height())}
                              + showing);
        floor.waitForStarted();
        x.rest(1000, 5000);
        std::vector<double> t;
        for (int i = 0; i < o.repeats * 2; ++i) {
            const Clock::time_point k = Clock::now();
            x.key(XK_space);
            const double ms = x.settle(proj, k, 250, 5000);
            if (verbose() && shownOnly)
                std::fprintf(stderr, "floor, %s: %s %.1f ms\n", qPrintable(showing.value(1)),
                             i % 2 == 0 ? "shown" : "taken away", ms);
            if (!shownOnly || i % 2 == 0)
                t.push_back(ms);
        }
        floor.kill();
        floor.waitForFinished();
        x.rest(300, 300);
        return t;
    };
    std::printf("%4dx%-4d floor: bare window of the projector's size painted once: %s ms\n", projector.width(),
                projector.height(), qPrintable(fmt(median(floorTimes({}, false)))));
    for (const char *showing : {"again", "made", "ahead"}) {
        const std::vector<double> t = floorTimes({QStringLiteral("--showing"), QString::fromLatin1(showing)}, true);
        std::printf("%4dx%-4d floor: bare window of the projector's size %s (mapped by the window manager, painted "
                    "once): %s ms\n",
                    projector.width(), projector.height(),
                    showing == std::string_view("made")    ? "made and shown"
                    : showing == std::string_view("ahead") ? "made and painted ahead, then shown"
                                                           : "shown again",
                    qPrintable(fmt(median(t))));
    }
    bool failed = false;
    std::printf("%-9s %7s %-6s %8s %9s %9s %9s %9s %9s %9s %7s %7s %7s %7s %7s %7s %7s %7s", "projector", "entries",
                "bg", "start-up", "search1st", "search", "disp1st", "display", "pagestep", "stepback", "RSS0", "RSSend",
                "PSSend", "quick1", "quick2", "tabBibl", "tabSong", "showAll");
    for (const DownAt &down : o.downs)
        std::printf(" %7s", qPrintable(downColumn(down)));
    std::printf("\n");
    std::fflush(stdout);
    for (const QString &db : o.databases) {
        sqlite3 *h = nullptr;
        int count = 0;
        if (sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(h, "SELECT count(*) FROM Chorus", -1, &st, nullptr) == SQLITE_OK
                && sqlite3_step(st) == SQLITE_ROW)
                count = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
        for (bool photo : {false, true}) {
            if (photo && !o.photo)
                continue;
            const Run r = runProgram(x, db, projector, o, photo, o.search && !photo);
            std::printf("%4dx%-4d %7d %-6s %s %s %s %s %s %s %s %7.1f %7.1f %7.1f %s %s %s %s %s", projector.width(),
                        projector.height(), count, photo ? "photo" : "plain", qPrintable(fmt(r.startup)),
                        qPrintable(fmt(median(r.searchFirst))), qPrintable(fmt(median(r.search))),
                        qPrintable(fmt(r.displayFirst)), qPrintable(fmt(median(r.display))),
                        qPrintable(fmt(median(r.step))), qPrintable(fmt(median(r.stepBack))), r.rssStart, r.rssEnd,
                        r.pssEnd, qPrintable(fmt(median(r.quick1))), qPrintable(fmt(median(r.quick2))),
                        qPrintable(fmt(median(r.tabBible))), qPrintable(fmt(median(r.tabSongs))),
                        qPrintable(fmt(median(r.showAll))));
            for (const std::vector<double> &downs : r.downs)
                std::printf(" %s", qPrintable(fmt(median(downs))));
            std::printf("\n");
            std::fflush(stdout);
            if (r.stepsLost > 0) {
                std::printf("*** %d first page steps after a Display above changed nothing on the projector ***\n",
                            r.stepsLost);
                std::fflush(stdout);
                failed = true;
            }
            if (r.downsLost > 0) {
                std::printf("*** %d Downs after a Display above did not show the second page ***\n",
                            r.downsLost);
                std::fflush(stdout);
                failed = true;
            }
            if (r.stepsKeptText > 0) {
                std::printf("*** %d page steps above left the projector's text as it was: their times are not "
                            "those of a page shown ***\n",
                            r.stepsKeptText);
                std::fflush(stdout);
                failed = true;
            }
        }
    }
    return failed ? 3 : 0;
}

QString uptime()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    Options o;
    bool inX = false, floor = false;
    QByteArray showing; // the floor's: "again", "made" or "ahead"
    QSize size;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        auto next = [&] { return i + 1 < argc ? QByteArray(argv[++i]) : QByteArray(); };
        auto parseSize = [](const QByteArray &s) { return QSize(s.split('x').value(0).toInt(), s.split('x').value(1).toInt()); };
        if (a == "--in-x" || a == "--floor") {
            (a == "--in-x" ? inX : floor) = true;
            size = parseSize(next());
        } else if (a == "--showing") {
            showing = next();
        } else if (a == "--repeats") {
            o.repeats = std::max(1, next().toInt());
        } else if (a == "--sizes") {
            o.sizes.clear();
            for (const QByteArray &s : next().split(','))
                o.sizes << parseSize(s);
        } else if (a == "--entries") {
            for (const QByteArray &n : next().split(','))
                o.databases << QStringLiteral(CANTIVA_BENCH_DIR "/bench%1.sdb").arg(QString::fromLatin1(n));
        } else if (a == "--program") {
            o.program = QFileInfo(QString::fromLocal8Bit(next())).absoluteFilePath();
        } else if (a == "--no-photo") {
            o.photo = false;
        } else if (a == "--no-search") {
            o.search = false;
        } else if (a == "--downs") {
            o.downs.clear();
            for (const QByteArray &d : next().split(','))
                o.downs << parseDownAt(d);
        } else {
            o.databases << QString::fromLocal8Bit(a);
        }
    }
    if (o.databases.isEmpty())
        for (int entries : {1000, 20000, 100000})
            o.databases << QStringLiteral(CANTIVA_BENCH_DIR "/bench%1.sdb").arg(entries);
    if (floor)
        return runFloor(size, showing);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    if (inX)
        return runInX(size, o, self);

    // Each projector size on an X server of its own.
    const QString twoScreens = qEnvironmentVariable("CANTIVA_TWO_SCREENS", QStringLiteral("/work/shared/tools/two-screens"));
    std::printf("load (1, 5, 15 min) at the start: %s\n", qPrintable(uptime()));
    std::printf("times in ms (medians of %d unless first); RSS in MB\n", o.repeats);
    std::fflush(stdout);
    int rc = 0;
    for (const QSize &s : o.sizes) {
        QStringList args = {QStringLiteral("--projector"), QStringLiteral("%1x%2").arg(s.width()).arg(s.height()), self,
                            QStringLiteral("--in-x"), QStringLiteral("%1x%2").arg(s.width()).arg(s.height()),
                            QStringLiteral("--repeats"), QString::number(o.repeats), QStringLiteral("--program"),
                            o.program};
        if (!o.photo)
            args << QStringLiteral("--no-photo");
        if (!o.search)
            args << QStringLiteral("--no-search");
        QStringList downs;
        for (const DownAt &down : o.downs)
            downs << downArgument(down);
        args << QStringLiteral("--downs") << downs.join(QLatin1Char(','));
        args << o.databases;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(twoScreens, args);
        child.waitForFinished(-1);
        rc |= child.exitCode();
    }
    std::printf("load (1, 5, 15 min) at the end: %s\n", qPrintable(uptime()));
    return rc;
}
