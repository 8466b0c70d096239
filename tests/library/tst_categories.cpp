// Categories: the editor's list of an entry's categories (insert after the
// selected line, the notice rule, moves), defining and removing category
// names, and storing an entry's ordered categories with its main category,
// on a fixture database.
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "common/modaldialog.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "library/categorylines.h"
#include "library/categorystore.h"
#include "library/frmeditcat.h"
#include "library/librarystate.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TstCategories : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QHash<QString, qint64> m_ref;

    static QStringList items(const QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Category and Plus of an entry as stored, "Hymn+" for Plus.
    QString mainOf(const QString &title) const
    {
        jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select Category, Plus from Chorus where Title = ?"),
                                               {title});
        const QVariant c = rs.value(0);
        return (c.isNull() ? QStringLiteral("<null>") : c.toString())
               + (rs.value(1).toLongLong() == -1 ? QStringLiteral("+") : QString());
    }
    QStringList catsOf(const QString &title) const { return CategoryStore::ofEntry(*gDb, m_ref.value(title)); }
    void withEditor(const QString &title, const std::function<void(FrmEditCat &)> &act)
    {
        QVERIFY(listprobe::gridTo(fx.m, title));
        modaldialog::run<FrmEditCat>(fx.m, [this] { controls::click(fx.m, "cmdViewCats"); }, act);
    }
    static void choose(FrmEditCat &d, const QString &name)
    {
        const auto found = d.DBList1->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        d.DBList1->setCurrentItem(found.first());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        auto add = [&](const char *title, const QStringList &cats) {
            QVariantMap more{{"Verse1", "words"}};
            if (!cats.isEmpty()) {
                more.insert("Category", cats.first());
                more.insert("Plus", cats.size() > 1 ? -1 : 0);
            }
            const qint64 ref = fx.ownDb->addEntry(QString::fromLatin1(title), QString(), more);
            QVERIFY(ref > 0);
            m_ref.insert(QString::fromLatin1(title), ref);
            for (const QString &c : cats)
                QVERIFY(fixtures::exec(fx.dbPath(), "Insert into CatList (Ref, Cat) values (?, ?)", {ref, c}));
        };
        // Stored out of alphabetical order: the order of the rows counts.
        add("Alpha", {"Praise", "Hymn"});
        add("Bravo", {"Rock'n'roll", "Hymn"});
        add("Charlie", {"Rock'n'roll"});
        add("Delta", {});
        // A name with apostrophes from a database made elsewhere.
        for (const char *c : {"Hymn", "Praise", "Notice", "Rock'n'roll", "Advent"})
            QVERIFY(fixtures::exec(fx.dbPath(), "Insert into Categories (Category) values (?)", {c}));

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
        fx.boxes->answers.clear();
        fx.m->entryListPanel()->cmdShowAll_Click();
    }

    // The entry's list as the editor changes it: ops are ">>X" (copy X),
    // "<<", "^" (up), "v" (down) and "@n" (select line n).
    void lines_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");

        const QStringList abc{"A", "B", "C"};
        QTest::newRow(">> after the selected line") << abc << QStringList{"@1", ">>D"}
                                                    << QStringList{"A", "B", "D", "C"} << 2;
        QTest::newRow(">> with nothing selected goes first") << abc << QStringList{"@-1", ">>D"}
                                                             << QStringList{"D", "A", "B", "C"} << 0;
        QTest::newRow(">> into an empty list") << QStringList{} << QStringList{">>D"} << QStringList{"D"} << 0;
        QTest::newRow(">> of a line it has") << abc << QStringList{"@2", ">>B"} << abc << 2;
        QTest::newRow(">> of a notice beside lines") << abc << QStringList{">>nOtIcE"} << abc << 0;
        QTest::newRow(">> of a notice alone") << QStringList{} << QStringList{">>NOTICE", ">>A"}
                                              << QStringList{"NOTICE", "A"} << 1;
        QTest::newRow("up from the first line") << abc << QStringList{"@0", "^"} << abc << 0;
        QTest::newRow("down from the last line") << abc << QStringList{"@2", "v"} << abc << 2;
        QTest::newRow("up and down") << abc << QStringList{"@2", "^", "^", "v"} << QStringList{"A", "C", "B"} << 1;
        QTest::newRow("<< the only line") << QStringList{"A"} << QStringList{"<<"} << QStringList{} << -1;
        QTest::newRow("<< selects the first") << abc << QStringList{"@2", "<<"} << QStringList{"A", "B"} << 0;
        QTest::newRow("<< with nothing selected") << abc << QStringList{"@-1", "<<"} << abc << -1;
    }

    void lines()
    {
        QFETCH(QStringList, start);
        QFETCH(QStringList, ops);
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        CategoryLines l(start);
        for (const QString &op : ops) {
            if (op.startsWith(">>"))
                l.copy(op.mid(2));
            else if (op == "<<")
                l.removeSelected();
            else if (op == "^")
                l.moveUp();
            else if (op == "v")
                l.moveDown();
            else if (op.startsWith('@'))
                l.select(op.mid(1).toInt());
        }
        QCOMPARE(l.lines(), lines);
        QCOMPARE(l.selected(), selected);
    }

    void noticeRule_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("notice into an empty list") << QStringList{} << "Notice" << true;
        QTest::newRow("notice beside a line") << QStringList{"Hymn"} << "notice" << false;
        QTest::newRow("any beside a notice") << QStringList{"NOTICE"} << "Hymn" << false;
        QTest::newRow("plain") << QStringList{"Hymn"} << "Praise" << true;
    }

    void noticeRule()
    {
        QFETCH(QStringList, start);
        QFETCH(QString, chosen);
        QFETCH(bool, allowed);
        QCOMPARE(CategoryLines(start).copyAllowedAfterChoosing(chosen), allowed);
    }

    // The editor shows the entry's categories in their stored order and
    // the main window lists them so, the first current.
    void storedOrderShown()
    {
        QVERIFY(listprobe::gridTo(fx.m, "Alpha"));
        auto *model = controls::control<QListView>(fx.m, "DBList1")->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Praise"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Hymn"));
        withEditor("Alpha", [&](FrmEditCat &d) {
            QCOMPARE(items(d.CatList), QStringList({"Praise", "Hymn"}));
            QCOMPARE(d.CatList->currentRow(), 0);
            QCOMPARE(items(d.DBList1), QStringList({"Advent", "Hymn", "Notice", "Praise", "Rock'n'roll"}));
            QVERIFY(!d.cmdAdd->isEnabled());
            QVERIFY(!d.cmdRemove->isEnabled());
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            d.Command1_Click();
        });
        // O.K without a change keeps rows, order and main category.
        QCOMPARE(catsOf("Alpha"), QStringList({"Praise", "Hymn"}));
        QCOMPARE(mainOf("Alpha"), QStringLiteral("Praise+"));
    }

    // ">>" inserts after the selected line, the arrows reorder, O.K stores
    // the order and the main category, and the grid shows it.
    void okStoresOrder()
    {
        withEditor("Delta", [&](FrmEditCat &d) {
            QCOMPARE(items(d.CatList), QStringList());
            choose(d, "Hymn");
            QTest::mouseClick(d.cmdCopy, Qt::LeftButton);
            choose(d, "Advent");
            d.CatList->setCurrentRow(-1);
            QTest::mouseClick(d.cmdCopy, Qt::LeftButton);
            QCOMPARE(items(d.CatList), QStringList({"Advent", "Hymn"}));
            choose(d, "Praise");
            d.CatList->setCurrentRow(0);
            QTest::mouseClick(d.cmdCopy, Qt::LeftButton);
            QCOMPARE(items(d.CatList), QStringList({"Advent", "Praise", "Hymn"}));
            QCOMPARE(d.CatList->currentRow(), 1);
            QTest::mouseClick(d.UpDown1Up, Qt::LeftButton);
            QCOMPARE(items(d.CatList), QStringList({"Praise", "Advent", "Hymn"}));
            // Nothing is stored before O.K.
            QCOMPARE(catsOf("Delta"), QStringList());
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        QCOMPARE(catsOf("Delta"), QStringList({"Praise", "Advent", "Hymn"}));
        QCOMPARE(mainOf("Delta"), QStringLiteral("Praise+"));
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Delta"));
        QCOMPARE(fx.m->datPrimaryRS->recordset().value("Category").toString(), QStringLiteral("Praise"));
        QCOMPARE(controls::control<QListView>(fx.m, "DBList1")->model()->index(1, 0).data().toString(), QStringLiteral("Advent"));

        withEditor("Delta", [&](FrmEditCat &d) {
            d.CatList->setCurrentRow(0);
            QTest::mouseClick(d.cmdRemoveFromList, Qt::LeftButton);
            QTest::mouseClick(d.cmdRemoveFromList, Qt::LeftButton);
            d.Command1_Click();
        });
        QCOMPARE(catsOf("Delta"), QStringList({"Hymn"}));
        QCOMPARE(mainOf("Delta"), QStringLiteral("Hymn"));
        withEditor("Delta", [&](FrmEditCat &d) {
            QTest::mouseClick(d.cmdRemoveFromList, Qt::LeftButton);
            d.Command1_Click();
        });
        QCOMPARE(catsOf("Delta"), QStringList());
        QCOMPARE(mainOf("Delta"), QStringLiteral("<null>"));
    }

    // Choosing a category while the entry's first is a notice, or a notice
    // while it has lines, turns ">>" off.
    void noticeTurnsCopyOff()
    {
        withEditor("Delta", [&](FrmEditCat &d) {
            choose(d, "Notice");
            QVERIFY(d.cmdCopy->isEnabled());
            QVERIFY(d.cmdRemove->isEnabled());
            d.DoCopy();
            QCOMPARE(items(d.CatList), QStringList({"Notice"}));
            choose(d, "Hymn");
            QVERIFY(!d.cmdCopy->isEnabled());
            d.Command1_Click();
        });
        QCOMPARE(mainOf("Delta"), QStringLiteral("Notice"));
        withEditor("Delta", [&](FrmEditCat &d) {
            d.cmdRemoveFromList_Click();
            d.Command1_Click();
        });
    }

    // Add stores a typed name with its apostrophes made grave accents and
    // marks the filter's lists stale; a name already defined, in any
    // letter case, is refused and stores nothing.
    void defineNames()
    {
        libraryState().filterNeedsUpdate = false;
        SaveSetting("Filter", "Update", QString());
        withEditor("Delta", [&](FrmEditCat &d) {
            QTest::keyClicks(d.txtAdd, "Children's");
            QVERIFY(d.cmdAdd->isEnabled());
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
            QVERIFY(d.txtAdd->text().isEmpty());
            QVERIFY(!d.cmdAdd->isEnabled());
            QCOMPARE(d.DBList1->currentItem()->text(), QStringLiteral("Children`s"));
            QVERIFY(fx.boxes->boxes.isEmpty());

            QTest::keyClicks(d.txtAdd, "hYMN");
            d.cmdAdd_Click();
            QCOMPARE(fx.boxes->texts(), QStringList({"Already have category hYMN"}));
            QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Exclamation);
            QVERIFY(d.txtAdd->text().isEmpty());
            QTest::keyClicks(d.txtAdd, "A name that is far too long");
            QCOMPARE(d.txtAdd->text().size(), CategoryStore::kNameMax);
            d.txtAdd->clear();
            d.Command1_Click();
        });
        QVERIFY(libraryState().filterNeedsUpdate);
        QCOMPARE(GetSetting("Filter", "Update"), QStringLiteral("Yes"));
        QCOMPARE(CategoryStore::defined(*gDb),
                 QStringList({"Advent", "Children`s", "Hymn", "Notice", "Praise", "Rock'n'roll"}));
    }

    // Removing a defined category asks first; Yes takes it from every
    // entry and brings each entry's main category and Plus in line.
    void removeName()
    {
        withEditor("Bravo", [&](FrmEditCat &d) {
            choose(d, "Rock'n'roll");
            fx.boxes->queueAnswer(MsgResult::No);
            d.cmdRemove_Click();
            QCOMPARE(fx.boxes->boxes.size(), 1);
            QCOMPARE(fx.boxes->boxes.first().text,
                     QStringLiteral("Are you sure you want to REMOVE category \"Rock'n'roll\"\r\n"
                                    "because this will remove it from ALL item references?"));
            QCOMPARE(fx.boxes->boxes.first().defaultButton, 2);
            QCOMPARE(catsOf("Bravo"), QStringList({"Rock'n'roll", "Hymn"}));

            choose(d, "Rock'n'roll");
            fx.boxes->queueAnswer(MsgResult::Yes);
            d.cmdRemove_Click();
            QCOMPARE(items(d.CatList), QStringList({"Hymn"}));
            QVERIFY(!items(d.DBList1).contains("Rock'n'roll"));
            QVERIFY(!d.cmdRemove->isEnabled());
            QVERIFY(d.Command1->isEnabled());
            QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Bravo"));
            d.Command1_Click();
        });
        QCOMPARE(catsOf("Bravo"), QStringList({"Hymn"}));
        QCOMPARE(mainOf("Bravo"), QStringLiteral("Hymn"));
        QCOMPARE(catsOf("Charlie"), QStringList());
        QCOMPARE(mainOf("Charlie"), QStringLiteral("<null>"));
        QCOMPARE(mainOf("Alpha"), QStringLiteral("Praise+"));
    }
};

QTEST_MAIN(TstCategories)
#include "tst_categories.moc"
