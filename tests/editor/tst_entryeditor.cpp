// The entry editor on the main window: the browse and edit states, Edit,
// Add, Update and Cancel with their checks, and the boxes that stay open
// while browsing, on a fixture database of a few entries.
#include "common/fixtures.h"
#include "common/listprobe.h"
#include "common/mainwindow.h"
#include "common/mainwindowtest.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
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

class TstEntryEditor : public QObject, protected MainWindowTest
{
    Q_OBJECT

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
    void gridTo(const QString &title) { QVERIFY2(listprobe::gridTo(w, title), qPrintable(title)); }
    bool editState() const { return ownEnabled(w->cmdUpdate) && ownEnabled(w->cmdCancel) && !ownEnabled(w->cmdEdit); }

private slots:
    void initTestCase()
    {
        QVERIFY(fixtureReady());
        QVERIFY(m_db.addEntry(QStringLiteral("Amazing Grace"), QStringLiteral("John Newton"),
                              {{"Verse1", "Amazing grace"}, {"Sequence", "1"}, {"TitleX", "Amazing Grace"}})
                > 0);
        QVERIFY(m_db.addEntry(QStringLiteral("Be Thou My Vision"), QString(),
                              {{"Verse1", "Be thou"}, {"Sequence", "1"}, {"TitleX", "Be Thou My Vision"}})
                > 0);
        QVERIFY(m_db.addEntry(QStringLiteral("Call to Worship"), QString(),
                              {{"Verse1", "Come"}, {"Liturgy", -1}, {"TitleX", "Call to Worship"}})
                > 0);
        // Longer than the boxes show: a line of megabytes and many lines.
        QVERIFY(m_db.addEntry(QStringLiteral("Long Verses"), QString(),
                              {{"Verse1", QString(3 * 1024 * 1024, 'v')},
                               {"Verse2", QStringLiteral("x\r\n").repeated(200000)},
                               {"Sequence", "12"},
                               {"TitleX", "Long Verses"}})
                > 0);
        QVERIFY(openWindow());
    }

    void init()
    {
        m_rec->boxes.clear();
        m_rec->answers.clear();
        w->SSTab1->setCurrentIndex(0);
        w->cmdShowAll_Click();
        QVERIFY(!w->editor.bAdding && !w->editor.bEditing);
    }

    void cleanup()
    {
        // A test that failed inside an edit leaves it.
        if (w->editor.bAdding || w->editor.bEditing || ownEnabled(w->cmdCancel))
            w->cmdCancel_Click();
    }

    void cleanupTestCase()
    {
        closeWindow();
    }

