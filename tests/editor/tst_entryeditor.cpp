// The entry editor on the main window: the browse and edit states, Edit,
// Add, Update and Cancel with their checks, and the boxes that stay open
// while browsing, on a fixture database of a few entries.
#include "common/editorcontrols.h"
#include "common/windowcontrols.h"
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowfixture.h"
#include "bible/biblepanel.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "editor/editorpanel.h"
#include "library/entrylistpanel.h"
#include "core/module1.h"
#include "platform/boxtext.h"
#include "platform/datacontrol.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

namespace {

const QColor kLocked(0xFF, 0xFF, 0xC0);

QColor baseOf(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

bool ownEnabled(const QWidget *w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TstEntryEditor : public QObject
{
    Q_OBJECT
    MainWindowFixture fx{MainWindowFixture::Entries::Own};

    QVariant stored(const QString &title, const QString &column) const
    {
        jet::Recordset rs = gDb->openRecordset(
            QStringLiteral("Select [%1] from Chorus where Title = ?").arg(column), {title});
        return rs.recordCount() ? rs.valueAt(0, 0) : QVariant();
    }
    int storedCount() const
    {
        jet::Recordset rs = gDb->openRecordset(QStringLiteral("Select count(*) from Chorus"));
        return rs.valueAt(0, 0).toInt();
    }
    void gridTo(const QString &title) { QVERIFY2(listprobe::gridTo(fx.m, title), qPrintable(title)); }
    bool editState() const
    {
        const EditorControls e = editorControls(fx.m);
        return ownEnabled(e.cmdUpdate) && ownEnabled(e.cmdCancel) && !ownEnabled(e.cmdEdit);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.ready());
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Amazing Grace"), QStringLiteral("John Newton"),
                              {{"Verse1", "Amazing grace"}, {"Sequence", "1"}, {"TitleX", "Amazing Grace"}})
                > 0);
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Be Thou My Vision"), QString(),
                              {{"Verse1", "Be thou"}, {"Sequence", "1"}, {"TitleX", "Be Thou My Vision"}})
                > 0);
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Call to Worship"), QString(),
                              {{"Verse1", "Come"}, {"Liturgy", -1}, {"TitleX", "Call to Worship"}})
                > 0);
        // Longer than the boxes show: a line of megabytes and many lines.
        QVERIFY(fx.ownDb->addEntry(QStringLiteral("Long Verses"), QString(),
                              {{"Verse1", QString(3 * 1024 * 1024, 'v')},
                               {"Verse2", QStringLiteral("x\r\n").repeated(200000)},
                               {"Sequence", "12"},
                               {"TitleX", "Long Verses"}})
                > 0);
        QVERIFY(fx.bringUp());
    }

    void init()
    {
        fx.boxes->boxes.clear();
        fx.boxes->answers.clear();
        fx.m->SSTab1->setCurrentIndex(0);
        fx.m->entryListPanel()->cmdShowAll_Click();
        QVERIFY(!fx.m->editorPanel()->adding() && !fx.m->editorPanel()->editing());
    }

    void cleanup()
    {
        // A test that failed inside an edit leaves it.
        if (fx.m->editorPanel()->adding() || fx.m->editorPanel()->editing() || ownEnabled(editorControls(fx.m).cmdCancel))
            fx.m->editorPanel()->cmdCancel_Click();
    }

    void cleanupTestCase()
    {
        fx.tearDown();
    }

    // Edit goes back to the box last left; the first Edit to the chorus.
    void editFocus()
    {
        QVERIFY(mainwindow::activate(fx.m));
        gridTo(QStringLiteral("Amazing Grace"));
        fx.m->editorPanel()->cmdEdit_Click();
        QVERIFY(editorControls(fx.m).txtVerse[0]->hasFocus());
        QCOMPARE(editorControls(fx.m).txtVerse[0]->textCursor().position(), 0);
        editorControls(fx.m).txtVerse[1]->setFocus();
        QTextCursor c = editorControls(fx.m).txtVerse[1]->textCursor();
        c.setPosition(4);
        editorControls(fx.m).txtVerse[1]->setTextCursor(c);
        editorControls(fx.m).txtTitle->setFocus();
        // Cancel keeps the box last left and its caret for the next Edit.
        fx.m->editorPanel()->cmdCancel_Click();
        fx.m->editorPanel()->cmdEdit_Click();
        QVERIFY(editorControls(fx.m).txtVerse[1]->hasFocus());
        QCOMPARE(editorControls(fx.m).txtVerse[1]->textCursor().position(), 4);
    }

    // The boxes' colours and the commands of the two states.
    void states_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("browse") << false;
        QTest::newRow("edit") << true;
    }
    void states()
    {
        QFETCH(bool, editing);
        gridTo(QStringLiteral("Amazing Grace"));
        if (editing)
            fx.m->editorPanel()->cmdEdit_Click();
        const QColor editable = QApplication::palette().color(QPalette::Base);
        const QColor box = editing ? editable : kLocked;
        for (QPlainTextEdit *v : editorControls(fx.m).txtVerse) {
            QCOMPARE(v->isReadOnly(), !editing);
            QCOMPARE(baseOf(v), box);
        }
        for (QLineEdit *e : {editorControls(fx.m).txtTitle, editorControls(fx.m).txtCopyright, editorControls(fx.m).txtAuthor, controls::control<QLineEdit>(fx.m, "txtSlideStart"), controls::control<QLineEdit>(fx.m, "txtSlideEnd")}) {
            QCOMPARE(e->isReadOnly(), !editing);
            QCOMPARE(baseOf(e), box);
        }
        QCOMPARE(baseOf(editorControls(fx.m).txtFontSize), box);
        QCOMPARE(baseOf(fx.m->biblePanel()->findChild<QLineEdit *>(QStringLiteral("txtSetBible"))), editing ? QColor(Qt::white) : kLocked);
        QCOMPARE(ownEnabled(editorControls(fx.m).cmdEdit), !editing);
        QCOMPARE(ownEnabled(editorControls(fx.m).cmdAdd), !editing);
        QCOMPARE(ownEnabled(editorControls(fx.m).cmdUpdate), editing);
        QCOMPARE(ownEnabled(editorControls(fx.m).cmdCancel), editing);
        QCOMPARE(editorControls(fx.m).mnuUpdate->isEnabled(), editing);
        QCOMPARE(editorControls(fx.m).mnuCancel->isEnabled(), editing);
        QCOMPARE(editorControls(fx.m).mnuEditSong->isEnabled(), !editing);
        QCOMPARE(editorControls(fx.m).mnuAdd->isEnabled(), !editing);
        QCOMPARE(fx.m->mnuDeleteSong->isEnabled(), !editing);
        QCOMPARE(fx.m->entryListPanel()->grid()->isEnabled(), !editing);
        QCOMPARE(controls::control<QPushButton>(fx.m, "cmdDisplay")->isDefault(), !editing);
        QCOMPARE(ownEnabled(controls::control<QLineEdit>(fx.m, "txtSearch")), !editing);
        QCOMPARE(fx.m->mnuFile->menuAction()->isEnabled(), !editing);
        for (int t : {1, 2, 3})
            QCOMPARE(fx.m->SSTab1->isTabEnabled(t), !editing);
        QVERIFY(fx.m->SSTab1->isTabEnabled(4));
        if (editing) {
            QCOMPARE(fx.m->entryListPanel()->grid()->palette().color(QPalette::Text), QColor(0xB4, 0xB4, 0xB4));
            QCOMPARE(fx.m->entryListPanel()->grid()->palette().color(QPalette::Base), QColor(0xDC, 0xDC, 0xDC));
            fx.m->editorPanel()->cmdCancel_Click();
            // Back in browse: the list in the system colours again.
            QCOMPARE(fx.m->entryListPanel()->grid()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
            QVERIFY(fx.m->entryListPanel()->grid()->isEnabled());
            QVERIFY(ownEnabled(editorControls(fx.m).cmdEdit) && editorControls(fx.m).mnuEditSong->isEnabled());
        }
    }

    void editUpdateStoresTheChange()
    {
        gridTo(QStringLiteral("Be Thou My Vision"));
        fx.m->editorPanel()->cmdEdit_Click();
        QVERIFY(fx.m->editorPanel()->editing());
        editorControls(fx.m).txtVerse[2]->setPlainText(QStringLiteral("High King of heaven"));
        editorControls(fx.m).txtCopyright->setText(QStringLiteral("Public domain"));
        fx.m->editorPanel()->cmdUpdate_Click();
        QVERIFY(fx.boxes->boxes.isEmpty());
        QVERIFY(!fx.m->editorPanel()->editing());
        QVERIFY(!editState());
        QCOMPARE(stored(QStringLiteral("Be Thou My Vision"), QStringLiteral("Verse2")).toString(),
                 QStringLiteral("High King of heaven"));
        // An existing entry keeps its sequence: none is generated.
        QCOMPARE(stored(QStringLiteral("Be Thou My Vision"), QStringLiteral("Sequence")).toString(),
                 QStringLiteral("1"));
        // Read again, the list shows the stored entry.
        fx.m->entryListPanel()->cmdShowAll_Click();
        gridTo(QStringLiteral("Be Thou My Vision"));
        QCOMPARE(editorControls(fx.m).txtVerse[2]->toPlainText(), QStringLiteral("High King of heaven"));
        QCOMPARE(editorControls(fx.m).txtCopyright->text(), QStringLiteral("Public domain"));
    }

    // Verses longer than their boxes show: a box lays out the start of it
    // until it is used, and a line typed into it is stored with the whole
    // of the stored rest; the box bound to the same verse on the liturgy
    // tab does not change it.
    void longVerseEditedWhole()
    {
        QVERIFY(mainwindow::activate(fx.m));
        gridTo(QStringLiteral("Long Verses"));
        const QString verse1 = stored(QStringLiteral("Long Verses"), QStringLiteral("Verse1")).toString();
        const QString verse2 = stored(QStringLiteral("Long Verses"), QStringLiteral("Verse2")).toString();
        QPlainTextEdit *box = editorControls(fx.m).txtVerse[2];
        QVERIFY(!BoxText::isWhole(box));
        QVERIFY(!BoxText::isWhole(editorControls(fx.m).txtVerse[1]));
        QVERIFY(!BoxText::isWhole(editorControls(fx.m).txtLiturgy));
        fx.m->editorPanel()->cmdEdit_Click();
        QVERIFY(fx.m->editorPanel()->editing());
        box->setFocus();
        QVERIFY(box->hasFocus());
        QVERIFY(BoxText::isWhole(box));
        QTextCursor c = box->textCursor();
        c.setPosition(0);
        box->setTextCursor(c);
        QTest::keyClicks(box, QStringLiteral("New words "));
        fx.m->editorPanel()->cmdUpdate_Click();
        QVERIFY(fx.boxes->boxes.isEmpty());
        QVERIFY(!fx.m->editorPanel()->editing());
        QCOMPARE(stored(QStringLiteral("Long Verses"), QStringLiteral("Verse2")).toString(),
                 QStringLiteral("New words ") + verse2);
        QCOMPARE(stored(QStringLiteral("Long Verses"), QStringLiteral("Verse1")).toString(), verse1);
    }

    void cancelEditRestores()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        fx.m->editorPanel()->cmdEdit_Click();
        editorControls(fx.m).txtVerse[1]->setPlainText(QStringLiteral("changed"));
        editorControls(fx.m).txtTitle->setText(QStringLiteral("Changed title"));
        fx.m->editorPanel()->cmdCancel_Click();
        QCOMPARE(editorControls(fx.m).txtVerse[1]->toPlainText(), QStringLiteral("Amazing grace"));
        QCOMPARE(editorControls(fx.m).txtTitle->text(), QStringLiteral("Amazing Grace"));
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Amazing Grace"));
        QCOMPARE(stored(QStringLiteral("Amazing Grace"), QStringLiteral("Verse1")).toString(),
                 QStringLiteral("Amazing grace"));
        QVERIFY(!editState());
    }

    void addThenCancelLeavesTheDatabase()
    {
        gridTo(QStringLiteral("Be Thou My Vision"));
        const int before = storedCount();
        // Nothing stays unsaved in the window: the file holds every row.
        const QByteArray hash = fileHash(fx.dbPath());
        QVERIFY(!hash.isEmpty());
        fx.m->editorPanel()->cmdAdd_Click();
        QVERIFY(fx.m->editorPanel()->adding());
        QCOMPARE(editorControls(fx.m).txtTitle->text(), QStringLiteral("Title goes here"));
        QCOMPARE(editorControls(fx.m).txtSequence->text(), QStringLiteral("1"));
        QCOMPARE(editorControls(fx.m).txtView->text(), QStringLiteral("1"));
        QVERIFY(editorControls(fx.m).txtTitle->selectedText() == editorControls(fx.m).txtTitle->text() || !fx.m->isActiveWindow());
        editorControls(fx.m).txtVerse[0]->setPlainText(QStringLiteral("chorus"));
        fx.m->editorPanel()->cmdCancel_Click();
        QVERIFY(!fx.m->editorPanel()->adding());
        QCOMPARE(storedCount(), before);
        QCOMPARE(fileHash(fx.dbPath()), hash);
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Be Thou My Vision"));
        QVERIFY(fx.m->entryListPanel()->grid()->isEnabled());
    }

    // The default sequence of a new song, or the one its operator typed.
    void addStoresANewSong_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sequence");
        QTest::newRow("generated") << "" << "1C2C3CE";
        QTest::newRow("typed") << "1C1C" << "1C1C";
    }
    void addStoresANewSong()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sequence);
        const QString title = QStringLiteral("New Song ") + QTest::currentDataTag();
        const int before = fx.m->datPrimaryRS->recordset().recordCount();
        fx.m->editorPanel()->cmdAdd_Click();
        editorControls(fx.m).txtTitle->setText(title);
        editorControls(fx.m).txtVerse[0]->setPlainText(QStringLiteral("chorus"));
        editorControls(fx.m).txtVerse[1]->setPlainText(QStringLiteral("one"));
        editorControls(fx.m).txtVerse[3]->setPlainText(QStringLiteral("three"));
        editorControls(fx.m).txtVerse[8]->setPlainText(QStringLiteral("end"));
        if (!typed.isEmpty())
            editorControls(fx.m).txtSequence->setText(typed);
        fx.m->editorPanel()->cmdUpdate_Click();
        QVERIFY2(fx.boxes->boxes.isEmpty(), qPrintable(fx.boxes->texts().join(QLatin1Char('|'))));
        QVERIFY(!fx.m->editorPanel()->adding());
        QCOMPARE(stored(title, QStringLiteral("Sequence")).toString(), sequence);
        QCOMPARE(stored(title, QStringLiteral("TitleX")).toString(), title);
        QCOMPARE(stored(title, QStringLiteral("Author")).toString(), QString());
        QCOMPARE(stored(title, QStringLiteral("Songbook")).toInt(), 0);
        // The list shows the stored entry, counted.
        QCOMPARE(listprobe::currentTitle(fx.m), title);
        QCOMPARE(fx.m->datPrimaryRS->recordset().recordCount(), before + 1);
        QVERIFY2(fx.m->entryListPanel()->listCaption().startsWith(QStringLiteral("Title: ( %1 )").arg(before + 1)),
                 qPrintable(fx.m->entryListPanel()->listCaption()));
        QVERIFY(fx.m->entryListPanel()->listCaption().endsWith(QLatin1String(" - All -")));
        gDb->execute(QStringLiteral("Delete from Chorus where Title = ?"), {title});
    }

    void emptyTitleRefused()
    {
        const int before = storedCount();
        fx.m->editorPanel()->cmdAdd_Click();
        editorControls(fx.m).txtTitle->setText(QString());
        QVERIFY(!ownEnabled(editorControls(fx.m).cmdUpdate));
        fx.m->editorPanel()->cmdUpdate_Click();
        QCOMPARE(fx.boxes->texts(), QStringList{QStringLiteral("Cannot have an empty title")});
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Exclamation);
        QVERIFY(fx.m->editorPanel()->adding());
        QCOMPARE(storedCount(), before);
    }

    void duplicateSongRefused()
    {
        const int before = storedCount();
        const QByteArray hash = fileHash(fx.dbPath());
        fx.m->editorPanel()->cmdAdd_Click();
        editorControls(fx.m).txtTitle->setText(QStringLiteral("Amazing Grace"));
        editorControls(fx.m).txtAuthor->setText(QStringLiteral("John Newton"));
        fx.m->editorPanel()->cmdUpdate_Click();
        QCOMPARE(fx.boxes->texts(),
                 QStringList{QStringLiteral(
                     "This is duplicate entry where AUTHOR and TITLE are the same as one already present.")});
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Exclamation);
        QCOMPARE(storedCount(), before);
        QCOMPARE(fileHash(fx.dbPath()), hash);
        // Still editing, boxes open, the title to be written again.
        QVERIFY(fx.m->editorPanel()->adding());
        QVERIFY(editState());
        QVERIFY(!editorControls(fx.m).txtTitle->isReadOnly());
        QVERIFY(fx.m->datPrimaryRS->dataChanged(editorControls(fx.m).txtTitle));
        // Another author makes it a new song.
        editorControls(fx.m).txtAuthor->setText(QStringLiteral("Someone Else"));
        fx.m->editorPanel()->cmdUpdate_Click();
        QCOMPARE(fx.boxes->boxes.size(), 1);
        QCOMPARE(storedCount(), before + 1);
        gDb->execute(QStringLiteral("Delete from Chorus where Author = 'Someone Else'"));
    }

    void duplicateLiturgyRefused()
    {
        fx.m->SSTab1->setCurrentIndex(3);
        fx.m->editorPanel()->cmdAdd_Click();
        QVERIFY(editorControls(fx.m).txtLiturgyCover->isHidden());
        editorControls(fx.m).txtTitle->setText(QStringLiteral("Call to Worship"));
        fx.m->editorPanel()->cmdUpdate_Click();
        QCOMPARE(fx.boxes->texts(),
                 QStringList{QStringLiteral(
                     "This is duplicate entry where the TITLE is the same as one already present.")});
        QVERIFY(!ownEnabled(editorControls(fx.m).cmdUpdate));
        QVERIFY(ownEnabled(editorControls(fx.m).cmdCancel));
        fx.m->editorPanel()->cmdCancel_Click();
        QVERIFY(!fx.m->editorPanel()->adding());
        QVERIFY(ownEnabled(editorControls(fx.m).cmdEdit));
    }

    void newLiturgyStored()
    {
        fx.m->SSTab1->setCurrentIndex(3);
        fx.m->editorPanel()->cmdAdd_Click();
        editorControls(fx.m).txtTitle->setText(QStringLiteral("Benediction"));
        editorControls(fx.m).txtLiturgy->setPlainText(QStringLiteral("Go in peace"));
        fx.m->editorPanel()->cmdUpdate_Click();
        QVERIFY(fx.boxes->boxes.isEmpty());
        QCOMPARE(stored(QStringLiteral("Benediction"), QStringLiteral("Liturgy")).toInt(), -1);
        QCOMPARE(stored(QStringLiteral("Benediction"), QStringLiteral("Verse1")).toString(), QStringLiteral("Go in peace"));
        gDb->execute(QStringLiteral("Delete from Chorus where Title = 'Benediction'"));
    }

    // Two passages of one reference: the second and third get "(Dup)".
    void duplicatePassageRetried()
    {
        QStringList titles;
        for (int i = 0; i < 3; ++i) {
            fx.m->SSTab1->setCurrentIndex(1);
            fx.m->editorPanel()->cmdAdd_Click();
            QCOMPARE(editorControls(fx.m).txtTitle->text(), QStringLiteral("Title automatically goes here - just click Update"));
            QVERIFY(!ownEnabled(editorControls(fx.m).cmdUpdate));
            editorControls(fx.m).txtBCV->setText(QStringLiteral("John 3 verse 16"));
            editorControls(fx.m).txtBCV2->setText(QStringLiteral("John 3 verse 18"));
            editorControls(fx.m).txtRef->setText(QStringLiteral("120"));
            editorControls(fx.m).txtBibleEndRef->setText(QStringLiteral("122"));
            fx.m->editorPanel()->cmdUpdate_Click();
            QVERIFY2(fx.boxes->boxes.isEmpty(), qPrintable(fx.boxes->texts().join(QLatin1Char('|'))));
            QVERIFY(!fx.m->editorPanel()->adding());
        }
        jet::Recordset rs = gDb->openRecordset(
            QStringLiteral("Select Title, BibleRef from Chorus where BibleRef <> 0 order by Ref"));
        for (int i = 0; i < rs.recordCount(); ++i)
            titles << rs.valueAt(i, 0).toString();
        QCOMPARE(titles, (QStringList{QStringLiteral("John 3 verse 16 - 18"), QStringLiteral("John 3 verse 16 - 18(Dup)"),
                                      QStringLiteral("John 3 verse 16 - 18(Dup)(Dup)")}));
        gDb->execute(QStringLiteral("Delete from Chorus where BibleRef <> 0"));
    }

    // A database that refuses the write: the refusal is shown, the boxes
    // keep what was typed and the edit goes on.
    void refusedWriteReported()
    {
        gDb->execute(QStringLiteral("Create Trigger refuse Before Update On Chorus "
                                    "Begin Select Raise(Abort, 'refused by the database'); End"));
        gridTo(QStringLiteral("Amazing Grace"));
        fx.m->editorPanel()->cmdEdit_Click();
        editorControls(fx.m).txtVerse[1]->setPlainText(QStringLiteral("typed"));
        fx.m->editorPanel()->cmdUpdate_Click();
        gDb->execute(QStringLiteral("Drop Trigger refuse"));
        QCOMPARE(fx.boxes->boxes.size(), 1);
        QVERIFY2(fx.boxes->texts().first().contains(QLatin1String("refused")), qPrintable(fx.boxes->texts().first()));
        QCOMPARE(editorControls(fx.m).txtVerse[1]->toPlainText(), QStringLiteral("typed"));
        QVERIFY(editState());
        QCOMPARE(stored(QStringLiteral("Amazing Grace"), QStringLiteral("Verse1")).toString(),
                 QStringLiteral("Amazing grace"));
    }

    // The boxes open while browsing: a stray keystroke makes Update and
    // Cancel the way out, and Cancel drops it.
    void typingWhileBrowsing()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        QVERIFY(!editorControls(fx.m).txtSequence->isReadOnly());
        fx.m->activateWindow();
        editorControls(fx.m).txtSequence->setFocus();
        editorControls(fx.m).txtSequence->setCursorPosition(editorControls(fx.m).txtSequence->text().size());
        QTest::keyClicks(editorControls(fx.m).txtSequence, QStringLiteral("1x"));
        QCOMPARE(editorControls(fx.m).txtSequence->text(), QStringLiteral("11"));
        QVERIFY(editState());
        QVERIFY(!ownEnabled(editorControls(fx.m).cmdAdd));
        fx.m->editorPanel()->cmdCancel_Click();
        QCOMPARE(editorControls(fx.m).txtSequence->text(), QStringLiteral("1"));
        QVERIFY(!editState());
        gridTo(QStringLiteral("Be Thou My Vision"));
        QCOMPARE(stored(QStringLiteral("Amazing Grace"), QStringLiteral("Sequence")).toString(), QStringLiteral("1"));
    }

    // Typing into any entry box while browsing, then a click on another
    // row: what was typed never reaches the database. The boxes open while
    // browsing hold the window on the entry (only Update and Cancel lead
    // out); the others take no typing. A move made by code (a plan step of
    // the projection) drops what was typed as well.
    void typingWhileBrowsingThenRowMove_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("takesTyping");
        const QString grace = QStringLiteral("Amazing Grace");
        QTest::newRow("title") << "title" << 0 << grace << "stray" << false;
        QTest::newRow("author") << "author" << 0 << grace << "stray" << false;
        QTest::newRow("copyright") << "copyright" << 0 << grace << "stray" << false;
        QTest::newRow("notes") << "comments" << 0 << grace << "stray" << true;
        QTest::newRow("key") << "key" << 0 << grace << "Ab" << true;
        QTest::newRow("music") << "music" << 0 << grace << "stray" << true;
        QTest::newRow("sequence") << "sequence" << 0 << grace << "1" << true;
        QTest::newRow("font size") << "size" << 0 << grace << "9" << false;
        QTest::newRow("chorus") << "verse0" << 0 << grace << "stray" << false;
        QTest::newRow("verse 1") << "verse1" << 0 << grace << "stray" << false;
        QTest::newRow("bridge") << "verse9" << 0 << grace << "stray" << false;
        QTest::newRow("liturgy") << "liturgy" << 3 << QStringLiteral("Call to Worship") << "stray" << false;
    }
    void typingWhileBrowsingThenRowMove()
    {
        QFETCH(QString, box);
        QFETCH(int, tab);
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(bool, takesTyping);
        const QHash<QString, QWidget *> boxes = {
            {"title", editorControls(fx.m).txtTitle},       {"author", editorControls(fx.m).txtAuthor},     {"copyright", editorControls(fx.m).txtCopyright},
            {"comments", editorControls(fx.m).txtComments}, {"key", editorControls(fx.m).txtKey},           {"music", editorControls(fx.m).txtMusic},
            {"sequence", editorControls(fx.m).txtSequence}, {"size", editorControls(fx.m).txtFontSize},     {"verse0", editorControls(fx.m).txtVerse[0]},
            {"verse1", editorControls(fx.m).txtVerse[1]},   {"verse9", editorControls(fx.m).txtVerse[9]},   {"liturgy", editorControls(fx.m).txtLiturgy},
        };
        QWidget *target = boxes.value(box);
        QVERIFY(target);
        gridTo(entry);
        QCOMPARE(fx.m->SSTab1->currentIndex(), tab);
        QVERIFY(mainwindow::activate(fx.m));
        const QByteArray hash = fileHash(fx.dbPath());
        const QStringList titles = listprobe::titles(fx.m);
        const QString other = titles.at(titles.indexOf(entry) == 0 ? 1 : 0);

        target->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->end(false);
        QTest::keyClicks(target, typed);
        const bool typedIn = fx.m->datPrimaryRS->dataChanged(target);
        QCOMPARE(typedIn, takesTyping);
        if (typedIn) {
            // Only Update and Cancel lead out.
            QVERIFY(editState());
            QVERIFY(!fx.m->entryListPanel()->grid()->isEnabled());
            QVERIFY(!ownEnabled(controls::control<QLineEdit>(fx.m, "txtSearch")) && !ownEnabled(controls::control<QPushButton>(fx.m, "cmdShowAll")) && !ownEnabled(fx.m->findChild<QPushButton *>(QStringLiteral("cmdPlan"))));
            for (int t = 0; t <= 3; ++t)
                QCOMPARE(fx.m->SSTab1->isTabEnabled(t), t == tab);
            // Nothing is unlocked by it.
            QVERIFY(editorControls(fx.m).txtTitle->isReadOnly() && editorControls(fx.m).txtVerse[1]->isReadOnly());
        }
        QVERIFY(listprobe::clickRow(fx.m, other));
        QCOMPARE(listprobe::currentTitle(fx.m), typedIn ? entry : other);
        QCOMPARE(fileHash(fx.dbPath()), hash);

        // A move by code leaves the entry: what was typed goes with it, and
        // the window browses again.
        jet::Recordset &rs = fx.m->datPrimaryRS->recordset();
        if (rs.absolutePosition() + 1 < rs.recordCount())
            rs.moveNext();
        else
            rs.movePrevious();
        QCOMPARE(fileHash(fx.dbPath()), hash);
        QVERIFY(!editState());
        QVERIFY(fx.m->entryListPanel()->grid()->isEnabled() && ownEnabled(controls::control<QLineEdit>(fx.m, "txtSearch")));
        for (int t = 0; t <= 3; ++t)
            QVERIFY(fx.m->SSTab1->isTabEnabled(t));
        QVERIFY(listprobe::clickRow(fx.m, entry));
        QCOMPARE(listprobe::currentTitle(fx.m), entry);
        QCOMPARE(fileHash(fx.dbPath()), hash);
        QVERIFY(!fx.m->datPrimaryRS->dataChanged(target));
    }

    // During an edit the greyed list takes no click: the entry stays, and
    // nothing is stored until Update.
    void editListTakesNoClick()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        QVERIFY(mainwindow::activate(fx.m));
        const QByteArray hash = fileHash(fx.dbPath());
        fx.m->editorPanel()->cmdEdit_Click();
        editorControls(fx.m).txtVerse[1]->setFocus();
        QTest::keyClicks(editorControls(fx.m).txtVerse[1], QStringLiteral(" stray"));
        QVERIFY(listprobe::clickRow(fx.m, QStringLiteral("Be Thou My Vision")));
        QTest::mouseDClick(fx.m->entryListPanel()->grid()->viewport(), Qt::LeftButton);
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Amazing Grace"));
        QVERIFY(editState());
        QCOMPARE(fileHash(fx.dbPath()), hash);
        fx.m->editorPanel()->cmdCancel_Click();
        QCOMPARE(fileHash(fx.dbPath()), hash);
    }

    // What was typed while browsing is stored by Update, and the window
    // browses again.
    void typedWhileBrowsingStoredByUpdate()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        QVERIFY(mainwindow::activate(fx.m));
        editorControls(fx.m).txtComments->setFocus();
        QTest::keyClicks(editorControls(fx.m).txtComments, QStringLiteral("kept"));
        QVERIFY(!fx.m->entryListPanel()->grid()->isEnabled());
        fx.m->editorPanel()->cmdUpdate_Click();
        QCOMPARE(stored(QStringLiteral("Amazing Grace"), QStringLiteral("Comments")).toString(), QStringLiteral("kept"));
        QVERIFY(!editState());
        QVERIFY(fx.m->entryListPanel()->grid()->isEnabled());
        QVERIFY(listprobe::clickRow(fx.m, QStringLiteral("Be Thou My Vision")));
        QCOMPARE(listprobe::currentTitle(fx.m), QStringLiteral("Be Thou My Vision"));
        gDb->execute(QStringLiteral("Update Chorus set Comments = Null where Title = 'Amazing Grace'"));
    }

    void keyBoxTyping()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        fx.m->editorPanel()->cmdEdit_Click();
        editorControls(fx.m).txtKey->setFocus();
        editorControls(fx.m).txtKey->clear();
        QTest::keyClicks(editorControls(fx.m).txtKey, QStringLiteral("gxm"));
        QCOMPARE(editorControls(fx.m).txtKey->text(), QStringLiteral("Gbm"));
        editorControls(fx.m).txtKey->clear();
        QTest::keyClicks(editorControls(fx.m).txtKey, QStringLiteral("G#mb"));
        QCOMPARE(editorControls(fx.m).txtKey->text(), QStringLiteral("G#m"));
        // A flat left alone is no key.
        editorControls(fx.m).txtKey->setText(QStringLiteral("b"));
        editorControls(fx.m).txtTitle->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(fx.boxes->texts(), QStringList{QStringLiteral("Invalid key")});
        QCOMPARE(fx.boxes->boxes.first().icon, MsgIcon::Exclamation);
        QCOMPARE(fx.boxes->boxes.first().title, ApplicationTitle());
        QVERIFY(editorControls(fx.m).txtKey->hasFocus());
        QCOMPARE(editorControls(fx.m).txtKey->selectedText(), QStringLiteral("b"));
    }

    void titleKeepsItsSearchKey()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        fx.m->editorPanel()->cmdEdit_Click();
        editorControls(fx.m).txtTitle->setText(QString::fromUtf8("Holy, holy, holy! Noèl"));
        QCOMPARE(editorControls(fx.m).txtTitleX->text(), QStringLiteral("Holy holy holy Noel"));
        fx.m->editorPanel()->cmdCancel_Click();
        QCOMPARE(editorControls(fx.m).txtTitleX->text(), QStringLiteral("Amazing Grace"));
    }

    void editMenuCaptions_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("copy");
        QTest::newRow("songs") << 0 << "Edit Song" << "Copy Song to Clipboard";
        QTest::newRow("bible") << 1 << "Edit Bible Reference" << "Copy Bible Reference to Clipboard";
        QTest::newRow("powerpoint") << 2 << "Edit PowerPoint Entry" << "Copy Bible Reference to Clipboard";
        QTest::newRow("liturgy") << 3 << "Edit Liturgy" << "Copy Liturgy to Clipboard";
    }
    void editMenuCaptions()
    {
        QFETCH(int, tab);
        QFETCH(QString, edit);
        QFETCH(QString, copy);
        // The PowerPoint tab keeps the copy caption the Bible tab left.
        fx.m->SSTab1->setCurrentIndex(1);
        fx.m->editorPanel()->mnuEdit_Click();
        fx.m->SSTab1->setCurrentIndex(tab);
        fx.m->editorPanel()->mnuEdit_Click();
        QCOMPARE(editorControls(fx.m).mnuEditSong->text(), edit);
        QCOMPARE(fx.m->findChild<QAction *>(QStringLiteral("mnuCopySong"))->text(), copy);
    }

    // Tab walks the entry's controls in the window's order: the verse
    // panel, the Liturgy tab, the header from Title to Notes, the look, the
    // categories, the search, the list, then the commands under the tabs.
    void keyboardOrder()
    {
        const char *const order[] = {
            "txtVerse0", "txtVerse9", "txtLiturgy", "txtTitle", "txtKey", "txtCopyright", "txtBCV", "txtMusic",
            "txtBCV2", "txtAuthor", "txtScripture", "lstFonts", "txtFontSize", "txtSequence", "txtComments",
            "cmdFore", "cmdBack", "cmdPicture", "chkOutline", "DBList1", "txtSearch", "TDBGrid1", "cmdAdd",
            "cmdEdit", "cmdUpdate", "cmdCancel",
        };
        QList<QWidget *> chain;
        for (QWidget *w = fx.m->nextInFocusChain(); w != fx.m && !chain.contains(w); w = w->nextInFocusChain())
            chain << w;
        qsizetype previous = -1;
        for (const char *name : order) {
            const qsizetype at = chain.indexOf(controls::control<QWidget>(fx.m, name));
            QVERIFY2(at > previous, name);
            previous = at;
        }
    }
};

QTEST_MAIN(TstEntryEditor)
#include "tst_entryeditor.moc"
