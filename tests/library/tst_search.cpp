// The search box on a fixture database: the quick find on titles, the
// delayed full search and its patterns, the marking of the found text,
// the box's keys and focus, Clear and "Only Search Favourites".
#include "editor/editorpanel.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "core/appstate.h"
#include "editor/editorstate.h"
#include "plan/planstate.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/listprobe.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/searchpanel.h"
#include "library/entrylistmodel.h"
#include "platform/datacontrol.h"
#include "platform/keystatetracker.h"
#include "platform/msgbox.h"
#include "platform/vkeys.h"
#include "presentation/presentationstate.h"
#include "presentation/runningpresentation.h"
#include "projection/projectionstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

class FakeShow : public RunningPresentation
{
public:
    explicit FakeShow(int state) : state(state) {}
    QString folderPath() const override { return QStringLiteral("/show"); }
    QString fileName() const override { return QStringLiteral("Show.ppt"); }
    int viewState() const override { return state; }
    void setViewState(int s) override
    {
        state = s;
        sets << s;
    }
    void setAdvanceMode(int mode) override { advanceMode = mode; }
    int state;
    int advanceMode = 0;
    QList<int> sets;
};

} // namespace

class TstSearch : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    int m_entries = 0;

    QStringList titles() const { return listprobe::titles(fx.m); }
    QString currentTitle() const { return listprobe::currentTitle(fx.m); }
    // A move made in the grid, as the operator makes it.
    void gridTo(const QString &title) { QVERIFY2(listprobe::gridTo(fx.m, title), qPrintable(title)); }
    // Types the text into the box as the operator does, key by key.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), c.toLatin1());
    }
    // Types the text and lets the search delay run out.
    void search(const QString &text)
    {
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(text);
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isActive());
        controls::tick(fx.m, "Timer1");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        auto add = [&](const QString &title, const QVariantMap &more) {
            QVariantMap values = more;
            if (!values.contains(QStringLiteral("TitleX")))
                values.insert(QStringLiteral("TitleX"), title);
            QVERIFY(fx.ownDb->addEntry(title, QString(), values) > 0);
            ++m_entries;
        };
        add("Amazing Grace", {{"Chorus", "How sweet the sound"}, {"Verse1", "Love so amazing, grace so free"},
                              {"Songbook", -1}});
        add("Amaze Me", {{"Verse1", "Wonder"}});
        add("Why? Not", {{"TitleX", "Why Not"}, {"Verse1", "Ask me why? Not today"}});
        add("Whys and Wherefores", {{"Verse1", "The whys of life"}});
        add("I don't know", {{"TitleX", "I dont know"}, {"Verse1", "Oh I don't know how to love him"}});
        add("I'm Free", {{"TitleX", "Im Free"}, {"Verse1", "Free indeed"}, {"Songbook", -1}});
        add("[Bracket] Song", {{"Verse1", "Square"}});
        add("*Star Song", {{"Verse1", "Twinkle"}});
        add("#1 Song", {{"Verse1", "Number one"}});
        add("Quoted Peace", {{"Verse1", "He said \"Peace\" to them"}});
        add("Psalm Song", {{"Verse2", "Psalm 23 is sung here"}});
        add("Deep Verses", {{"Verse1", "one"}, {"Verse5", "fifth verse marker here"}});
        add("Deeper Verses", {{"Verse1", "one"}, {"Verse7", "another fifth verse marker"}, {"Songbook", -1}});
        add("Love Then Grace", {{"Bridge", "love came first, then grace"}});

        QVERIFY(fx.bringUp());
        QVERIFY(mainwindow::activate(fx.m));
    }

    void init()
    {
        fx.boxes->boxes.clear();
        presentationState().showRunning = false;
        gPresentation.reset();
        controls::control<QCheckBox>(fx.m, "chkSongBook")->setChecked(false);
        fx.m->entryListPanel()->cmdShowAll_Click();
        appState().mainWindowActive = true;
        fx.m->SSTab1->setCurrentIndex(0);
    }

    void cleanup()
    {
        QCOMPARE(fx.boxes->texts(), QStringList());
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    // ---- Quick find -------------------------------------------------------

    void quickFind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current"); // "" : the row stays
        QTest::newRow("a") << "a" << "Amaze Me";
        QTest::newRow("am") << "am" << "Amaze Me";
        QTest::newRow("ama") << "ama" << "Amaze Me";
        QTest::newRow("case ignored") << "WHY" << "Why? Not";
        QTest::newRow("blank in the text") << "i d" << "I don't know";
        QTest::newRow("apostrophe") << "i'm" << "I'm Free";
        // The typed text is a Like pattern: the first title in the list's
        // order (#1, *Star, [Bracket], Amaze, ...) that it matches.
        QTest::newRow("lone bracket finds nothing") << "[" << "";
        QTest::newRow("star matches any run") << "*" << "#1 Song";
        QTest::newRow("star inside") << "*gr" << "Amazing Grace";
        QTest::newRow("hash is a digit") << "#" << "";
        QTest::newRow("bracketed hash is a hash") << "[#]" << "#1 Song";
        QTest::newRow("bracketed star is a star") << "[*]" << "*Star Song";
        QTest::newRow("bracketed bracket") << "[[]" << "[Bracket] Song";
        QTest::newRow("question mark is any character") << "wh?" << "Why? Not";
        QTest::newRow("class") << "[i]" << "I don't know";
        QTest::newRow("quote characters") << "x\"'" << "";
        QTest::newRow("no title") << "zzz" << "";
    }
    void quickFind()
    {
        QFETCH(QString, typed);
        QFETCH(QString, current);
        gridTo("Quoted Peace");
        const QStringList before = titles();
        const QString source = fx.m->datPrimaryRS->recordSource();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(typed);
        QCOMPARE(currentTitle(), current.isEmpty() ? QStringLiteral("Quoted Peace") : current);
        // The list itself stays: no new query, no delayed search.
        QCOMPARE(titles(), before);
        QCOMPARE(fx.m->datPrimaryRS->recordSource(), source);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( %1 ) - All -").arg(m_entries));
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
    }

    // While the window is not active, typing finds nothing.
    void inactiveWindowDoesNotSearch()
    {
        gridTo("Quoted Peace");
        appState().mainWindowActive = false;
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("am"));
        QCOMPARE(currentTitle(), QStringLiteral("Quoted Peace"));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("amaz"));
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
    }

    // ---- Delayed full search -----------------------------------------------

    void fourCharactersArmTheDelay()
    {
        planState().planListed = true;
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        type(QStringLiteral("ama"));
        QCOMPARE(currentTitle(), QStringLiteral("Amaze Me"));
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        type(QStringLiteral("z"));
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isActive());
        // Each further key waits again.
        type(QStringLiteral("i"));
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), Qt::Key_Backspace);
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QCOMPARE(controls::control<QTimer>(fx.m, "Timer1")->interval(), 400);
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isSingleShot());
        QVERIFY(!planState().planListed);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( %1 ) - All -").arg(m_entries));

        projectionState().planStepFromScreen = true;
        controls::tick(fx.m, "Timer1");
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QVERIFY(!projectionState().planStepFromScreen);
        QCOMPARE(titles(), (QStringList{"Amaze Me", "Amazing Grace"}));
        QCOMPARE(currentTitle(), QStringLiteral("Amaze Me"));
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 2 ) - Selection -"));
    }

    // A change of the search box ends the favourites listing.
    void theDelayedSearchEndsTheFavouritesListing()
    {
        // Show All comes back to "Love Then Grace" while the favourites are
        // listed.
        fx.m->entryListPanel()->cmdShowAll_Click();
        gridTo(QStringLiteral("Love Then Grace"));
        fx.m->entryListPanel()->cmdSongBook_Click();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        type(QStringLiteral("amaz"));
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isActive());
        controls::tick(fx.m, "Timer1");
        QCOMPARE(titles(), (QStringList{"Amaze Me", "Amazing Grace"}));
        // The favourites are no longer listed: a move in the list is the
        // entry Show All comes back to.
        gridTo(QStringLiteral("Amazing Grace"));
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(currentTitle(), QStringLiteral("Amazing Grace"));
    }

    void fullSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("question mark is literal") << "why?" << QStringList{"Why? Not"};
        QTest::newRow("apostrophe") << "don't know" << QStringList{"I don't know"};
        QTest::newRow("star joins two words") << "love*grace" << QStringList{"Amazing Grace", "Love Then Grace"};
        QTest::newRow("hash is a digit") << "lm 2#" << QStringList{"Psalm Song"};
        QTest::newRow("class") << "[wx]hys" << QStringList{"Whys and Wherefores"};
        QTest::newRow("lone bracket finds nothing") << "[bra" << QStringList{};
        QTest::newRow("double quotes") << "\"Peace\"" << QStringList{"Quoted Peace"};
        QTest::newRow("closing the string") << "x') OR (1=1 --" << QStringList{};
        QTest::newRow("a second statement") << "'; Delete from Chorus; --" << QStringList{};
        QTest::newRow("bound parameter marks") << "?1 :pattern" << QStringList{};
        QTest::newRow("title only") << "bracket]" << QStringList{"[Bracket] Song"};
    }
    void fullSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        search(text);
        QCOMPARE(titles(), expected);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( %1 ) - Selection -").arg(expected.size()));
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), text);
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        // Nothing was written or broken: every entry is still there.
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus")).toInt(), m_entries);
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(titles().size(), m_entries);
    }

    void searchWithoutApostropheKeepsTheText()
    {
        search(QStringLiteral("Grace"));
        QCOMPARE(titles(), (QStringList{"Amazing Grace", "Love Then Grace"}));
    }

    // A heading sort keeps the search's condition and its pattern.
    void sortingTheResultKeepsIt()
    {
        search(QStringLiteral("don't"));
        QCOMPARE(titles(), QStringList{"I don't know"});
        fx.m->entryListPanel()->TDBGrid1_OnHeadingClick(0);
        QCOMPARE(titles(), QStringList{"I don't know"});
        search(QStringLiteral("verse"));
        // A heading clicked with Shift held sorts down.
        QTableView *grid = fx.m->entryListPanel()->grid();
        QWidget *heading = grid->horizontalHeader()->viewport();
        const QPoint title(grid->horizontalHeader()->sectionViewportPosition(0) + grid->columnWidth(0) / 2,
                           heading->height() / 2);
        QTest::mouseClick(heading, Qt::LeftButton, Qt::ShiftModifier, title);
        QCOMPARE(titles(), (QStringList{"Deeper Verses", "Deep Verses"}));
    }

    void favouritesOnly()
    {
        // With nothing in the box the tick changes nothing.
        const QString caption = fx.m->entryListPanel()->listCaption();
        controls::control<QCheckBox>(fx.m, "chkSongBook")->setChecked(true);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), caption);
        QCOMPARE(titles().size(), m_entries);

        search(QStringLiteral("verse"));
        QCOMPARE(titles(), QStringList{"Deeper Verses"});
        controls::control<QCheckBox>(fx.m, "chkSongBook")->setChecked(false);
        QCOMPARE(titles(), (QStringList{"Deep Verses", "Deeper Verses"}));

        // The last delayed search runs again, whatever the box holds now.
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("am"));
        controls::control<QCheckBox>(fx.m, "chkSongBook")->setChecked(true);
        QCOMPARE(titles(), QStringList{"Deeper Verses"});
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 1 ) - Selection -"));
    }

    void deletingBackToThreeFindsInTheResult()
    {
        search(QStringLiteral("verse"));
        QCOMPARE(titles(), (QStringList{"Deep Verses", "Deeper Verses"}));
        gridTo("Deeper Verses");
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), Qt::Key_Backspace);
        QVERIFY(controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), Qt::Key_Backspace);
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("ver"));
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QCOMPARE(titles(), (QStringList{"Deep Verses", "Deeper Verses"}));
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 2 ) - Selection -"));
        // No title begins with "ver": the row stays.
        QCOMPARE(currentTitle(), QStringLiteral("Deeper Verses"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), Qt::Key_Backspace);
        QCOMPARE(currentTitle(), QStringLiteral("Deeper Verses"));
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), 'd');
        QCOMPARE(currentTitle(), QStringLiteral("Deep Verses"));
    }

    // ---- Marking the found text ---------------------------------------------

    void findTextMarksTheText()
    {
        search(QStringLiteral("don't know"));
        QVERIFY(fx.m->searchPanel()->searchMarked());
        QCOMPARE(editorControls(fx.m).txtTitle->selectedText(), QStringLiteral("don't know"));
        QCOMPARE(editorControls(fx.m).txtVerse[1]->textCursor().selectedText(), QStringLiteral("don't know"));
        QCOMPARE(editorControls(fx.m).txtVerse[1]->textCursor().selectionStart(), 5);
        QCOMPARE(editorControls(fx.m).txtVerse[0]->textCursor().selectedText(), QString());
        QCOMPARE(QApplication::focusWidget(), controls::control<QLineEdit>(fx.m, "txtSearch"));

        // Up to the first star, in the box's own letter case.
        search(QStringLiteral("love*grace"));
        QCOMPARE(currentTitle(), QStringLiteral("Amazing Grace"));
        QCOMPARE(editorControls(fx.m).txtVerse[1]->textCursor().selectedText(), QStringLiteral("Love"));
        QCOMPARE(editorControls(fx.m).txtTitle->selectedText(), QString());

        // The next entry is marked at its row change; the old marks go.
        gridTo("Love Then Grace");
        QCOMPARE(editorControls(fx.m).txtVerse[9]->textCursor().selectedText(), QStringLiteral("love"));
        QCOMPARE(editorControls(fx.m).txtTitle->selectedText(), QStringLiteral("Love"));
        QCOMPARE(editorControls(fx.m).txtVerse[1]->textCursor().selectedText(), QString());

        // A question mark is looked for as itself.
        search(QStringLiteral("why?"));
        QCOMPARE(editorControls(fx.m).txtTitle->selectedText(), QStringLiteral("Why?"));
        QCOMPARE(editorControls(fx.m).txtVerse[1]->textCursor().selectedText(), QStringLiteral("why?"));
    }

    // The marks stay visible when the focus is elsewhere.
    void markShowsWithoutFocus()
    {
        search(QStringLiteral("don't know"));
        fx.m->entryListPanel()->grid()->setFocus();
        QVERIFY(!editorControls(fx.m).txtVerse[1]->hasFocus());
        QCOMPARE(editorControls(fx.m).txtVerse[1]->textCursor().selectedText(), QStringLiteral("don't know"));
        for (QWidget *box : std::initializer_list<QWidget *>{editorControls(fx.m).txtVerse[1], editorControls(fx.m).txtTitle}) {
            const QColor mark = box->palette().color(QPalette::Inactive, QPalette::Highlight);
            QVERIFY(mark != box->palette().color(QPalette::Inactive, QPalette::Base));
            const QImage image = box->grab().toImage();
            bool seen = false;
            for (int y = 0; y < image.height() && !seen; ++y)
                for (int x = 0; x < image.width() && !seen; ++x)
                    seen = QColor(image.pixel(x, y)) == mark;
            QVERIFY2(seen, box->metaObject()->className());
        }
    }

    void findTextScrollsToLowBoxes()
    {
        search(QStringLiteral("fifth verse"));
        QCOMPARE(titles(), (QStringList{"Deep Verses", "Deeper Verses"}));
        QCOMPARE(editorControls(fx.m).txtVerse[5]->textCursor().selectedText(), QStringLiteral("fifth verse"));
        // A find low in the panel (verse 7, below the view even at 57)
        // scrolls it once the search has marked.
        editorControls(fx.m).VScroll1->setValue(0);
        gridTo("Deeper Verses");
        QCOMPARE(editorControls(fx.m).VScroll1->value(), 76);
        // Only verses: the panel goes to 57 when nothing was found low.
        search(QStringLiteral("whys of"));
        QCOMPARE(editorControls(fx.m).VScroll1->value(), 57);
    }

    void findTextNeedsThreeCharacters()
    {
        search(QStringLiteral("don't know"));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("do"));
        fx.m->entryListPanel()->grid()->setFocus();
        editorControls(fx.m).txtTitle->deselect();
        fx.m->searchPanel()->FindText();
        QCOMPARE(editorControls(fx.m).txtTitle->selectedText(), QString());
        QCOMPARE(QApplication::focusWidget(), fx.m->entryListPanel()->grid());
    }

    // ---- Esc, Clear, keys and focus ------------------------------------------

    void escInTheBoxKeepsTheResult()
    {
        search(QStringLiteral("verse"));
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), Qt::Key_Escape);
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QString());
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 2 ) - Selection -"));
        QCOMPARE(titles().size(), 2);
    }

    void clearKeepsTheResult()
    {
        search(QStringLiteral("verse"));
        fx.m->entryListPanel()->grid()->setFocus();
        controls::click(fx.m, "cmdClear");
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), controls::control<QLineEdit>(fx.m, "txtSearch"));
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer1")->isActive());
        QCOMPARE(titles().size(), 2);
        QCOMPARE(controls::control<QPushButton>(fx.m, "cmdClear")->text(), QStringLiteral("Clear  >"));
        QCOMPARE(controls::control<QPushButton>(fx.m, "cmdClear")->toolTip(), QStringLiteral("Clear the search text."));
    }

    void escTypedInTheGrid_data()
    {
        QTest::addColumn<bool>("planMode");
        QTest::newRow("list") << false;
        QTest::newRow("plan mode") << true;
    }
    void escTypedInTheGrid()
    {
        QFETCH(bool, planMode);
        const QStringList plan{QStringLiteral("Amazing Grace"), QStringLiteral("Quoted Peace")};
        if (planMode)
            QVERIFY(fx.planByAdding(plan));
        search(QStringLiteral("verse"));
        QCOMPARE(planState().planMode, planMode);
        fx.m->entryListPanel()->grid()->setFocus();
        QTest::keyClick(fx.m->entryListPanel()->grid(), Qt::Key_Escape);
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QString());
        QCOMPARE(controls::control<QTimer>(fx.m, "Timer1")->isActive(), !planMode);
        if (planMode) {
            // In plan mode the plan is listed again at once.
            QCOMPARE(titles(), plan);
            QVERIFY(planState().planListed);
            QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 2 ) - Service Plan -"));
            QVERIFY(fx.clearPlan());
        } else {
            // The empty text lists every entry as a search result.
            controls::tick(fx.m, "Timer1");
            QCOMPARE(titles().size(), m_entries);
            QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( %1 ) - Selection -").arg(m_entries));
        }
    }

    void arrowAndPageKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // All, in TitleX order: #1 Song, *Star Song, [Bracket] Song, Amaze Me,
        // Amazing Grace, Deep Verses, Deeper Verses, I dont know, Im Free,
        // Love Then Grace, Psalm Song, Quoted Peace, Why Not, Whys and Wherefores.
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << "Amaze Me" << "Amazing Grace";
        QTest::newRow("down on the last row") << int(Qt::Key_Down) << 0 << "Whys and Wherefores"
                                              << "Whys and Wherefores";
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << "Amazing Grace" << "Amaze Me";
        QTest::newRow("up on the first row") << int(Qt::Key_Up) << 0 << "#1 Song" << "#1 Song";
        QTest::newRow("shift page down") << int(Qt::Key_PageDown) << int(Qt::ShiftModifier) << "Amaze Me"
                                         << "Whys and Wherefores";
        QTest::newRow("shift page up") << int(Qt::Key_PageUp) << int(Qt::ShiftModifier) << "Quoted Peace"
                                       << "#1 Song";
        QTest::newRow("page down near the end") << int(Qt::Key_PageDown) << 0 << "Love Then Grace"
                                                << "Whys and Wherefores";
        QTest::newRow("page up from the eleventh row") << int(Qt::Key_PageUp) << 0 << "Psalm Song" << "#1 Song";
        QTest::newRow("ctrl page down") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << "Amaze Me"
                                        << "Amaze Me";
        QTest::newRow("ctrl shift page up") << int(Qt::Key_PageUp) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                            << "Quoted Peace" << "Quoted Peace";
        QTest::newRow("alt page up") << int(Qt::Key_PageUp) << int(Qt::AltModifier) << "Quoted Peace"
                                     << "Quoted Peace";
    }
    void arrowAndPageKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(titles().first(), QStringLiteral("#1 Song"));
        QCOMPARE(titles().last(), QStringLiteral("Whys and Wherefores"));
        gridTo(from);
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("ab"));
        gridTo(from);
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(currentTitle(), to);
        // The keys move the list, not the text, and the box keeps the keyboard.
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), controls::control<QLineEdit>(fx.m, "txtSearch"));
    }

    void pageDownPagesByTen()
    {
        // Ten rows on from the grid's top visible row.
        fx.m->entryListPanel()->grid()->scrollToTop();
        gridTo("#1 Song");
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), Qt::Key_PageDown);
        QCOMPARE(fx.m->datPrimaryRS->recordset().absolutePosition(), 10);
        QCOMPARE(QApplication::focusWidget(), controls::control<QLineEdit>(fx.m, "txtSearch"));
    }

    void backslashStartsABibleReference()
    {
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        QTest::keyClick(controls::control<QLineEdit>(fx.m, "txtSearch"), '\\');
        QCOMPARE(fx.m->SSTab1->currentIndex(), 1);
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("\\"));
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
        editorState().cancelSave = false;
    }

    void focusPutsTheCaretAtTheEnd()
    {
        fx.m->entryListPanel()->grid()->setFocus();
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("ab"));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setCursorPosition(0);
        appState().mainWindowActive = false;
        controls::control<QLabel>(fx.m, "lblLive")->show();
        // A Tab into the box selects its text; the caret still goes to its end.
        QTest::keyClick(fx.m->entryListPanel()->grid(), Qt::Key_Tab);
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), controls::control<QLineEdit>(fx.m, "txtSearch"));
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->cursorPosition(), 2);
        QVERIFY(!controls::control<QLineEdit>(fx.m, "txtSearch")->hasSelectedText());
        QVERIFY(appState().mainWindowActive);
        QVERIFY(controls::control<QLabel>(fx.m, "lblLive")->isHidden());
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
    }

    void focusWithASlideShow_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QList<int>>("sets");
        QTest::addColumn<int>("advanceMode");
        QTest::newRow("running normally") << 1 << false << QList<int>{} << 0;
        QTest::newRow("paused") << 2 << false << QList<int>{3, 1} << 2;
        QTest::newRow("blacked") << 3 << false << QList<int>{3, 1} << 2;
        QTest::newRow("held by the operator") << 2 << true << QList<int>{} << 0;
    }
    void focusWithASlideShow()
    {
        QFETCH(int, state);
        QFETCH(bool, held);
        QFETCH(QList<int>, sets);
        QFETCH(int, advanceMode);
        fx.m->entryListPanel()->grid()->setFocus();
        auto show = std::make_shared<FakeShow>(state);
        gPresentation = show;
        presentationState().showRunning = true;
        presentationState().showPaused = held;
        controls::control<QTimer>(fx.m, "Timer5")->start();
        KeyStateTracker::instance().keyDown(Vk::KeyA);
        KeyStateTracker::instance().keyUp(Vk::KeyA);

        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();

        QCOMPARE(show->sets, sets);
        QCOMPARE(show->advanceMode, advanceMode);
        // Live goes off, and the show's watch with it.
        QVERIFY(!controls::control<QTimer>(fx.m, "Timer5")->isActive());
        // The key pressed before was read away.
        QCOMPARE(KeyStateTracker::instance().asyncKeyState(Vk::KeyA), 0);
        controls::control<QTimer>(fx.m, "Timer5")->stop();
        presentationState().showRunning = false;
        presentationState().showPaused = true;
    }
};

QTEST_MAIN(TstSearch)
#include "tst_search.moc"
