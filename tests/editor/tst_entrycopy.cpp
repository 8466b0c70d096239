// Copying the current entry to the clipboard from the main window: the
// stored song (an unsaved edit left out), the passage limit, the empty
// text on the PowerPoint tab, and Cut, Copy and Paste on the focused box.
#include "bible/biblestate.h"
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class TstEntryCopy : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        const QString db = fx.dbPath();
        auto add = [&](QVariantMap row) {
            row.insert(QStringLiteral("TitleX"), row.value(QStringLiteral("Title")));
            if (!row.contains(QStringLiteral("Author")))
                row.insert(QStringLiteral("Author"), QString());
            QVERIFY(fixtures::insertRow(db, QStringLiteral("Chorus"), row) > 0);
        };
        add({{"Title", "Morning Song"}, {"Sequence", "1C2C"}, {"Verse1", "Line a\r\nLine b"}, {"Chorus", "Line c"},
             {"Verse2", "Line d"}, {"Bridge", "Line e"}, {"Author", "A. Writer"}, {"Copyright", "1990 Someone"},
             {"BibleRef", 0}});
        add({{"Title", "Long Passage"}, {"BibleRef", 10}, {"BibleEndRef", 511}});
        add({{"Title", "Short Passage"}, {"BibleRef", 10}, {"BibleEndRef", 510}});
        add({{"Title", "Show"}, {"PowerPointFile", "Show.ppt"}, {"BibleRef", 0}});
        QVERIFY(fx.bringUp());
        fx.m->entryListPanel()->cmdShowAll_Click();
    }
    void init()
    {
        fx.boxes->boxes.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void cleanupTestCase() { fx.tearDown(); }

    void editMenuHeadsWithTheCopy()
    {
        QCOMPARE(fx.m->mnuEdit->actions().value(0), fx.m->findChild<QAction *>(QStringLiteral("mnuCopySong")));
        QCOMPARE(fx.m->findChild<QAction *>(QStringLiteral("mnuCut"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
        QCOMPARE(fx.m->findChild<QAction *>(QStringLiteral("mnuCopy"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QCOMPARE(fx.m->findChild<QAction *>(QStringLiteral("mnuPaste"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    }

    // The stored song, exactly; a change typed but not saved is left out.
    void song()
    {
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("Morning Song")));
        QCOMPARE(fx.m->SSTab1->currentIndex(), 0);
        fx.m->editorPanel()->cmdEdit_Click();
        editorControls(fx.m).txtVerse[2]->setPlainText(QStringLiteral("Not saved"));
        fx.m->editorPanel()->popcopyToClipboard_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("\"Morning Song\"\r\n\r\nLine a\r\nLine b\r\n\r\nChorus:\r\nLine c\r\n\r\n"
                                "Line d\r\n\r\nBridge:\r\nLine e\r\n\r\nA. Writer\r\n"
                                "Copyright \u00A9 1990 Someone\r\n\r\n"));
        // The edit goes on.
        QVERIFY(fx.m->editorPanel()->editing());
        QCOMPARE(editorControls(fx.m).txtVerse[2]->toPlainText(), QStringLiteral("Not saved"));
        fx.m->editorPanel()->cmdCancel_Click();
    }

    void passageLimit_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("refused");
        QTest::newRow("500 verses") << "Short Passage" << false;
        QTest::newRow("501 verses") << "Long Passage" << true;
    }
    void passageLimit()
    {
        QFETCH(QString, title);
        QFETCH(bool, refused);
        QVERIFY(listprobe::gridTo(fx.m, title));
        QCOMPARE(fx.m->SSTab1->currentIndex(), 1);
        fx.m->editorPanel()->mnuCopySong_Click();
        if (refused) {
            QCOMPARE(fx.boxes->texts(), QStringList{"Too much text - 500 verses maximum allowed!"});
            QCOMPARE(fx.boxes->boxes.at(0).icon, MsgIcon::Exclamation);
            QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        } else {
            QVERIFY(fx.boxes->boxes.isEmpty());
            QVERIFY(QGuiApplication::clipboard()->text().startsWith(title + QStringLiteral(" (")));
        }
        // Copying never starts an edit.
        QVERIFY(editorControls(fx.m).cmdEdit->isEnabled() || !bibleState().loaded);
        QVERIFY(!fx.m->editorPanel()->editing() && !fx.m->editorPanel()->adding());
    }

    void presentationGivesEmptyText()
    {
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("Show")));
        QCOMPARE(fx.m->SSTab1->currentIndex(), 2);
        fx.m->editorPanel()->mnuCopySong_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // Cut, Copy and Paste on the box that has the focus.
    void editCommands()
    {
        QVERIFY(mainwindow::activate(fx.m));
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("Morning Song")));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setFocus();
        QVERIFY(controls::control<QLineEdit>(fx.m, "txtSearch")->hasFocus());
        controls::control<QLineEdit>(fx.m, "txtSearch")->setText(QStringLiteral("hello world"));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setSelection(0, 5);
        fx.m->editorPanel()->mnuCopy_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setSelection(6, 5);
        fx.m->editorPanel()->mnuCut_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("hello "));
        controls::control<QLineEdit>(fx.m, "txtSearch")->setSelection(0, 5);
        fx.m->editorPanel()->mnuPaste_Click();
        QCOMPARE(controls::control<QLineEdit>(fx.m, "txtSearch")->text(), QStringLiteral("world "));
        // A control without text: Copy only clears the clipboard.
        controls::control<QPushButton>(fx.m, "cmdShowAll")->setFocus();
        fx.m->editorPanel()->mnuCopy_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        controls::control<QLineEdit>(fx.m, "txtSearch")->clear();
    }
};

QTEST_MAIN(TstEntryCopy)
#include "tst_entrycopy.moc"
