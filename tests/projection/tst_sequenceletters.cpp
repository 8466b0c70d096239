// The rows of sequence letters on the projection and on the operator's
// small monitor: where the letters stand for a sequence, their captions,
// which entries show them, how the walk marks the step shown and its last
// page, and the out-of-sequence letter.
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/mainwindowfixture.h"

#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectioncolour.h"
#include "projection/projectionstate.h"
#include "settings/displaysettings.h"
#include "settings/settingsstate.h"

#include <QApplication>
#include <QLineEdit>

using SequenceLetters::Row;

namespace {

const int kText = 0x00FFFF; // the fixture's text colour

enum class L { Plain, Current, LastPage };

QString lookName(const TwipsLabel *l, int textColour, int lastPageBack)
{
    if (!l)
        return QStringLiteral("missing");
    if (!l->bordered() && !l->opaque() && l->foreColour() == textColour)
        return QStringLiteral("plain");
    if (l->bordered() && !l->opaque() && l->foreColour() == textColour)
        return QStringLiteral("current");
    if (l->bordered() && l->opaque() && l->foreColour() == 0xFF && l->backColour() == lastPageBack)
        return QStringLiteral("last page");
    return QStringLiteral("other");
}

// The looks of letters 1 to n of a row.
QStringList looks(const Row &row, int n, int textColour, bool smallMonitor)
{
    QStringList out;
    const int button = ProjectionColour::fromQColor(QApplication::palette().color(QPalette::Button));
    for (int i = 1; i <= n; ++i) {
        // On the small monitor letter 1 keeps the button-face colour.
        const int back = smallMonitor && i == 1 ? button : 0xB4B4B4;
        out << lookName(SequenceLetters::at(row, i), textColour, back);
    }
    return out;
}

QStringList captions(const Row &row)
{
    QStringList out;
    for (int i = 1; i <= SequenceLetters::count(row); ++i)
        out << row[i]->caption();
    return out;
}

QList<bool> shown(const Row &row)
{
    QList<bool> out;
    for (int i = 1; i <= SequenceLetters::count(row); ++i)
        out << !row[i]->isHidden();
    return out;
}

// What the audience sees of a letter: the rows of the window that hold
// ink of `colour` inside the letter's border, and whether the border is
// drawn in that colour.
struct Ink
{
    int top = -1;
    int bottom = -1;
    bool border = false;
};

Ink inkOf(QWidget *window, const TwipsLabel *l, int bgr)
{
    const QColor colour = ProjectionColour::toQColor(bgr);
    const QImage img = window->grab(l->geometry()).toImage();
    auto near = [&](QColor c) {
        return qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 100;
    };
    Ink ink;
    const int w = img.width();
    const int h = img.height();
    ink.border = w > 2 && h > 2 && near(img.pixelColor(0, 0)) && near(img.pixelColor(w - 1, 0))
        && near(img.pixelColor(0, h - 1)) && near(img.pixelColor(w - 1, h - 1));
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            if (near(img.pixelColor(x, y))) {
                if (ink.top < 0)
                    ink.top = l->y() + y;
                ink.bottom = l->y() + y;
            }
        }
    }
    return ink;
}

} // namespace