    // Edit goes back to the box last left; the first Edit to the chorus.
    void editFocus()
    {
        QVERIFY(mainwindow::activate(w));
        gridTo(QStringLiteral("Amazing Grace"));
        QCOMPARE(w->editor.iLastBox, 0);
        w->cmdEdit_Click();
        QVERIFY(w->txtVerse[0]->hasFocus());
        QCOMPARE(w->txtVerse[0]->textCursor().position(), 0);
        w->txtVerse[1]->setFocus();
        QTextCursor c = w->txtVerse[1]->textCursor();
        c.setPosition(4);
        w->txtVerse[1]->setTextCursor(c);
        w->txtTitle->setFocus();
        QCOMPARE(w->editor.iLastBox, 1);
        QCOMPARE(w->editor.iLastCaret, 4);
        w->cmdCancel_Click();
        QCOMPARE(w->editor.iLastCaret, 4);
        w->cmdEdit_Click();
        QVERIFY(w->txtVerse[1]->hasFocus());
        QCOMPARE(w->txtVerse[1]->textCursor().position(), 4);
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
            w->cmdEdit_Click();
        const QColor editable = QApplication::palette().color(QPalette::Base);
        const QColor box = editing ? editable : kLocked;
        for (QPlainTextEdit *v : w->txtVerse) {
            QCOMPARE(v->isReadOnly(), !editing);
            QCOMPARE(baseOf(v), box);
        }
        for (QLineEdit *e : {w->txtTitle, w->txtCopyright, w->txtAuthor, w->txtSlideStart, w->txtSlideEnd}) {
            QCOMPARE(e->isReadOnly(), !editing);
            QCOMPARE(baseOf(e), box);
        }
        QCOMPARE(baseOf(w->txtFontSize), box);
        QCOMPARE(baseOf(w->txtSetBible), editing ? QColor(Qt::white) : kLocked);
        QCOMPARE(ownEnabled(w->cmdEdit), !editing);
        QCOMPARE(ownEnabled(w->cmdAdd), !editing);
        QCOMPARE(ownEnabled(w->cmdUpdate), editing);
        QCOMPARE(ownEnabled(w->cmdCancel), editing);
        QCOMPARE(w->mnuUpdate->isEnabled(), editing);
        QCOMPARE(w->mnuCancel->isEnabled(), editing);
        QCOMPARE(w->mnuEditSong->isEnabled(), !editing);
        QCOMPARE(w->mnuAdd->isEnabled(), !editing);
        QCOMPARE(w->mnuDeleteSong->isEnabled(), !editing);
        QCOMPARE(w->TDBGrid1->isEnabled(), !editing);
        QCOMPARE(w->cmdDisplay->isDefault(), !editing);
        QCOMPARE(ownEnabled(w->txtSearch), !editing);
        QCOMPARE(w->mnuFile->menuAction()->isEnabled(), !editing);
        for (int t : {1, 2, 3})
            QCOMPARE(w->SSTab1->isTabEnabled(t), !editing);
        QVERIFY(w->SSTab1->isTabEnabled(4));
        if (editing) {
            QCOMPARE(w->TDBGrid1->palette().color(QPalette::Text), QColor(0xB4, 0xB4, 0xB4));
            QCOMPARE(w->TDBGrid1->palette().color(QPalette::Base), QColor(0xDC, 0xDC, 0xDC));
            w->cmdCancel_Click();
            // Back in browse: the list in the system colours again.
            QCOMPARE(w->TDBGrid1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
            QVERIFY(w->TDBGrid1->isEnabled());
            QVERIFY(ownEnabled(w->cmdEdit) && w->mnuEditSong->isEnabled());
        }
    }

    void editUpdateStoresTheChange()
    {
        gridTo(QStringLiteral("Be Thou My Vision"));
        w->cmdEdit_Click();
        QVERIFY(w->editor.bEditing);
        w->txtVerse[2]->setPlainText(QStringLiteral("High King of heaven"));
        w->txtCopyright->setText(QStringLiteral("Public domain"));
        w->cmdUpdate_Click();
        QVERIFY(m_rec->boxes.isEmpty());
        QVERIFY(!w->editor.bEditing);
        QVERIFY(!editState());
        QCOMPARE(stored(QStringLiteral("Be Thou My Vision"), QStringLiteral("Verse2")).toString(),
                 QStringLiteral("High King of heaven"));
        // An existing entry keeps its sequence: none is generated.
        QCOMPARE(stored(QStringLiteral("Be Thou My Vision"), QStringLiteral("Sequence")).toString(),
                 QStringLiteral("1"));
        // Read again, the list shows the stored entry.
        w->cmdShowAll_Click();
        gridTo(QStringLiteral("Be Thou My Vision"));
        QCOMPARE(w->txtVerse[2]->toPlainText(), QStringLiteral("High King of heaven"));
        QCOMPARE(w->txtCopyright->text(), QStringLiteral("Public domain"));
    }

    // Verses longer than their boxes show: a box lays out the start of it
    // until it is used, and a line typed into it is stored with the whole
    // of the stored rest; the box bound to the same verse on the liturgy
    // tab does not change it.
    void longVerseEditedWhole()
    {
        QVERIFY(mainwindow::activate(w));
        gridTo(QStringLiteral("Long Verses"));
        const QString verse1 = stored(QStringLiteral("Long Verses"), QStringLiteral("Verse1")).toString();
        const QString verse2 = stored(QStringLiteral("Long Verses"), QStringLiteral("Verse2")).toString();
        QPlainTextEdit *box = w->txtVerse[2];
        QVERIFY(!BoxText::isWhole(box));
        QVERIFY(!BoxText::isWhole(w->txtVerse[1]));
        QVERIFY(!BoxText::isWhole(w->txtLiturgy));
        w->cmdEdit_Click();
        QVERIFY(w->editor.bEditing);
        box->setFocus();
        QVERIFY(box->hasFocus());
        QVERIFY(BoxText::isWhole(box));
        QTextCursor c = box->textCursor();
        c.setPosition(0);
        box->setTextCursor(c);
        QTest::keyClicks(box, QStringLiteral("New words "));
        w->cmdUpdate_Click();
        QVERIFY(m_rec->boxes.isEmpty());
        QVERIFY(!w->editor.bEditing);
        QCOMPARE(stored(QStringLiteral("Long Verses"), QStringLiteral("Verse2")).toString(),
                 QStringLiteral("New words ") + verse2);
        QCOMPARE(stored(QStringLiteral("Long Verses"), QStringLiteral("Verse1")).toString(), verse1);
    }

    void cancelEditRestores()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        w->cmdEdit_Click();
        w->txtVerse[1]->setPlainText(QStringLiteral("changed"));
        w->txtTitle->setText(QStringLiteral("Changed title"));
        w->cmdCancel_Click();
        QCOMPARE(w->txtVerse[1]->toPlainText(), QStringLiteral("Amazing grace"));
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Amazing Grace"));
        QCOMPARE(listprobe::currentTitle(w), QStringLiteral("Amazing Grace"));
        QCOMPARE(stored(QStringLiteral("Amazing Grace"), QStringLiteral("Verse1")).toString(),
                 QStringLiteral("Amazing grace"));
        QVERIFY(!editState());
    }

