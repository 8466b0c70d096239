// Copying the current entry to the clipboard from the main window: the
// stored song (an unsaved edit left out), the passage limit, the empty
// text on the PowerPoint tab, and Cut, Copy and Paste on the focused box.
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowtest.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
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

class TstEntryCopy : public QObject, protected MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(fixtureReady());
        const QString db = m_db.path();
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
        QVERIFY(openWindow());
        w->cmdShowAll_Click();
    }
    void init()
    {
        m_rec->boxes.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void cleanupTestCase() { closeWindow(); }

    void editMenuHeadsWithTheCopy()
    {
        QCOMPARE(w->mnuEdit->actions().value(0), w->mnuCopySong);
        QCOMPARE(w->mnuCut->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
        QCOMPARE(w->mnuCopy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QCOMPARE(w->mnuPaste->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    }

    // The stored song, exactly; a change typed but not saved is left out.
    void song()
    {
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Morning Song")));
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        w->cmdEdit_Click();
        w->txtVerse[2]->setPlainText(QStringLiteral("Not saved"));
        w->popcopyToClipboard_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("\"Morning Song\"\r\n\r\nLine a\r\nLine b\r\n\r\nChorus:\r\nLine c\r\n\r\n"
                                "Line d\r\n\r\nBridge:\r\nLine e\r\n\r\nA. Writer\r\n"
                                "Copyright \u00A9 1990 Someone\r\n\r\n"));
        // The edit goes on.
        QVERIFY(w->editor.bEditing);
        QCOMPARE(w->txtVerse[2]->toPlainText(), QStringLiteral("Not saved"));
        w->cmdCancel_Click();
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
        QVERIFY(listprobe::gridTo(w, title));
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        w->mnuCopySong_Click();
        if (refused) {
            QCOMPARE(m_rec->texts(), QStringList{"Too much text - 500 verses maximum allowed!"});
            QCOMPARE(m_rec->boxes.at(0).icon, MsgIcon::Exclamation);
            QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        } else {
            QVERIFY(m_rec->boxes.isEmpty());
            QVERIFY(QGuiApplication::clipboard()->text().startsWith(title + QStringLiteral(" (")));
        }
        // Copying never starts an edit.
        QVERIFY(w->cmdEdit->isEnabled() || !gBibleLoaded);
        QVERIFY(!w->editor.bEditing && !w->editor.bAdding);
    }

    void presentationGivesEmptyText()
    {
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Show")));
        QCOMPARE(w->SSTab1->currentIndex(), 2);
        w->mnuCopySong_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // Cut, Copy and Paste on the box that has the focus.
    void editCommands()
    {
        QVERIFY(mainwindow::activate(w));
        QVERIFY(listprobe::gridTo(w, QStringLiteral("Morning Song")));
        w->txtSearch->setFocus();
        QVERIFY(w->txtSearch->hasFocus());
        w->txtSearch->setText(QStringLiteral("hello world"));
        w->txtSearch->setSelection(0, 5);
        w->mnuCopy_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
        w->txtSearch->setSelection(6, 5);
        w->mnuCut_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
        QCOMPARE(w->txtSearch->text(), QStringLiteral("hello "));
        w->txtSearch->setSelection(0, 5);
        w->mnuPaste_Click();
        QCOMPARE(w->txtSearch->text(), QStringLiteral("world "));
        // A control without text: Copy only clears the clipboard.
        w->cmdShowAll->setFocus();
        w->mnuCopy_Click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        w->txtSearch->clear();
    }
};

QTEST_MAIN(TstEntryCopy)
#include "tst_entrycopy.moc"
