// Copying the current entry to the clipboard from the main window: the
// stored song (an unsaved edit left out), the passage limit, the empty
// text on the PowerPoint tab, and Cut, Copy and Paste on the focused box.
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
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
        QCOMPARE(fx.m->mnuEdit->actions().value(0), fx.m->mnuCopySong);
        QCOMPARE(fx.m->mnuCut->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
        QCOMPARE(fx.m->mnuCopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QCOMPARE(fx.m->mnuPaste->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    }

    // The stored song, exactly; a change typed but not saved is left out.
    void song()
    {
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("Morning Song")));
        QCOMPARE(fx.m->SSTab1->currentIndex(), 0);
        fx.m->cmdEdit_Click();
        fx.m->txtVerse[2]->setPlainText(QStringLiteral("Not saved"));
        fx.m->popcopyToClipboard_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("\"Morning Song\"\r\n\r\nLine a\r\nLine b\r\n\r\nChorus:\r\nLine c\r\n\r\n"
                                "Line d\r\n\r\nBridge:\r\nLine e\r\n\r\nA. Writer\r\n"
                                "Copyright \u00A9 1990 Someone\r\n\r\n"));
        // The edit goes on.
        QVERIFY(fx.m->editor.bEditing);
        QCOMPARE(fx.m->txtVerse[2]->toPlainText(), QStringLiteral("Not saved"));
        fx.m->cmdCancel_Click();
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
        fx.m->mnuCopySong_Click();
        if (refused) {
            QCOMPARE(fx.boxes->texts(), QStringList{"Too much text - 500 verses maximum allowed!"});
            QCOMPARE(fx.boxes->boxes.at(0).icon, MsgIcon::Exclamation);
            QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        } else {
            QVERIFY(fx.boxes->boxes.isEmpty());
            QVERIFY(QGuiApplication::clipboard()->text().startsWith(title + QStringLiteral(" (")));
        }
        // Copying never starts an edit.
        QVERIFY(fx.m->cmdEdit->isEnabled() || !gBibleLoaded);
        QVERIFY(!fx.m->editor.bEditing && !fx.m->editor.bAdding);
    }

    void presentationGivesEmptyText()
    {
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("Show")));
        QCOMPARE(fx.m->SSTab1->currentIndex(), 2);
        fx.m->mnuCopySong_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // Cut, Copy and Paste on the box that has the focus.
    void editCommands()
    {
        QVERIFY(mainwindow::activate(fx.m));
        QVERIFY(listprobe::gridTo(fx.m, QStringLiteral("Morning Song")));
        fx.m->txtSearch->setFocus();
        QVERIFY(fx.m->txtSearch->hasFocus());
        fx.m->txtSearch->setText(QStringLiteral("hello world"));
        fx.m->txtSearch->setSelection(0, 5);
        fx.m->mnuCopy_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
        fx.m->txtSearch->setSelection(6, 5);
        fx.m->mnuCut_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
        QCOMPARE(fx.m->txtSearch->text(), QStringLiteral("hello "));
        fx.m->txtSearch->setSelection(0, 5);
        fx.m->mnuPaste_Click();
        QCOMPARE(fx.m->txtSearch->text(), QStringLiteral("world "));
        // A control without text: Copy only clears the clipboard.
        fx.m->findChild<QPushButton *>(QStringLiteral("cmdShowAll"))->setFocus();
        fx.m->mnuCopy_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        fx.m->txtSearch->clear();
    }
};

QTEST_MAIN(TstEntryCopy)
#include "tst_entrycopy.moc"