    void addThenCancelLeavesTheDatabase()
    {
        gridTo(QStringLiteral("Be Thou My Vision"));
        const int before = storedCount();
        // Nothing stays unsaved in the window: the file holds every row.
        const QByteArray hash = fileHash(m_db.path());
        QVERIFY(!hash.isEmpty());
        w->cmdAdd_Click();
        QVERIFY(w->editor.bAdding);
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Title goes here"));
        QCOMPARE(w->txtSequence->text(), QStringLiteral("1"));
        QCOMPARE(w->txtView->text(), QStringLiteral("1"));
        QVERIFY(w->txtTitle->selectedText() == w->txtTitle->text() || !w->isActiveWindow());
        w->txtVerse[0]->setPlainText(QStringLiteral("chorus"));
        w->cmdCancel_Click();
        QVERIFY(!w->editor.bAdding);
        QCOMPARE(storedCount(), before);
        QCOMPARE(fileHash(m_db.path()), hash);
        QCOMPARE(listprobe::currentTitle(w), QStringLiteral("Be Thou My Vision"));
        QVERIFY(w->TDBGrid1->isEnabled());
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
        const int before = w->datPrimaryRS->recordset().recordCount();
        w->cmdAdd_Click();
        w->txtTitle->setText(title);
        w->txtVerse[0]->setPlainText(QStringLiteral("chorus"));
        w->txtVerse[1]->setPlainText(QStringLiteral("one"));
        w->txtVerse[3]->setPlainText(QStringLiteral("three"));
        w->txtVerse[8]->setPlainText(QStringLiteral("end"));
        if (!typed.isEmpty())
            w->txtSequence->setText(typed);
        w->cmdUpdate_Click();
        QVERIFY2(m_rec->boxes.isEmpty(), qPrintable(m_rec->texts().join(QLatin1Char('|'))));
        QVERIFY(!w->editor.bAdding);
        QCOMPARE(stored(title, QStringLiteral("Sequence")).toString(), sequence);
        QCOMPARE(stored(title, QStringLiteral("TitleX")).toString(), title);
        QCOMPARE(stored(title, QStringLiteral("Author")).toString(), QString());
        QCOMPARE(stored(title, QStringLiteral("Songbook")).toInt(), 0);
        // The list shows the stored entry, counted.
        QCOMPARE(listprobe::currentTitle(w), title);
        QCOMPARE(w->datPrimaryRS->recordset().recordCount(), before + 1);
        QVERIFY2(w->listCaption().startsWith(QStringLiteral("Title: ( %1 )").arg(before + 1)),
                 qPrintable(w->listCaption()));
        QVERIFY(w->listCaption().endsWith(QLatin1String(" - All -")));
        gDb->execute(QStringLiteral("Delete from Chorus where Title = ?"), {title});
    }

