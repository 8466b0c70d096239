// Entries as the operator makes them, shown on the projection: a song, a
// notice, a liturgy and a Bible passage added through Add and Update (the
// passage and the liturgy are stored without a display sequence), and
// passage and liturgy rows an older database holds with an empty or Null
// sequence. Each shows its text from the first page, on the projection
// and on the small monitor, and Down or Enter pages on.
#include "bible/biblestate.h"
#include "live/displaypanel.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/mainwindowfixture.h"
#include "editor/editorpanel.h"
#include "settings/settingsstate.h"

#include "bible/biblepanel.h"
#include "bible/bibletreemodel.h"
#include "common/listprobe.h"
#include "library/frmeditcat.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>

namespace {

const QString kLiturgyText = QStringLiteral("Lift up your hearts\r\n\r\nWe lift them up");

// Tree indexes of fixtures::smallBible(): John 3 verses 16 and 17.
constexpr int kJohn316 = 13;
constexpr int kJohn317 = 14;

} // namespace

class TstMadeEntries : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    // Add on `tab`, filled as the operator fills it, then Update.
    void make(const QString &kind, const QString &title)
    {
        FrmChorus *m = f.m;
        if (kind == QLatin1String("passage")) {
            m->SSTab1->setCurrentIndex(1);
            m->editorPanel()->cmdAdd_Click();
            m->biblePanel()->TreeView1_MouseDown(1, 0);
            m->biblePanel()->selectBibleNode(kJohn316);
            m->biblePanel()->TreeView1_NodeClick(kJohn316);
            m->biblePanel()->TreeView1_MouseDown(2, 0);
            m->biblePanel()->selectBibleNode(kJohn317);
            m->biblePanel()->TreeView1_NodeClick(kJohn317);
            QVERIFY(editorControls(m).cmdUpdate->isEnabled());
            m->editorPanel()->cmdUpdate_Click();
            return;
        }
        if (kind == QLatin1String("liturgy")) {
            m->SSTab1->setCurrentIndex(3);
            m->editorPanel()->cmdAdd_Click();
            editorControls(m).txtTitle->setText(title);
            editorControls(m).txtLiturgy->setFocus();
            editorControls(m).txtLiturgy->setPlainText(QString(kLiturgyText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            m->editorPanel()->cmdUpdate_Click();
            return;
        }
        m->SSTab1->setCurrentIndex(0);
        m->editorPanel()->cmdAdd_Click();
        editorControls(m).txtTitle->setText(title);
        if (kind == QLatin1String("song")) {
            editorControls(m).txtVerse[0]->setPlainText(QStringLiteral("Made chorus"));
            editorControls(m).txtVerse[1]->setPlainText(QStringLiteral("Made verse"));
            m->editorPanel()->cmdUpdate_Click();
            return;
        }
        editorControls(m).txtVerse[1]->setPlainText(QStringLiteral("First notice"));
        editorControls(m).txtVerse[2]->setPlainText(QStringLiteral("Second notice"));
        m->editorPanel()->cmdUpdate_Click();
        // The category makes it a notice, chosen in the category editor.
        QVERIFY(listprobe::gridTo(m, title));
        bool ran = false;
        FrmEditCat::showModal = [&](FrmEditCat &d) {
            const auto found = d.DBList1->findItems(QStringLiteral("Notice"), Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            d.DBList1->setCurrentItem(found.first());
            d.DoCopy();
            d.Command1_Click();
            ran = true;
        };
        controls::click(m, "cmdViewCats");
        FrmEditCat::showModal = nullptr;
        QVERIFY(ran);
    }

private slots:
    void initTestCase()
    {
        f.moreEntries = [](MainWindowFixture &fx, const QString &db) {
            fixtures::insertRow(db, QStringLiteral("Categories"), {{"Category", "Notice"}, {"Exclude", 0}});
            for (const auto &[name, sequence] :
                 {std::pair{"null", QVariant()}, std::pair{"empty", QVariant(QStringLiteral(""))}}) {
                fx.addEntry(db, QStringLiteral("Stored passage ") + name,
                            {{"Sequence", sequence}, {"BibleRef", kJohn316}, {"BibleEndRef", kJohn317}});
                fx.addEntry(db, QStringLiteral("Stored liturgy ") + name,
                            {{"Sequence", sequence}, {"Liturgy", true}, {"Verse1", kLiturgyText}});
            }
        };
        QVERIFY(f.bringUp());
        QVERIFY(fixtures::createBible(f.folder.filePath(QStringLiteral("Small.bdb"))));
    }

    void init()
    {
        f.beginTest();
        f.m->biblePanel()->LoadBible(QStringLiteral("Small"));
        QVERIFY(bibleState().loaded);
        QCOMPARE(f.m->biblePanel()->bibleModel()->tree().text(kJohn316), QStringLiteral("John 3 verse 16"));
        QCOMPARE(f.m->biblePanel()->bibleModel()->tree().text(kJohn317), QStringLiteral("John 3 verse 17"));
        f.m->biblePanel()->TreeView1_MouseDown(1, 0);
        settingsState().showMonitor = true;
    }

    void cleanup() { QVERIFY2(f.endTest(), qPrintable(f.boxes->texts().join(QLatin1Char('|')))); }

    void cleanupTestCase() { f.tearDown(); }

    void firstPageOnBothScreens_data()
    {
        QTest::addColumn<QString>("kind");   // made through Add, or "stored"
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sequence"); // as stored: an empty box stores Null
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        const QString verse16 = QStringLiteral("For God so loved the world.");
        const QString verse17 = QStringLiteral("For God sent not his Son.");
        QTest::newRow("song") << "song" << "Made song" << "1C" << int(Vk::Down) << "Made verse" << "Made chorus";
        QTest::newRow("notice") << "notice" << "Made notice" << "12" << int(Vk::Return) << "First notice"
                                << "Second notice";
        QTest::newRow("liturgy") << "liturgy" << "Made liturgy" << "<null>" << int(Vk::Down) << "Lift up your hearts"
                                 << "We lift them up";
        QTest::newRow("passage") << "passage" << "John 3 verse 16 - 17" << "<null>" << int(Vk::Return) << verse16 << verse17;
        QTest::newRow("stored passage, Null") << "stored" << "Stored passage null" << "<null>" << int(Vk::Down)
                                              << verse16 << verse17;
        QTest::newRow("stored passage, empty") << "stored" << "Stored passage empty" << "" << int(Vk::Return)
                                               << verse16 << verse17;
        QTest::newRow("stored liturgy, Null") << "stored" << "Stored liturgy null" << "<null>" << int(Vk::Return)
                                              << "Lift up your hearts" << "We lift them up";
        QTest::newRow("stored liturgy, empty") << "stored" << "Stored liturgy empty" << "" << int(Vk::Down)
                                               << "Lift up your hearts" << "We lift them up";
    }
    void firstPageOnBothScreens()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, sequence);
        QFETCH(int, key);
        QFETCH(QString, first);
        QFETCH(QString, next);
        if (kind != QLatin1String("stored")) {
            make(kind, title);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!f.m->editorPanel()->adding());
        }
        jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select Sequence from Chorus where Title=?"), {title});
        QVERIFY(rs.hasCurrent());
        const QVariant stored = rs.value(QStringLiteral("Sequence"));
        QCOMPARE(stored.isNull() ? QStringLiteral("<null>") : stored.toString(), sequence);

        // Shown as the operator shows it: from the list.
        f.listAll();
        QVERIFY(listprobe::gridTo(f.m, title));
        f.m->displayPanel()->cmdDisplay_Click();
        QVERIFY(screen2Loaded() && screen2()->isVisible());
        QTRY_VERIFY(frmSmallScreenLoaded() && frmSmallScreen()->isVisible());
        QCOMPARE(f.page(), first);
        QVERIFY(screen2()->lblScreen[0]->isVisible());
        QCOMPARE(frmSmallScreen()->lblSmall->caption(), screen2()->lblScreen[0]->caption());

        f.key(key);
        QCOMPARE(f.page(), next);
        QVERIFY(screen2()->lblScreen[0]->isVisible());
        QCOMPARE(frmSmallScreen()->lblSmall->caption(), screen2()->lblScreen[0]->caption());

        // What the operator stored stays as it was: nothing is written
        // into the entry by showing it.
        rs = gDb->openRecordset(QStringLiteral("Select Sequence from Chorus where Title=?"), {title});
        const QVariant after = rs.value(QStringLiteral("Sequence"));
        QCOMPARE(after.isNull() ? QStringLiteral("<null>") : after.toString(), sequence);
    }
};

QTEST_MAIN(TstMadeEntries)
#include "tst_madeentries.moc"
