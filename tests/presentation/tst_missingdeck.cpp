// A presentation entry whose file is missing from the PowerPoint folder:
// a quick find typed in the search box that lands on it says nothing and
// the box keeps the keys; Display, Preview and Edit say "Cannot open ..."
// once, and the entry stays. Display leaves the projection's page as it
// was.
#include "common/windowcontrols.h"
#include "live/displaypanel.h"
#include "common/listprobe.h"
#include "common/mainwindowfixture.h"
#include "editor/editorpanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

class TstMissingDeck : public QObject
{
    Q_OBJECT
    MainWindowFixture f;

    QString missing() const { return f.folder.filePath(QStringLiteral("PowerPoint/Easter.ppt")); }

private slots:
    void initTestCase() { QVERIFY(f.bringUp()); }
    void init()
    {
        f.beginTest();
    }
    void cleanup() { f.boxes->boxes.clear(); QVERIFY(f.endTest()); }
    void cleanupTestCase() { f.tearDown(); }

    void saidWhereTheOperatorActs_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("live");
        QTest::newRow("typing only") << "" << false;
        QTest::newRow("Display") << "Display" << false;
        QTest::newRow("Preview") << "Preview" << false;
        QTest::newRow("Edit") << "Edit" << false;
        // Live, the list is moved with the mouse (the projection keeps
        // the keys between the operator's moves).
        QTest::newRow("clicked, live") << "" << true;
        QTest::newRow("Display, live") << "Display" << true;
    }
    void saidWhereTheOperatorActs()
    {
        QFETCH(QString, action);
        QFETCH(bool, live);
        QVERIFY(!QFile::exists(missing()));
        FrmChorus *m = f.m;
        if (live)
            QVERIFY(f.display(QStringLiteral("Hymn")));
        const QString page = f.page();
        listprobe::showList(m, QStringLiteral("All"));
        QVERIFY(mainwindow::activate(m));

        if (live) {
            QVERIFY(listprobe::clickRow(m, QStringLiteral("Shrinking")));
            QVERIFY(listprobe::clickRow(m, QStringLiteral("Slides")));
        } else {
            // The quick find: "S" lands on another entry, "Sl" on the one
            // whose file is missing, and the box takes the next key.
            controls::control<QLineEdit>(m, "txtSearch")->setFocus();
            controls::control<QLineEdit>(m, "txtSearch")->clear();
            for (const char c : QByteArray("Sli")) {
                QTest::keyClick(controls::control<QLineEdit>(m, "txtSearch"), c);
                QTest::qWait(300); // the preview's tick runs between the keys
            }
            QCOMPARE(controls::control<QLineEdit>(m, "txtSearch")->text(), QStringLiteral("Sli"));
            QVERIFY(controls::control<QLineEdit>(m, "txtSearch")->hasFocus());
        }
        QCOMPARE(listprobe::currentTitle(m), QStringLiteral("Slides"));
        QCOMPARE(f.boxes->boxes.size(), 0);
        QCOMPARE(f.page(), page);
        if (action.isEmpty())
            return;

        // The operator turns to the main window and presses the button.
        QVERIFY(mainwindow::activate(m));
        if (action == QLatin1String("Display"))
            m->displayPanel()->cmdDisplay_Click();
        else if (action == QLatin1String("Preview"))
            controls::click(m, "cmdShowPreview");
        else
            m->editorPanel()->cmdEdit_Click();
        QCOMPARE(f.boxes->boxes.size(), 1);
        QCOMPARE(f.boxes->boxes[0].text, QStringLiteral("Cannot open ") + QDir::toNativeSeparators(missing()));
        QCOMPARE(listprobe::currentTitle(m), QStringLiteral("Slides"));
        QCOMPARE(gDb->scalar(QStringLiteral("Select count(*) from Chorus where Title='Slides'")).toInt(), 1);
        // Display with the file missing leaves the projection as it was.
        QCOMPARE(f.page(), page);
        QCOMPARE(screen2Loaded() && screen2()->isVisible(), live);
        if (action == QLatin1String("Edit"))
            m->editorPanel()->cmdCancel_Click();
    }
};

QTEST_MAIN(TstMissingDeck)
#include "tst_missingdeck.moc"