    void emptyTitleRefused()
    {
        const int before = storedCount();
        w->cmdAdd_Click();
        w->txtTitle->setText(QString());
        QVERIFY(!ownEnabled(w->cmdUpdate));
        w->cmdUpdate_Click();
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("Cannot have an empty title")});
        QCOMPARE(m_rec->boxes.first().icon, MsgIcon::Exclamation);
        QVERIFY(w->editor.bAdding);
        QCOMPARE(storedCount(), before);
    }

    void duplicateSongRefused()
    {
        const int before = storedCount();
        const QByteArray hash = fileHash(m_db.path());
        w->cmdAdd_Click();
        w->txtTitle->setText(QStringLiteral("Amazing Grace"));
        w->txtAuthor->setText(QStringLiteral("John Newton"));
        w->cmdUpdate_Click();
        QCOMPARE(m_rec->texts(),
                 QStringList{QStringLiteral(
                     "This is duplicate entry where AUTHOR and TITLE are the same as one already present.")});
        QCOMPARE(m_rec->boxes.first().icon, MsgIcon::Exclamation);
        QCOMPARE(storedCount(), before);
        QCOMPARE(fileHash(m_db.path()), hash);
        // Still editing, boxes open, the title to be written again.
        QVERIFY(w->editor.bAdding);
        QVERIFY(editState());
        QVERIFY(!w->txtTitle->isReadOnly());
        QVERIFY(w->datPrimaryRS->dataChanged(w->txtTitle));
        // Another author makes it a new song.
        w->txtAuthor->setText(QStringLiteral("Someone Else"));
        w->cmdUpdate_Click();
        QCOMPARE(m_rec->boxes.size(), 1);
        QCOMPARE(storedCount(), before + 1);
        gDb->execute(QStringLiteral("Delete from Chorus where Author = 'Someone Else'"));
    }

    void duplicateLiturgyRefused()
    {
        w->SSTab1->setCurrentIndex(3);
        w->cmdAdd_Click();
        QVERIFY(w->txtLiturgyCover->isHidden());
        w->txtTitle->setText(QStringLiteral("Call to Worship"));
        w->cmdUpdate_Click();
        QCOMPARE(m_rec->texts(),
                 QStringList{QStringLiteral(
                     "This is duplicate entry where the TITLE is the same as one already present.")});
        QVERIFY(w->editor.bDupRefused);
        QVERIFY(!ownEnabled(w->cmdUpdate));
        QVERIFY(ownEnabled(w->cmdCancel));
        w->cmdCancel_Click();
        QVERIFY(!w->editor.bDupRefused);
    }

    void newLiturgyStored()
    {
        w->SSTab1->setCurrentIndex(3);
        w->cmdAdd_Click();
        w->txtTitle->setText(QStringLiteral("Benediction"));
        w->txtLiturgy->setPlainText(QStringLiteral("Go in peace"));
        w->cmdUpdate_Click();
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(stored(QStringLiteral("Benediction"), QStringLiteral("Liturgy")).toInt(), -1);
        QCOMPARE(stored(QStringLiteral("Benediction"), QStringLiteral("Verse1")).toString(), QStringLiteral("Go in peace"));
        gDb->execute(QStringLiteral("Delete from Chorus where Title = 'Benediction'"));
    }

    // Two passages of one reference: the second and third get "(Dup)".
    void duplicatePassageRetried()
    {
        QStringList titles;
        for (int i = 0; i < 3; ++i) {
            w->SSTab1->setCurrentIndex(1);
            w->cmdAdd_Click();
            QCOMPARE(w->txtTitle->text(), QStringLiteral("Title automatically goes here - just click Update"));
            QVERIFY(!ownEnabled(w->cmdUpdate));
            w->txtBCV->setText(QStringLiteral("John 3 verse 16"));
            w->txtBCV2->setText(QStringLiteral("John 3 verse 18"));
            w->txtRef->setText(QStringLiteral("120"));
            w->txtBibleEndRef->setText(QStringLiteral("122"));
            w->cmdUpdate_Click();
            QVERIFY2(m_rec->boxes.isEmpty(), qPrintable(m_rec->texts().join(QLatin1Char('|'))));
            QVERIFY(!w->editor.bAdding);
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
        w->cmdEdit_Click();
        w->txtVerse[1]->setPlainText(QStringLiteral("typed"));
        w->cmdUpdate_Click();
        gDb->execute(QStringLiteral("Drop Trigger refuse"));
        QCOMPARE(m_rec->boxes.size(), 1);
        QVERIFY2(m_rec->texts().first().contains(QLatin1String("refused")), qPrintable(m_rec->texts().first()));
        QCOMPARE(w->txtVerse[1]->toPlainText(), QStringLiteral("typed"));
        QVERIFY(editState());
        QCOMPARE(stored(QStringLiteral("Amazing Grace"), QStringLiteral("Verse1")).toString(),
                 QStringLiteral("Amazing grace"));
    }

    // The boxes open while browsing: a stray keystroke makes Update and
    // Cancel the way out, and Cancel drops it.
    void typingWhileBrowsing()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        QVERIFY(!w->txtSequence->isReadOnly());
        w->activateWindow();
        w->txtSequence->setFocus();
        w->txtSequence->setCursorPosition(w->txtSequence->text().size());
        QTest::keyClicks(w->txtSequence, QStringLiteral("1x"));
        QCOMPARE(w->txtSequence->text(), QStringLiteral("11"));
        QVERIFY(editState());
        QVERIFY(!ownEnabled(w->cmdAdd));
        w->cmdCancel_Click();
        QCOMPARE(w->txtSequence->text(), QStringLiteral("1"));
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
            {"title", w->txtTitle},       {"author", w->txtAuthor},     {"copyright", w->txtCopyright},
            {"comments", w->txtComments}, {"key", w->txtKey},           {"music", w->txtMusic},
            {"sequence", w->txtSequence}, {"size", w->txtFontSize},     {"verse0", w->txtVerse[0]},
            {"verse1", w->txtVerse[1]},   {"verse9", w->txtVerse[9]},   {"liturgy", w->txtLiturgy},
        };
        QWidget *target = boxes.value(box);
        QVERIFY(target);
        gridTo(entry);
        QCOMPARE(w->SSTab1->currentIndex(), tab);
        QVERIFY(mainwindow::activate(w));
        const QByteArray hash = fileHash(m_db.path());
        const QStringList titles = listprobe::titles(w);
        const QString other = titles.at(titles.indexOf(entry) == 0 ? 1 : 0);

        target->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->end(false);
        QTest::keyClicks(target, typed);
        const bool typedIn = w->datPrimaryRS->dataChanged(target);
        QCOMPARE(typedIn, takesTyping);
        if (typedIn) {
            // Only Update and Cancel lead out.
            QVERIFY(editState());
            QVERIFY(!w->TDBGrid1->isEnabled());
            QVERIFY(!ownEnabled(w->txtSearch) && !ownEnabled(w->cmdShowAll) && !ownEnabled(w->cmdPlan));
            for (int t = 0; t <= 3; ++t)
                QCOMPARE(w->SSTab1->isTabEnabled(t), t == tab);
            // Nothing is unlocked by it.
            QVERIFY(w->txtTitle->isReadOnly() && w->txtVerse[1]->isReadOnly());
        }
        QVERIFY(listprobe::clickRow(w, other));
        QCOMPARE(listprobe::currentTitle(w), typedIn ? entry : other);
        QCOMPARE(fileHash(m_db.path()), hash);

        // A move by code leaves the entry: what was typed goes with it, and
        // the window browses again.
        jet::Recordset &rs = w->datPrimaryRS->recordset();
        if (rs.absolutePosition() + 1 < rs.recordCount())
            rs.moveNext();
        else
            rs.movePrevious();
        QCOMPARE(fileHash(m_db.path()), hash);
        QVERIFY(!editState());
        QVERIFY(w->TDBGrid1->isEnabled() && ownEnabled(w->txtSearch));
        for (int t = 0; t <= 3; ++t)
            QVERIFY(w->SSTab1->isTabEnabled(t));
        QVERIFY(listprobe::clickRow(w, entry));
        QCOMPARE(listprobe::currentTitle(w), entry);
        QCOMPARE(fileHash(m_db.path()), hash);
        QVERIFY(!w->datPrimaryRS->dataChanged(target));
    }

    // During an edit the greyed list takes no click: the entry stays, and
    // nothing is stored until Update.
    void editListTakesNoClick()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        QVERIFY(mainwindow::activate(w));
        const QByteArray hash = fileHash(m_db.path());
        w->cmdEdit_Click();
        w->txtVerse[1]->setFocus();
        QTest::keyClicks(w->txtVerse[1], QStringLiteral(" stray"));
        QVERIFY(listprobe::clickRow(w, QStringLiteral("Be Thou My Vision")));
        QTest::mouseDClick(w->TDBGrid1->viewport(), Qt::LeftButton);
        QCOMPARE(listprobe::currentTitle(w), QStringLiteral("Amazing Grace"));
        QVERIFY(editState());
        QCOMPARE(fileHash(m_db.path()), hash);
        w->cmdCancel_Click();
        QCOMPARE(fileHash(m_db.path()), hash);
    }

    // What was typed while browsing is stored by Update, and the window
    // browses again.
    void typedWhileBrowsingStoredByUpdate()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        QVERIFY(mainwindow::activate(w));
        w->txtComments->setFocus();
        QTest::keyClicks(w->txtComments, QStringLiteral("kept"));
        QVERIFY(!w->TDBGrid1->isEnabled());
        w->cmdUpdate_Click();
        QCOMPARE(stored(QStringLiteral("Amazing Grace"), QStringLiteral("Comments")).toString(), QStringLiteral("kept"));
        QVERIFY(!editState());
        QVERIFY(w->TDBGrid1->isEnabled());
        QVERIFY(listprobe::clickRow(w, QStringLiteral("Be Thou My Vision")));
        QCOMPARE(listprobe::currentTitle(w), QStringLiteral("Be Thou My Vision"));
        gDb->execute(QStringLiteral("Update Chorus set Comments = Null where Title = 'Amazing Grace'"));
    }

    void keyBoxTyping()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        w->cmdEdit_Click();
        w->txtKey->setFocus();
        w->txtKey->clear();
        QTest::keyClicks(w->txtKey, QStringLiteral("gxm"));
        QCOMPARE(w->txtKey->text(), QStringLiteral("Gbm"));
        w->txtKey->clear();
        QTest::keyClicks(w->txtKey, QStringLiteral("G#mb"));
        QCOMPARE(w->txtKey->text(), QStringLiteral("G#m"));
        // A flat left alone is no key.
        w->txtKey->setText(QStringLiteral("b"));
        w->txtTitle->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("Invalid key")});
        QCOMPARE(m_rec->boxes.first().icon, MsgIcon::Exclamation);
        QCOMPARE(m_rec->boxes.first().title, ApplicationTitle());
        QVERIFY(w->txtKey->hasFocus());
        QCOMPARE(w->txtKey->selectedText(), QStringLiteral("b"));
    }

    void titleKeepsItsSearchKey()
    {
        gridTo(QStringLiteral("Amazing Grace"));
        w->cmdEdit_Click();
        w->txtTitle->setText(QString::fromUtf8("Holy, holy, holy! Noèl"));
        QCOMPARE(w->txtTitleX->text(), QStringLiteral("Holy holy holy Noel"));
        w->cmdCancel_Click();
        QCOMPARE(w->txtTitleX->text(), QStringLiteral("Amazing Grace"));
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
        w->SSTab1->setCurrentIndex(1);
        w->mnuEdit_Click();
        w->SSTab1->setCurrentIndex(tab);
        w->mnuEdit_Click();
        QCOMPARE(w->mnuEditSong->text(), edit);
        QCOMPARE(w->mnuCopySong->text(), copy);
    }
};

QTEST_MAIN(TstEntryEditor)
#include "tst_entryeditor.moc"
