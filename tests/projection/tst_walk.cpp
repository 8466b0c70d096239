// Odd entries walked on the projection from Display to the end and back
// with the next and previous keys: every walk ends, shows the right pages,
// and keeps its step inside the sequence, with and without the small
// monitor.
#include "common/mainwindowfixture.h"

#include "platform/vkeys.h"
#include "projection/projectionstate.h"
#include "settings/settingsstate.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// The longest walk a test allows before it counts the walk as stuck.
constexpr int kMaxSteps = 200;

QString longLine()
{
    // One word far wider than the region even at the smallest size.
    return QString(400, QLatin1Char('W'));
}

} // namespace

class TstWalk : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    struct Odd {
        const char *title;
        QVariantMap values;
    };

    static QList<Odd> oddEntries()
    {
        const auto crlf = MainWindowFixture::crlf;
        return {
            {"Walk empty", {{"Sequence", ""}, {"Chorus", "Chorus only"}}},
            {"Walk X", {{"Sequence", "X"}, {"Chorus", "Chorus X"}}},
            {"Walk 9", {{"Sequence", "9"}, {"Bridge", "Bridge nine"}}},
            {"Walk BBBB", {{"Sequence", "BBBB"}, {"Bridge", "Over the bridge"}}},
            {"Walk 24",
             {{"Sequence", "1C2C3C4C5C6C7CBCEC1C2C3C"},
              {"Chorus", "C"},
              {"Verse1", "V1"},
              {"Verse2", "V2"},
              {"Verse3", "V3"},
              {"Verse4", "V4"},
              {"Verse5", "V5"},
              {"Verse6", "V6"},
              {"Verse7", "V7"},
              {"Bridge", "Br"},
              {"Verse8", "En"}}},
            {"Walk lower", {{"Sequence", "1c2b"}, {"Chorus", "Low C"}, {"Verse1", "One"}, {"Verse2", "Two"},
                            {"Bridge", "Low B"}}},
            {"Walk lower first", {{"Sequence", "b1e"}, {"Chorus", "Low C"}, {"Verse1", "One"},
                                  {"Bridge", "Low B"}, {"Verse8", "Low E"}}},
            {"Walk holes", {{"Sequence", "152"}, {"Verse1", "One"}, {"Verse2", "Two"}}},
            {"Walk blank lines", {{"Sequence", "12"}, {"Verse1", crlf("\n\n\n")}, {"Verse2", "After"}}},
            {"Walk trailing break", {{"Sequence", "1"}, {"Verse1", crlf("A\nB\n")}}},
            {"Walk long line", {{"Sequence", "12"}, {"Verse1", longLine()}, {"Verse2", "Short"}}},
            {"Walk many pages",
             {{"Sequence", "1"}, {"Verse1", crlf("L1\nL2\nL3\nL4\nL5\nL6\nL7\nL8\nL9\nL10\nL11")}}},
        };
    }

    // Forward until the end step has cleared the text twice in a row; the
    // pages met on the way.
    QStringList walkForward(bool &ended)
    {
        QStringList pages{f.page()};
        ended = false;
        int cleared = 0;
        for (int i = 0; i < kMaxSteps && !ended; ++i) {
            f.key(Vk::Down);
            checkState();
            pages << f.page();
            const bool atEnd = f.page().isEmpty() && projectionState().verseDone && projectionState().seqPos >= projectionState().seqLen;
            cleared = atEnd ? cleared + 1 : 0;
            ended = cleared == 2;
        }
        return pages;
    }

    // Backward until a step back finds the walk on the first page of the
    // first step already.
    QStringList walkBack(bool &ended)
    {
        QStringList pages;
        ended = false;
        bool atStart = false;
        for (int i = 0; i < kMaxSteps && !ended; ++i) {
            f.key(Vk::Up);
            checkState();
            pages << f.page();
            ended = atStart && projectionState().seqPos == 1 && projectionState().pageFirstLine == 1;
            atStart = projectionState().seqPos == 1 && projectionState().pageFirstLine == 1;
        }
        return pages;
    }

    static void checkState()
    {
        QVERIFY(!projectionState().screenDriven);
        QVERIFY(projectionState().seqPos >= 1);
        QVERIFY(projectionState().seqLen >= 0);
        QVERIFY2(projectionState().seqPos <= std::max<short>(projectionState().seqLen, 1), "the step stays inside the sequence");
        QVERIFY(projectionState().lineNo >= 1);
        QVERIFY(projectionState().pageFirstLine >= 1);
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            for (const Odd &e : oddEntries())
                fx.addEntry(db, QString::fromLatin1(e.title), e.values);
        };
        QVERIFY(f.bringUp());
    }

    void init() { f.beginTest(); }

    void cleanup() { QVERIFY2(f.endTest(), "no message box is shown"); }

    void cleanupTestCase() { f.tearDown(); }

    void walkToTheEndAndBack_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("monitor");
        QTest::addColumn<QStringList>("forward");
        QTest::addColumn<QStringList>("back");
        const QString w = longLine();
        struct Row {
            const char *title;
            QStringList forward;
            QStringList back;
        };
        const QList<Row> rows = {
            // Stored without a sequence: played as a new entry's, CC.
            {"Walk empty", {"Chorus only", "Chorus only", "", ""}, {"Chorus only", "Chorus only", "Chorus only"}},
            {"Walk X", {"Chorus X", "", ""}, {"Chorus X", "Chorus X"}},
            {"Walk 9", {"Bridge nine", "", ""}, {"Bridge nine", "Bridge nine"}},
            {"Walk BBBB",
             {"Over the bridge", "Over the bridge", "Over the bridge", "Over the bridge", "", ""},
             {"Over the bridge", "Over the bridge", "Over the bridge", "Over the bridge", "Over the bridge"}},
            {"Walk 24",
             {"V1", "C", "V2", "C", "V3", "C", "V4", "C", "V5", "C", "V6", "C", "V7", "C", "Br", "C", "En", "C",
              "V1", "C", "V2", "C", "V3", "C", "", ""},
             {"C", "V3", "C", "V2", "C", "V1", "C", "En", "C", "Br", "C", "V7", "C", "V6", "C", "V5", "C", "V4", "C",
              "V3", "C", "V2", "C", "V1", "V1"}},
            {"Walk lower", {"One", "Low C", "Two", "Low B", "", ""}, {"Low B", "Two", "Low C", "One", "One"}},
            {"Walk lower first", {"Low B", "One", "Low E", "", ""}, {"Low E", "One", "Low B", "Low B"}},
            {"Walk holes", {"One", "", "Two", "", ""}, {"Two", "", "One", "One"}},
            {"Walk blank lines", {"", "", "After", "", ""}, {"After", "", ""}},
            {"Walk trailing break", {"A/B", "", ""}, {"A/B", "A/B"}},
            {"Walk long line", {w, "Short", "", ""}, {"Short", w, w}},
            {"Walk many pages", {"L1/L2/L3/L4", "L5/L6/L7/L8", "L9/L10/L11", "", ""},
             {"L1/L2/L3/L4", "L1/L2/L3/L4"}},
        };
        for (const Row &r : rows) {
            for (const bool monitor : {false, true}) {
                QTest::addRow("%s%s", r.title, monitor ? ", small monitor" : "")
                    << QString::fromLatin1(r.title) << monitor << r.forward << r.back;
            }
        }
    }
    void walkToTheEndAndBack()
    {
        QFETCH(QString, title);
        QFETCH(bool, monitor);
        QFETCH(QStringList, forward);
        QFETCH(QStringList, back);
        settingsState().showMonitor = monitor;
        QVERIFY(f.display(title));

        bool ended = false;
        const QStringList there = walkForward(ended);
        QVERIFY2(ended, "the walk forward ends");
        QCOMPARE(there, forward);

        const QStringList again = walkBack(ended);
        QVERIFY2(ended, "the walk back ends");
        QCOMPARE(again, back);
    }

    // A part shown out of sequence marks where the walk resumes; Display of
    // another entry starts that entry without the old mark, so that resume
    // after a jump there goes on after the step the jump left.
    void displayForgetsTheResumeMark()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        for (int i = 0; i < 3; ++i)
            f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Two"));
        QCOMPARE(projectionState().seqPos, short(3));
        f.key(Vk::KeyC);
        QCOMPARE(f.page(), QStringLiteral("Chorus"));
        QCOMPARE(projectionState().resumePos, short(3));

        QVERIFY(f.display(QStringLiteral("Walk 24")));
        QCOMPARE(f.page(), QStringLiteral("V1"));
        f.key(Vk::Key3);
        QCOMPARE(f.page(), QStringLiteral("V3"));
        QCOMPARE(projectionState().resumePos, short(1));
        f.key(Vk::KeyS);
        QCOMPARE(projectionState().seqPos, short(2));
        QCOMPARE(f.page(), QStringLiteral("C"));
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("V2"));
        checkState();
    }

    // The same with a mark past the end of the next entry's sequence: resume
    // there shows the step after the jump, never an empty screen.
    void resumeStaysInsideTheNextEntry()
    {
        QVERIFY(f.display(QStringLiteral("Walk 24")));
        for (int i = 0; i < 10; ++i)
            f.key(Vk::Down);
        QCOMPARE(projectionState().seqPos, short(11));
        f.key(Vk::KeyB);
        QCOMPARE(f.page(), QStringLiteral("Br"));

        QVERIFY(f.display(QStringLiteral("Walk lower")));
        f.key(Vk::Key2);
        QCOMPARE(f.page(), QStringLiteral("Two"));
        f.key(Vk::KeyS);
        QCOMPARE(f.page(), QStringLiteral("Low C"));
        checkState();
    }

    // Esc takes the projection away; until the window is deleted its
    // timers and keys must neither turn a page nor bring up a new window.
    void nothingRunsOnTheProjectionAfterEsc()
    {
        QVERIFY(f.display(QStringLiteral("Notice board")));
        QPointer<Screen2> gone = screen2();
        gone->Form_Activate();
        QVERIFY(gone->Timer1->isActive());
        f.key(Vk::Down);
        QCOMPARE(f.page(), QStringLiteral("Second"));
        QVERIFY(gone->Timer2->isActive());

        f.key(Vk::Escape);
        QVERIFY(!screen2Loaded());
        QVERIFY(gone);
        for (QTimer *t : {gone->Timer1, gone->Timer2, gone->Timer3, gone->Timer4, gone->Timer5})
            QVERIFY(!t->isActive());

        // A tick that was already on its way.
        for (QTimer *t : {gone->Timer1, gone->Timer2, gone->Timer5})
            QVERIFY(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection));
        QVERIFY2(!screen2Loaded(), "a timer of the old window loads no new one");
        QTest::keyClick(gone, Qt::Key_Down);
        QTest::keyClick(gone, Qt::Key_C);
        QVERIFY2(!screen2Loaded(), "a key for the old window loads no new one");
        QVERIFY(!projectionState().screenDriven);
    }
};

QTEST_MAIN(TstWalk)
#include "tst_walk.moc"