class TstSequenceLetters : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    FrmSmallScreen *small() { return frmSmallScreenLoaded() ? frmSmallScreen() : nullptr; }

    // The places of a row: every letter at `top`, letter 1 at `firstLeft`,
    // each step letter `gap` twips after the one before, the
    // out-of-sequence letter `extraGap` twips after the last step letter.
    static void checkPlaces(const Row &row, double top, double firstLeft, double gap, double extraGap)
    {
        const int count = SequenceLetters::count(row);
        QVERIFY(count >= 1);
        QCOMPARE(row[1]->leftTwips(), firstLeft);
        for (int i = 1; i <= count; ++i) {
            QCOMPARE(row[i]->topTwips(), top);
            // The widget stands at the nearest pixel.
            QCOMPARE(row[i]->x(), qRound(row[i]->leftTwips() / 15.0));
            QCOMPARE(row[i]->y(), qRound(top / 15.0));
            QVERIFY(row[i]->widthTwips() > 0);
        }
        for (int i = 2; i < count; ++i)
            QCOMPARE(row[i]->leftTwips(), row[i - 1]->leftTwips() + row[i - 1]->widthTwips() + gap);
        if (count >= 2)
            QCOMPARE(row[count]->leftTwips(),
                     row[count - 1]->leftTwips() + row[count - 1]->widthTwips() + extraGap);
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            fx.addEntry(db, QStringLiteral("Lower"),
                        {{"Sequence", "c1c2"}, {"Chorus", "Chorus"}, {"Verse1", "One"}, {"Verse2", "Two"}});
            fx.addEntry(db, QStringLiteral("Long"),
                        {{"Sequence", "1C1C1C1C1C1C1C1C1C1C1C1C"}, {"Chorus", "Chorus"}, {"Verse1", "One"}});
            fx.addEntry(db, QStringLiteral("#Hash"), {{"Sequence", "1C1C1"}, {"Chorus", "Chorus"}, {"Verse1", "One"}});
        };
        QVERIFY(f.bringUp());
    }

    void init()
    {
        f.beginTest();
        settingsState().showMonitor = true;
    }

    void cleanup() { QVERIFY2(f.endTest(), "no message box is shown"); }

    void cleanupTestCase()
    {
        f.tearDown();
    }

    // Dual screen, 800 x 600: the projection row at the bottom right, the
    // small monitor's row on its strip; one letter per step and a hidden
    // out-of-sequence letter after them. Only the first caption keeps its
    // letter case.
    void rowsForTheSequence_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("letters");
        QTest::addColumn<double>("firstLeft");
        QTest::newRow("1C2C3C") << "Hymn" << QStringList{"1", "C", "2", "C", "3", "C"} << 9800.0;
        QTest::newRow("c1c2") << "Lower" << QStringList{"c", "1", "C", "2"} << 10240.0;
        QTest::newRow("one step") << "Other" << QStringList{"1"} << 10900.0;
        // Stored without a sequence: the one a new entry gets from its
        // parts, here a chorus alone.
        QTest::newRow("no sequence stored") << "Unsequenced" << QStringList{"C", "C"} << 10680.0;
        QTest::newRow("24 steps") << "Long" << QString("1C1C1C1C1C1C1C1C1C1C1C1C").split(QString(), Qt::SkipEmptyParts)
                                  << 12000.0 - 6160.0;
    }
    void rowsForTheSequence()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, letters);
        QFETCH(double, firstLeft);
        QVERIFY(f.display(title));
        const int n = int(letters.size());
        // The out-of-sequence letter is a copy of letter 1 until a part is
        // shown out of sequence.
        const QStringList expected = letters + QStringList{letters.first()};
        QList<bool> visible(n, true);
        visible << false;

        const Row &proj = screen2()->lblSeq;
        QCOMPARE(captions(proj), expected);
        QCOMPARE(shown(proj), visible);
        checkPlaces(proj, 8700, firstLeft, 100, 500);
        QVERIFY(!QTest::currentTestFailed());

        QTRY_VERIFY(small() && small()->isVisible());
        const Row &mon = small()->lblSeq;
        QCOMPARE(captions(mon), expected);
        QCOMPARE(shown(mon), visible);
        checkPlaces(mon, 2920, 100, 60, 200);
        QVERIFY(!QTest::currentTestFailed());
        // Black, or red when the first step's only page is shown.
        QCOMPARE(mon[1]->foreColour(), screen2()->bNoMoreLines ? 0xFF : 0);
    }

    // The next entry's rows replace the last one's letters.
    void rowsAreBuiltAgainForTheNextEntry()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QVERIFY(f.display(QStringLiteral("Lower")));
        QCOMPARE(captions(screen2()->lblSeq), (QStringList{"c", "1", "C", "2", "c"}));
        QCOMPARE(captions(small()->lblSeq), (QStringList{"c", "1", "C", "2", "c"}));
        small()->UnloadLabelSequence();
        QCOMPARE(SequenceLetters::count(small()->lblSeq), 1);
        QVERIFY(small()->lblSeq[1]->isHidden());
    }

    // The walk through 1C2C3C, whose first verse takes two pages: the step
    // shown is boxed; on its last page it is red on grey and the others are
    // plain and shown. The small monitor marks its row the same way in
    // black and then clears bNoMoreLines.
    void lettersFollowTheWalk()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        const Row &proj = screen2()->lblSeq;
        const Row &mon = small()->lblSeq;
        QCOMPARE(looks(proj, 1, kText, false), QStringList{"current"});
        QCOMPARE(looks(mon, 1, 0, true), QStringList{"current"});

        MainWindowFixture::key(Vk::Down);
        QCOMPARE(MainWindowFixture::page(), QStringLiteral("Line 4/Line 5"));
        const QStringList lastOfFirst{"last page", "plain", "plain", "plain", "plain", "plain"};
        QCOMPARE(looks(proj, 6, kText, false), lastOfFirst);
        QCOMPARE(looks(mon, 6, 0, true), lastOfFirst);
        QCOMPARE(shown(proj), (QList<bool>{true, true, true, true, true, true, false}));
        QCOMPARE(shown(mon), (QList<bool>{true, true, true, true, true, true, false}));
        QVERIFY(!screen2()->bNoMoreLines);

        MainWindowFixture::key(Vk::Down);
        MainWindowFixture::key(Vk::Down);
        QCOMPARE(projectionState().seqPos, short(3));
        const QStringList third{"plain", "plain", "last page", "plain", "plain", "plain"};
        QCOMPARE(looks(proj, 6, kText, false), third);
        QCOMPARE(looks(mon, 6, 0, true), third);
    }

    // As the audience sees the row: the step shown has its box; the last
    // page's grey box has a red border around a whole letter that stands
    // where the plain letters stand; letter 1 stands on the same line as
    // the others, also after it has been boxed for an earlier entry.
    void lettersAsTheAudienceSeesThem()
    {
        for (int round = 0; round < 2; ++round) {
            QVERIFY(f.display(QStringLiteral("Hymn")));
            Screen2 *w = screen2();
            const Row &proj = w->lblSeq;
            // 1 C 2 C 3 C: the digits "1" and "2" both stand on the base line.
            const Ink one = inkOf(w, proj[1], kText);
            const Ink two = inkOf(w, proj[3], kText);
            QVERIFY2(one.border, "the step shown is boxed");
            QVERIFY(!two.border);
            QVERIFY(two.bottom > 0);
            QCOMPARE(one.bottom, two.bottom);

            MainWindowFixture::key(Vk::Down);
            const Ink last = inkOf(w, proj[1], 0xFF);
            QVERIFY2(last.border, "the last page has a red border");
            QCOMPARE(last.bottom, two.bottom);
            QVERIFY(last.bottom < proj[1]->geometry().bottom());
            QCOMPARE(inkOf(w, proj[3], kText).bottom, two.bottom);
            f.closeProjection();
        }
    }

    // Without a small monitor in use the last page's flag stays set until
    // the next page command.
    void lastPageFlagWithoutSmallMonitor()
    {
        settingsState().showMonitor = false;
        QVERIFY(f.display(QStringLiteral("Hymn")));
        QVERIFY(!frmSmallScreenLoaded());
        MainWindowFixture::key(Vk::Down);
        QVERIFY(screen2()->bNoMoreLines);
        QCOMPARE(looks(screen2()->lblSeq, 1, kText, false), QStringList{"last page"});
    }

    // A jump to verse 3 from step 2: the extra letter shows "3" boxed, the
    // step left loses its box, the next step is underlined as the resume
    // mark; both rows stay as they are while the part is out of sequence,
    // and the jumped part's last page turns the extra letter red on grey.
    // Resume takes the mark and the extra letter away.
    void outOfSequence()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        MainWindowFixture::key(Vk::Down);
        MainWindowFixture::key(Vk::Down);
        QCOMPARE(projectionState().seqPos, short(2));
        MainWindowFixture::key(Vk::Key3);
        QVERIFY(screen2()->bOutOfSeq);

        for (const Row *row : {&screen2()->lblSeq, &small()->lblSeq}) {
            const bool mon = row == &small()->lblSeq;
            TwipsLabel *extra = (*row)[7];
            QVERIFY(!extra->isHidden());
            QCOMPARE(extra->caption(), QStringLiteral("3"));
            QVERIFY(extra->bordered());
            QVERIFY(extra->opaque());
            QCOMPARE(extra->foreColour(), 0xFF);
            QVERIFY(!(*row)[2]->bordered());
            QVERIFY((*row)[3]->font().underline());
            QCOMPARE(extra->leftTwips(), (*row)[6]->leftTwips() + (*row)[6]->widthTwips() + (mon ? 200 : 500));
        }

        const QStringList frozen = looks(screen2()->lblSeq, 6, kText, false);
        const QStringList frozenSmall = looks(small()->lblSeq, 6, 0, true);
        projectionState().seqPos = 1;
        screen2()->UpdateLabelSeq();
        small()->UpdateLabelSeq();
        QCOMPARE(looks(screen2()->lblSeq, 6, kText, false), frozen);
        QCOMPARE(looks(small()->lblSeq, 6, 0, true), frozenSmall);
        projectionState().seqPos = 1;

        MainWindowFixture::key(Vk::KeyS);
        QVERIFY(!screen2()->bOutOfSeq);
        for (const Row *row : {&screen2()->lblSeq, &small()->lblSeq}) {
            QVERIFY((*row)[7]->isHidden());
            QVERIFY(!(*row)[3]->font().underline());
        }
        QCOMPARE(projectionState().seqPos, short(3));
        QCOMPARE(looks(screen2()->lblSeq, 3, kText, false)[2], QStringLiteral("last page"));
    }

    // Which entries show the projection row: not with the option off, not
    // for a notice or a hash entry. The small monitor builds its row for
    // every entry.
    void whichEntriesShowTheProjectionRow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("sequenceVisible");
        QTest::addColumn<int>("smallLetters");
        QTest::newRow("option off") << "Hymn" << false << 7;
        QTest::newRow("notice") << "Notice board" << true << 3;
        QTest::newRow("hash entry") << "#Hash" << true << 6;
    }
    void whichEntriesShowTheProjectionRow()
    {
        QFETCH(QString, title);
        QFETCH(bool, sequenceVisible);
        QFETCH(int, smallLetters);
        displaySettings().sequenceVisible = sequenceVisible;
        QVERIFY(f.display(title));
        Screen2 *w = screen2();
        QCOMPARE(SequenceLetters::count(w->lblSeq), 1);
        QVERIFY(w->lblSeq[1]->isHidden());
        MainWindowFixture::key(Vk::Down);
        w->LabelSeqVisible();
        QVERIFY(w->lblSeq[1]->isHidden());
        QCOMPARE(SequenceLetters::count(small()->lblSeq), smallLetters);
        QVERIFY(!small()->lblSeq[1]->isHidden());
    }

    // An entry loaded while the home page is shown builds its letters
    // hidden; LabelSeqVisible brings them back.
    void homePageBuildsHiddenLetters()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        Screen2 *w = screen2();
        ResetProjectionForEntry(editorControls(f.m).txtSequence->text());
        projectionState().homePageOn = true;
        w->GetNextsong();
        QCOMPARE(SequenceLetters::count(w->lblSeq), 7);
        QCOMPARE(shown(w->lblSeq), QList<bool>(7, false));
        projectionState().homePageOn = false;
        w->LabelSeqVisible();
        QCOMPARE(shown(w->lblSeq), (QList<bool>{true, true, true, true, true, true, false}));
    }

    // For a notice the marking leaves the letters alone while the list is
    // on the entry shown, and marks them once the list has moved on.
    void noticeMarkingDependsOnTheList()
    {
        QVERIFY(f.display(QStringLiteral("Hymn")));
        Screen2 *w = screen2();
        projectionState().entryType = QStringLiteral("Notice");
        projectionState().seqPos = 2;
        w->UpdateLabelSeq();
        QVERIFY(!w->lblSeq[2]->bordered());
        QVERIFY(f.moveTo(QStringLiteral("Other")));
        w->UpdateLabelSeq();
        QVERIFY(w->lblSeq[2]->bordered());
        QVERIFY(!w->lblSeq[1]->bordered());
        projectionState().entryType.clear();
    }
};

QTEST_MAIN(TstSequenceLetters)
#include "tst_sequenceletters.moc"
