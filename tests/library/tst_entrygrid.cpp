// The entry list grid on 25 entries: paging by ten rows, sorting by a
// heading, typing into the search box, the pop-up menu, the tips, the
// colours and texts of the cells, and an empty list.
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/listprobe.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/entrylist.h"
#include "library/entrylistmodel.h"
#include "plan/planstate.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "presentation/presentationstate.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

QString songTitle(int i)
{
    return QStringLiteral("Song %1").arg(i, 2, 10, QLatin1Char('0'));
}

const QString kLongTitle =
    QStringLiteral("Song 25 with a title far too long for the title column to show");

} // namespace

class TstEntryGrid : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    int position() const { return fx.m->datPrimaryRS->recordset().absolutePosition(); }
    // Whether the list holds that its last key went on to the search box:
    // the plan number cell, open to edits, then refuses one (and the list
    // forgets the key).
    bool typedToSearch()
    {
        EntryListPanel *list = fx.m->entryListPanel();
        list->setAllowCellUpdate(true);
        int refused = 0;
        list->TDBGrid1_OnEditRequest(EntryList::ColOrder, QVariant(), refused);
        list->setAllowCellUpdate(false);
        return refused == 1;
    }
    QString currentTitle() const { return fx.m->datPrimaryRS->recordset().value(QStringLiteral("Title")).toString(); }
    QStringList titles() const { return listprobe::titles(fx.m); }
    void gridTo(int row)
    {
        fx.m->entryListPanel()->grid()->setCurrentIndex(fx.m->entryListPanel()->model()->index(row, 0));
        QCOMPARE(position(), row);
    }
    QPoint headingCentre(int column) const
    {
        QHeaderView *h = fx.m->entryListPanel()->grid()->horizontalHeader();
        return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        for (int i = 1; i <= 25; ++i) {
            QVariantMap more{{"Category", QStringLiteral("Cat%1").arg(26 - i, 2, 10, QLatin1Char('0'))},
                             {"Key", "G"}};
            QString title = songTitle(i);
            if (i == 1)
                more.insert("Songbook", -1), more.insert("Plus", -1);
            if (i == 4)
                more.insert("Liturgy", -1);
            if (i == 5)
                more.insert("BibleRef", 3), more.insert("BibleEndRef", 3);
            if (i == 6)
                more.insert("PowerPointFile", "Shows\\Harvest.pptx");
            if (i == 7)
                title += QStringLiteral(" Border");
            if (i == 25)
                title = kLongTitle;
            QVERIFY(fx.ownDb->addEntry(title, QString(), more) == i);
        }
        QVERIFY(fixtures::exec(fx.dbPath(), "Insert into Plan (Ref, PlanNumber) values (2, 1)"));
        QVERIFY(fixtures::exec(fx.dbPath(), "Insert into Plan (Ref, PlanNumber) values (3, 2.5)"));

        QVERIFY(fx.bringUp());
        QVERIFY(mainwindow::activate(fx.m));
    }

    void init()
    {
        fx.boxes->boxes.clear();
        planState().planMode = planState().planListed = false;
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), 25);
        fx.m->entryListPanel()->grid()->setFocus();
    }

    void cleanup() { QVERIFY(fx.boxes->boxes.isEmpty()); }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    void layout()
    {
        QTableView *g = fx.m->entryListPanel()->grid();
        const QStringList headings{"Title: ( 25 ) - All -", "SB", "Category", "", "Key", "Order"};
        for (int c = 0; c < EntryList::ColumnCount; ++c) {
            QCOMPARE(g->isColumnHidden(c), c > 5);
            if (c <= 5)
                QCOMPARE(g->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
        }
        // Only the plan-number cell takes typing.
        for (int c = 0; c < EntryList::ColumnCount; ++c)
            QCOMPARE(bool(g->model()->flags(g->model()->index(0, c)) & Qt::ItemIsEditable), c == EntryList::ColOrder);
    }

    void pageKeys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int none = Qt::NoModifier;
        QTest::newRow("PgDn at 16: 16 + 10 is not below 25") << 16 << int(Qt::Key_PageDown) << none << 24;
        QTest::newRow("PgDn at 14: 24 is below 25, from the top row") << 14 << int(Qt::Key_PageDown) << none << -1;
        QTest::newRow("CTRL+PgDn pages like PgDn") << 16 << int(Qt::Key_PageDown) << int(Qt::ControlModifier)
                                                   << 24;
        QTest::newRow("PgUp at 3") << 3 << int(Qt::Key_PageUp) << none << 0;
        QTest::newRow("PgUp at 10: 10 is not above 10") << 10 << int(Qt::Key_PageUp) << none << 0;
        // Past the tenth row PgUp pages from the tenth visible row (-2).
        QTest::newRow("PgUp at 11: 11 is above 10") << 11 << int(Qt::Key_PageUp) << none << -2;
        QTest::newRow("PgUp at 24, the list scrolled") << 24 << int(Qt::Key_PageUp) << none << -2;
        QTest::newRow("CTRL+PgUp at 20 pages like PgUp") << 20 << int(Qt::Key_PageUp) << int(Qt::ControlModifier)
                                                          << -2;
        QTest::newRow("SHIFT+PgUp") << 20 << int(Qt::Key_PageUp) << int(Qt::ShiftModifier) << 0;
        QTest::newRow("SHIFT+PgDn") << 3 << int(Qt::Key_PageDown) << int(Qt::ShiftModifier) << 24;
    }
    void pageKeys()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        gridTo(from);
        // -1: ten rows below the grid's top visible row; -2: ten rows above
        // its tenth visible row, or the first row when that lies above it.
        if (to == -1)
            to = fx.m->entryListPanel()->grid()->rowAt(0) + 10;
        if (to == -2) {
            // The tenth visible row, when the grid shows ten rows; else the
            // page starts from the current row.
            const int top = fx.m->entryListPanel()->grid()->rowAt(0);
            QVERIFY(top >= 0);
            int lastShown = fx.m->entryListPanel()->grid()->rowAt(fx.m->entryListPanel()->grid()->viewport()->height() - 1);
            if (lastShown < 0)
                lastShown = fx.m->datPrimaryRS->recordset().recordCount() - 1;
            const int tenth = lastShown >= top + 9 ? top + 9 : from;
            to = qMax(0, tenth - 10);
        }
        QTest::keyClick(fx.m->entryListPanel()->grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(position(), to);
        QCOMPARE(fx.m->entryListPanel()->grid()->currentIndex().row(), to);
        // The grid moved: the row change remembered the entry.
        // The grid moved: the row change remembered the entry, which Show All
        // comes back to.
        fx.m->entryListPanel()->cmdShowAll_Click();
        QCOMPARE(position(), to);
    }

    void headingSort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("order");
        QTest::newRow("Category ascending") << 2 << int(Qt::NoModifier) << kLongTitle << "Order by Category Asc";
        QTest::newRow("Category descending") << 2 << int(Qt::ShiftModifier) << songTitle(1)
                                             << "Order by Category Desc";
        QTest::newRow("Order descending: the planned first") << 5 << int(Qt::ShiftModifier) << songTitle(3)
                                                             << "Order by PlanNumber Desc";
        QTest::newRow("CTRL+SHIFT is not SHIFT alone") << 0 << int(Qt::ShiftModifier | Qt::ControlModifier)
                                                       << songTitle(1) << "Order by Title Asc";
        // Key is a word of the query language: the sort still runs.
        QTest::newRow("Key") << 4 << int(Qt::NoModifier) << QString() << "Order by Key Asc";
    }
    void headingSort()
    {
        QFETCH(int, column);
        QFETCH(int, modifiers);
        QFETCH(QString, first);
        QFETCH(QString, order);
        QTest::mouseClick(fx.m->entryListPanel()->grid()->horizontalHeader()->viewport(), Qt::LeftButton,
                          Qt::KeyboardModifiers(modifiers), headingCentre(column));
        QCOMPARE(fx.m->datPrimaryRS->recordSourceOrder(), order);
        // The rows were read again with it.
        QVERIFY(fx.m->datPrimaryRS->recordset().sql().endsWith(order));
        if (!first.isEmpty())
            QCOMPARE(titles().value(0), first);
        QCOMPARE(titles().size(), 25);
        // The sort keeps the mode and its caption.
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 25 ) - All -"));
    }

    void sortKeepsTheConditionAsItWas()
    {
        // A condition whose literal holds "order" in its own letter case.
        const QString condition = QStringLiteral("instr(C.Title, 'Border') > 0 or C.Title like ?");
        fx.m->datPrimaryRS->setRecordSource(EntryList::queryHead() + QStringLiteral(" where ") + condition
                                             + QStringLiteral(" order by C.TitleX"),
                                         {QStringLiteral("Song 1*")});
        fx.m->datPrimaryRS->refresh();
        QCOMPARE(titles().size(), 11);
        QTest::mouseClick(fx.m->entryListPanel()->grid()->horizontalHeader()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          headingCentre(0));
        QCOMPARE(fx.m->datPrimaryRS->recordSourceCondition(), condition);
        QCOMPARE(titles().size(), 11);
        QCOMPARE(titles().first(), songTitle(19));
        QCOMPARE(titles().last(), songTitle(7) + QStringLiteral(" Border"));
    }

    void noSortInPlanMode()
    {
        const QString before = fx.m->datPrimaryRS->recordSource();
        planState().planMode = true;
        QTest::mouseClick(fx.m->entryListPanel()->grid()->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          headingCentre(2));
        QCOMPARE(fx.m->datPrimaryRS->recordSource(), before);
        QCOMPARE(titles().value(0), songTitle(1));
    }

    void typingGoesToTheSearchBox()
    {
        gridTo(2);
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
        QTest::keyClick(fx.m->entryListPanel()->grid(), 'A');
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("A"));
        QCOMPARE(QApplication::focusWidget(), controls::control<QLineEdit>(fx.m, "txtSearch"));
        QVERIFY(typedToSearch());
        QCOMPARE(fx.m->entryListPanel()->grid()->currentIndex().column(), 4);
        // What follows is typed in the search box, after the first letter.
        QTest::keyClick(QApplication::focusWidget(), 'm');
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("Am"));

        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("Am"));
        fx.m->entryListPanel()->grid()->setFocus();
        QTest::keyClick(fx.m->entryListPanel()->grid(), 'z');
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("Amz"));
        fx.m->entryListPanel()->grid()->setFocus();
        QTest::keyClick(fx.m->entryListPanel()->grid(), Qt::Key_Backspace);
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("Am"));
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->cursorPosition(), 2);
        QCOMPARE(position(), 2);

        // Backspace on an empty box leaves it empty.
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
        fx.m->entryListPanel()->grid()->setFocus();
        QTest::keyClick(fx.m->entryListPanel()->grid(), Qt::Key_Backspace);
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QString());
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
    }

    void backslashStartsABibleReference()
    {
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("Gr"));
        fx.m->entryListPanel()->grid()->setFocus();
        QVERIFY(appState().mainWindowActive);
        QTest::keyClick(fx.m->entryListPanel()->grid(), '\\');
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("Gr"));
        QCOMPARE(fx.m->SSTab1->currentIndex(), 1);
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 1 ) - Bible References -"));
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
    }

    void mousePressClearsTypedToSearch()
    {
        fx.m->entryListPanel()->grid()->setFocus();
        QTest::keyClick(fx.m->entryListPanel()->grid(), 'A');
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
        const QRect r = fx.m->entryListPanel()->grid()->visualRect(fx.m->entryListPanel()->model()->index(3, 0));
        QTest::mouseClick(fx.m->entryListPanel()->grid()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QVERIFY(!typedToSearch());
        QCOMPARE(position(), 3);
    }

    void rightClickOpensThePopUpOnTheRow()
    {
        gridTo(0);
        const QRect r = fx.m->entryListPanel()->grid()->visualRect(fx.m->entryListPanel()->model()->index(4, 1));
        QTest::mouseClick(fx.m->entryListPanel()->grid()->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
        QCOMPARE(position(), 4);
        QCOMPARE(currentTitle(), songTitle(5));
        QVERIFY(fx.m->findChild<QMenu *>(QStringLiteral("popMenu"))->isVisible());
        fx.m->findChild<QMenu *>(QStringLiteral("popMenu"))->hide();
        // Row 5 is a Bible passage: its tab names the Copy item.
        QStringList items;
        for (QAction *a : fx.m->findChild<QMenu *>(QStringLiteral("popMenu"))->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"Add to Plan", "Remove from Plan", "-", "View Songs Used", "-",
                                     "Add to Favourites", "Remove From Favourites", "-", "Edit Categories",
                                     "View Filter", "-", "Copy Bible Passage to Clipboard", "Cancel"}));
    }

    void headingTipZone_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("tip");
        QTest::newRow("top left") << 100.0 << 100.0 << true;
        QTest::newRow("just inside") << 599.0 << 279.0 << true;
        QTest::newRow("x at 600") << 600.0 << 100.0 << false;
        QTest::newRow("y at 280") << 100.0 << 280.0 << false;
        QTest::newRow("far away") << 3000.0 << 2000.0 << false;
    }
    void headingTipZone()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, tip);
        fx.m->entryListPanel()->grid()->setToolTip(QStringLiteral("old"));
        fx.m->entryListPanel()->TDBGrid1_OnMouseHover(0, 0, x, y);
        QCOMPARE(fx.m->entryListPanel()->grid()->toolTip(),
                 tip ? QStringLiteral("Click any Heading (and hold SHIFT) to change sort order.") : QString());
    }

    void cellTipsOnlyForCutText()
    {
        const int longRow = titles().indexOf(kLongTitle);
        QVERIFY(longRow >= 0);
        QCOMPARE(fx.m->entryListPanel()->TDBGrid1_CellTip(fx.m->entryListPanel()->model()->index(longRow, 0)), kLongTitle);
        QCOMPARE(fx.m->entryListPanel()->TDBGrid1_CellTip(fx.m->entryListPanel()->model()->index(0, 0)), QString());
    }

    void cellColours_data()
    {
        QTest::addColumn<int>("ref");
        QTest::addColumn<int>("column");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<QColor>("back");
        const QColor none;
        QTest::newRow("favourite title blue") << 1 << 0 << QColor(0, 0, 255) << none;
        QTest::newRow("other title") << 2 << 0 << none << none;
        QTest::newRow("planned order yellow") << 2 << 5 << none << QColor(255, 255, 0);
        QTest::newRow("half plan number yellow") << 3 << 5 << none << QColor(255, 255, 0);
        QTest::newRow("unplanned order") << 8 << 5 << none << none;
        QTest::newRow("liturgy category") << 4 << 2 << none << QColor(197, 238, 255);
        QTest::newRow("liturgy plus") << 4 << 3 << none << QColor(197, 238, 255);
        QTest::newRow("passage key") << 5 << 4 << none << QColor(255, 209, 205);
        QTest::newRow("presentation category") << 6 << 2 << none << QColor(202, 255, 188);
        QTest::newRow("song category white") << 8 << 2 << none << QColor(255, 255, 255);
        QTest::newRow("song book column") << 1 << 1 << none << none;
    }
    void cellColours()
    {
        QFETCH(int, ref);
        QFETCH(int, column);
        QFETCH(QColor, fore);
        QFETCH(QColor, back);
        const QModelIndex i = fx.m->entryListPanel()->model()->index(ref - 1, column);
        const QVariant f = i.data(Qt::ForegroundRole);
        const QVariant b = i.data(Qt::BackgroundRole);
        QCOMPARE(f.isValid() ? f.value<QBrush>().color() : QColor(), fore);
        QCOMPARE(b.isValid() ? b.value<QBrush>().color() : QColor(), back);
    }

    void cellTexts_data()
    {
        QTest::addColumn<int>("ref");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("plus") << 1 << 3 << "+";
        QTest::newRow("no plus") << 2 << 3 << " ";
        QTest::newRow("plan number") << 2 << 5 << "1";
        QTest::newRow("a half shows the next number") << 3 << 5 << "3";
        QTest::newRow("not planned") << 4 << 5 << "";
        QTest::newRow("category") << 4 << 2 << "Cat22";
    }
    void cellTexts()
    {
        QFETCH(int, ref);
        QFETCH(int, column);
        QFETCH(QString, text);
        QCOMPARE(fx.m->entryListPanel()->model()->index(ref - 1, column).data().toString(), text);
    }

    void cellTexts_orderValues_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "";
        QTest::newRow("0.5") << 0.5 << "1";
        QTest::newRow("8.5") << 8.5 << "9";
        QTest::newRow("9.5 as stored") << 9.5 << "9.5";
        QTest::newRow("64") << 64.0 << "64";
    }
    void cellTexts_orderValues()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(EntryList::cellText(EntryList::ColOrder, value, false), text);
    }

    // A cell shows no more than it can: the first line, at most
    // kCellTextMax characters; short values stay as they are.
    void cellTexts_longValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        const qsizetype max = EntryList::kCellTextMax;
        QTest::newRow("short") << "Amazing Grace" << "Amazing Grace";
        QTest::newRow("exactly the most") << QString(max, 'a') << QString(max, 'a');
        QTest::newRow("ten megabytes") << QString(10 * 1024 * 1024, 'b') << QString(max, 'b');
        QTest::newRow("first line, CR LF") << "First\r\nSecond" << "First";
        QTest::newRow("first line, LF") << "First\nSecond" << "First";
        QTest::newRow("millions of line breaks") << QString("x\r\n").repeated(5000000) << "x";
    }
    void cellTexts_longValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(EntryList::cellText(EntryList::ColTitle, value, false), text);
    }

    // A change of the current entry that cannot be stored (another entry
    // has the same title and author) keeps the entry current with its
    // change, and the operator is told through a message box; undone, the
    // change lets the list move on.
    void aChangeThatCannotBeStoredKeepsTheRow()
    {
        gridTo(1);
        const QString title = currentTitle();
        const QString other = titles().at(2);
        const int ref = fx.m->datPrimaryRS->recordset().value(QStringLiteral("Ref")).toInt();
        // Changed in the edit state a pick in the Bible tree starts, where
        // the list still moves.
        fx.m->editorPanel()->SetEdit_Add();
        editorControls(fx.m).txtTitle->setText(other);
        fx.m->entryListPanel()->grid()->setCurrentIndex(fx.m->entryListPanel()->model()->index(2, 0));
        QCOMPARE(position(), 1);
        QCOMPARE(fx.boxes->boxes.size(), 1);
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Critical);
        QCOMPARE(editorControls(fx.m).txtTitle->text(), other);
        QCOMPARE(gDb->scalar(QStringLiteral("Select Title from Chorus where Ref=?"), {ref}).toString(), title);
        fx.boxes->boxes.clear();

        editorControls(fx.m).txtTitle->setText(title);
        gridTo(2);
        QCOMPARE(currentTitle(), other);
        QCOMPARE(gDb->scalar(QStringLiteral("Select Title from Chorus where Ref=?"), {ref}).toString(), title);
    }

    void rowChangeToAPresentation()
    {
        presentationState().noPowerPoint = true;
        gridTo(5);
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtFile")->text(), QStringLiteral("Harvest"));
        presentationState().noPowerPoint = false;
    }

    void emptyKindList()
    {
        fx.m->SSTab1->setCurrentIndex(2);
        fx.m->entryListPanel()->SelectedTab();
        QVERIFY(controls::control<QPushButton>(fx.m, "cmdShowPreview")->isEnabled());
        // A Bible list is empty with no Bible passage but Song 05 (ref 3):
        gDb->execute(QStringLiteral("SAVEPOINT empty"));
        gDb->execute(QStringLiteral("Update Chorus set BibleRef=0, BibleEndRef=0"));
        gDb->execute(QStringLiteral("Update Chorus set PowerPointFile=Null"));
        fx.m->SSTab1->setCurrentIndex(2);
        fx.m->entryListPanel()->SelectedTab();
        gDb->execute(QStringLiteral("ROLLBACK TO empty"));
        gDb->execute(QStringLiteral("RELEASE empty"));
        QCOMPARE(fx.m->entryListPanel()->listCaption(), QStringLiteral("Title: ( 0 ) - PowerPoint References -"));
        QVERIFY(!controls::control<QPushButton>(fx.m, "cmdShowPreview")->isEnabled());
        QCOMPARE(controls::control<QListView>(fx.m, "DBList1")->toolTip(), QStringLiteral("You must have an item listed first."));
        for (QWidget *c : std::initializer_list<QWidget *>{editorControls(fx.m).cmdEdit, editorControls(fx.m).cmdBack, editorControls(fx.m).cmdFore, editorControls(fx.m).cmdPicture,
                                                            controls::control(fx.m, "cmdViewFilter"),
                                                            controls::control(fx.m, "cmdViewCats"), controls::control<QPushButton>(fx.m, "cmdDisplay")})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName() + c->metaObject()->className()));
        QVERIFY(!fx.m->mnuEdit->menuAction()->isEnabled());
        QVERIFY(!fx.m->mnuPrint->menuAction()->isEnabled());
        QVERIFY(!fx.m->mnuFilter->isEnabled());
        QVERIFY(!fx.m->mnuCategories->isEnabled());
        QVERIFY(editorControls(fx.m).lblTest2->text().isEmpty());
        QVERIFY(editorControls(fx.m).VScroll1->isEnabled());
        QVERIFY(editorControls(fx.m).txtTitle->text().isEmpty());

        // Any list with rows enables them again.
        fx.m->entryListPanel()->cmdShowAll_Click();
        QVERIFY(controls::control<QListView>(fx.m, "DBList1")->toolTip().isEmpty());
        QVERIFY(editorControls(fx.m).cmdEdit->isEnabled());
        QVERIFY(controls::control<QPushButton>(fx.m, "cmdDisplay")->isEnabled());
        QVERIFY(fx.m->mnuEdit->menuAction()->isEnabled());
    }
};

QTEST_MAIN(TstEntryGrid)
#include "tst_entrygrid.moc"
