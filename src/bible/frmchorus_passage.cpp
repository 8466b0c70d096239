// The main window's Bible passages: picking the first and last verse in the
// tree, the red mark of the passage, the title made from the two ends, the
// passage shown for the current entry, the verse count, the word search
// and the reference box.
#include "bible/bibletreemodel.h"
#include "bible/booktypeahead.h"
#include "bible/passagelayout.h"
#include "bible/versecount.h"
#include "bible/wordsearch.h"
#include "core/dbglobals.h"
#include "core/frmchorus.h"
#include "core/module1.h"
#include "library/projectionlink.h"
#include "live/livestate.h"
#include "live/pausekey.h"
#include "platform/defaultbutton.h"
#include "platform/eventhook.h"
#include "platform/busycursor.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/frmsmallscreen.h"
#include "projection/screen2.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTimer>
#include <QTreeView>

namespace {

int valueOf(const QString &text)
{
    return int(NumberText::leadingNumber(text));
}

// The passage box shows the laid-out verse; its lines are kept with CR LF.
QString shownLines(const QString &laidOut)
{
    return QString(laidOut).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The tree's mouse: the button pressed decides whether the next click on a
// verse ends the passage, and the release on a node is its click, for the
// right button too.
bool treeMouse(FrmChorus *w, QEvent *event)
{
    auto *e = static_cast<QMouseEvent *>(event);
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    if (event->type() == QEvent::MouseButtonPress) {
        w->TreeView1_MouseDown(button, ShiftStateFromQt(e->modifiers()));
        return false;
    }
    const QModelIndex index = w->TreeView1->indexAt(e->position().toPoint());
    if (index.isValid() && (button == 1 || button == 2)) {
        w->TreeView1->setCurrentIndex(index);
        const BibleTreeIndex node = BibleTreeModel::treeIndex(index);
        QTimer::singleShot(0, w, [w, node] { w->TreeView1_NodeClick(node); });
    }
    return false;
}

// The reference box: typed characters go to the reference typing and never
// into the box; Pause hands the keyboard back; a double click empties it.
bool referenceBox(FrmChorus *w, PauseKeyFilter *pause, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (pause->take(event))
            return true;
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() != 1 || (text.at(0).unicode() < 32 && text.at(0).unicode() != 8))
            return false;
        int k = text.at(0).unicode();
        w->txtSetBible_KeyPress(k);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        w->txtSetBible->clear();
        return true;
    case QEvent::FocusIn:
        w->txtSetBible->setToolTip(QStringLiteral("Enter Book, then chapter, then DOT, then verse."));
        return false;
    default:
        return false;
    }
}

} // namespace

void FrmChorus::setUpPassageControls()
{
    FrameSearchBible->setTitle(QStringLiteral("Search Bible for Word or Phrase"));
    FrameSetBible->setTitle(QStringLiteral("Select Book, Chapter, Verse"));
    QWidget *f = FrameSearchBible;
    auto place = [](QWidget *w, const QString &tip, double left, double top, double width, double height) {
        w->setToolTip(tip);
        Twips::place(w, left, top, width, height);
    };
    txtSearchBible = new QLineEdit(f);
    place(txtSearchBible, QString(), 120, 300, 1020, 285);
    optBibleAll = new QRadioButton(QStringLiteral("All"), f);
    place(optBibleAll, QStringLiteral("Search all the Bible."), 1200, 300, 600, 285);
    optBibleOld = new QRadioButton(QStringLiteral("OT"), f);
    place(optBibleOld, QStringLiteral("Search only the old testament."), 1800, 300, 600, 285);
    optBibleNew = new QRadioButton(QStringLiteral("NT"), f);
    place(optBibleNew, QStringLiteral("Search only the new testament."), 2400, 300, 600, 285);
    optBibleAll->setChecked(true);
    cmdLeft = new QPushButton(QStringLiteral("<"), f);
    place(cmdLeft, QStringLiteral("Search backwards from here."), 3000, 270, 270, 345);
    cmdRight = new QPushButton(QStringLiteral(">"), f);
    place(cmdRight, QStringLiteral("Search forwards from here."), 3270, 270, 270, 345);
    cmdCount = new QPushButton(QStringLiteral("Count"), f);
    place(cmdCount, QStringLiteral("Count how many verses contain the phraise."), 3540, 270, 720, 345);
    for (QPushButton *b : {cmdLeft, cmdRight, cmdCount})
        b->setAutoDefault(false);
    connect(cmdCount, &QPushButton::clicked, this, [this] { DoCount(); });
    connect(cmdLeft, &QPushButton::clicked, this, [this] { cmdLeft_Click(); });
    connect(cmdRight, &QPushButton::clicked, this, [this] { cmdRight_Click(); });
    connect(txtSearchBible, &QLineEdit::textChanged, this, [this] { txtSearchBible_Change(); });
    // Pause typed into the search or the reference box hands the keyboard
    // back.
    auto *pause = new PauseKeyFilter(this, [this] { UnPause(); });
    pause->watch({txtSearchBible});

    txtBCV2->setToolTip(QStringLiteral("Right Click on the verse required"));
    TreeView1->setToolTip(QStringLiteral("Left click to select first verse, Right click for last verse"));
    EventHook::install(this, {TreeView1->viewport()}, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease},
                       [this](QObject *, QEvent *e) { return treeMouse(this, e); });
    txtSetBible->setToolTip(QStringLiteral("Enter Book, then chapter, then DOT, then verse."));
    EventHook::install(this, {txtSetBible}, {QEvent::KeyPress, QEvent::MouseButtonDblClick, QEvent::FocusIn},
                       [this, pause](QObject *, QEvent *e) { return referenceBox(this, pause, e); });
    auto endsChanged = [this] {
        if (txtBCV->text().isEmpty() || txtBCV2->text().isEmpty())
            cmdUpdate->setEnabled(false);
    };
    connect(txtBCV, &QLineEdit::textChanged, this, endsChanged);
    connect(txtBCV2, &QLineEdit::textChanged, this, endsChanged);
}

// ---- Picking verses -----------------------------------------------------------

void FrmChorus::TreeView1_MouseDown(int button, int shift)
{
    bible.bLastVerseClick = button == 2 || shift == 1;
}

BibleTreeIndex FrmChorus::selectedBibleNode() const
{
    return BibleTreeModel::treeIndex(TreeView1->currentIndex());
}

void FrmChorus::selectBibleNode(BibleTreeIndex node)
{
    const QModelIndex index = m_bibleModel->modelIndex(node);
    if (!index.isValid())
        return;
    TreeView1->setCurrentIndex(index);
    TreeView1->scrollTo(index);
}

void FrmChorus::rememberBookAndChapter(BibleTreeIndex node)
{
    const BibleTree &tree = m_bibleModel->tree();
    bible.sBookSelected = tree.text(tree.bookNode(node));
    const QString chapter = tree.text(tree.chapterNode(node));
    bible.iChapterSelected = short(valueOf(chapter.mid(chapter.lastIndexOf(QLatin1Char(' ')) + 1)));
}

void FrmChorus::TreeView1_NodeClick(BibleTreeIndex node)
{
    const BibleTree &tree = m_bibleModel->tree();
    if (!tree.contains(node))
        return;
    if (tree.childCount(node) > 0) {
        bible.lPos = node;
        return;
    }
    const BibleTreeIndex selected = tree.contains(selectedBibleNode()) ? selectedBibleNode() : node;
    if (bible.bLastVerseClick) {
        // The end of the passage.
        if (node > bible.lPos) {
            txtBCV2->setText(tree.text(selected));
            txtBibleEndRef->setText(QString::number(node));
            m_bibleModel->setForeColor(valueOf(txtRef->text()), node, BibleTree::kRed);
            m_bibleModel->setForeColor(node + 1, bible.lOldBibleRef, BibleTree::kBlack);
            bible.lOldBibleRef = node;
        } else {
            txtBCV2->setText(txtBCV->text());
            m_bibleModel->setForeColor(node, bible.lPos, BibleTree::kBlack);
        }
        bible.bLastVerseClick = false;
        return;
    }
    // The first verse.
    if (!ProjectionLink::screen2Visible()) {
        Black();
        liveState().displayShown = false;
        txtBibleEndRef->setText(QString::number(node));
    }
    bible.lPos = node;
    txtScripture->setPlainText(shownLines(PassageLayout::layOut(tree.tag(node))));
    txtBCV->setText(tree.text(selected));
    if (!gScreenDriven) {
        txtBCV2->setText(tree.text(selected));
        SetEdit_Add();
    }
    rememberBookAndChapter(node);
    step([&] { TreeView1->scrollTo(m_bibleModel->modelIndex(node)); });
    if (valueOf(txtRef->text()) != 0 || editor.bAdding)
        txtRef->setText(QString::number(node));
}

void FrmChorus::Black()
{
    m_bibleModel->setForeColor(valueOf(txtRef->text()), valueOf(txtBibleEndRef->text()), BibleTree::kBlack);
}

void FrmChorus::Red()
{
    // The button's own state: a disabled window around it does not count.
    if (cmdEdit->testAttribute(Qt::WA_ForceDisabled))
        return;
    m_bibleModel->setForeColor(valueOf(txtRef->text()), valueOf(txtBibleEndRef->text()), BibleTree::kRed);
}

void FrmChorus::TxtDifference()
{
    const QString first = txtBCV->text();
    const QString last = txtBCV2->text();
    const qsizetype at = first.indexOf(QStringLiteral("verse"));
    const qsizetype n = at < 0 ? 0 : at + 1; // counted from 1, 0 when absent
    if (first.left(n) == last.left(n))
        txtTitle->setText(first + QStringLiteral(" - ") + last.mid(n + 5));
    else
        txtTitle->setText(first + QStringLiteral(" - ") + last);
}

void FrmChorus::showPassageInTree()
{
    if (!gBibleLoaded)
        return;
    const BibleTree &tree = m_bibleModel->tree();
    const int first = valueOf(txtRef->text());
    if (!tree.contains(first)) {
        MsgBox(QStringLiteral("Incorrect Bible loaded for this reference."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    step([&] { TreeView1->setCurrentIndex(m_bibleModel->modelIndex(first)); });
    txtScripture->setPlainText(shownLines(PassageLayout::layOut(tree.tag(first))));
    txtBCV->setText(tree.text(first));
    rememberBookAndChapter(first);
    bible.lPos = first;
    m_bibleModel->setForeColor(first, first, BibleTree::kRed);
    const int last = valueOf(txtBibleEndRef->text());
    if (last - first < 500) {
        m_bibleModel->setForeColor(first, last, BibleTree::kRed);
        step([&] {
            TreeView1->scrollTo(m_bibleModel->modelIndex(qMin(last, tree.nodeCount())));
            TreeView1->scrollTo(m_bibleModel->modelIndex(first));
        });
    }
}

// ---- Count and word search --------------------------------------------------

void FrmChorus::DoCount()
{
    BusyCursor::setBusy();
    const VerseCount::Scope scope = optBibleNew->isChecked() ? VerseCount::Scope::NewTestament
        : optBibleOld->isChecked()                           ? VerseCount::Scope::OldTestament
                                                             : VerseCount::Scope::All;
    const QString text = txtSearchBible->text();
    std::optional<int> n;
    QString failure;
    try {
        if (gBibleDb)
            n = VerseCount::count(*gBibleDb, text, scope);
        else
            failure = QStringLiteral("No Bible is loaded.");
    } catch (const jet::Error &e) {
        failure = e.description();
    }
    BusyCursor::setNormal();
    if (n)
        MsgBox(VerseCount::message(text, *n, scope), MsgButtons::OK, MsgIcon::Information);
    else
        MsgBox(failure.isEmpty() ? VerseCount::refusedMessage(text) : failure, MsgButtons::OK, MsgIcon::Exclamation);
}

void FrmChorus::txtSearchBible_Change()
{
    QTextCursor c = txtScripture->textCursor();
    c.clearSelection();
    txtScripture->setTextCursor(c);
    DefaultButton::set(cmdRight);
}

void FrmChorus::cmdLeft_Click()
{
    searchBible(false);
}

void FrmChorus::cmdRight_Click()
{
    searchBible(true);
}

void FrmChorus::searchBible(bool forward)
{
    BusyCursor::setBusy();
    WordSearch::Request r;
    r.from = short(valueOf(txtRef->text()));
    r.lastPosition = bible.lPos;
    r.scope = optBibleNew->isChecked() ? WordSearch::Scope::NewTestament
        : optBibleOld->isChecked()     ? WordSearch::Scope::OldTestament
                                       : WordSearch::Scope::All;
    r.direction = forward ? WordSearch::Direction::Forward : WordSearch::Direction::Backward;
    r.text = txtSearchBible->text();
    if (!forward)
        gBibleEndText = txtBCV2->text();
    const WordSearch::Outcome o = WordSearch::run(*m_bibleModel, r);
    bible.lPos = o.lastPosition;
    BusyCursor::setNormal();
    if (o.kind == WordSearch::Outcome::NotFound) {
        MsgBox(QStringLiteral("Not Found"), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    if (o.kind == WordSearch::Outcome::OnlyTheStart)
        return;

    const BibleTree &tree = m_bibleModel->tree();
    const BibleTreeIndex h = o.match;
    selectBibleNode(h);
    const QString lines = shownLines(PassageLayout::layOut(tree.tag(h)));
    txtScripture->setPlainText(lines);
    const QString wanted = shownLines(PassageLayout::layOut(r.text));
    const qsizetype at = lines.indexOf(wanted, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        txtScripture->setFocus();
        QTextCursor c = txtScripture->textCursor();
        c.setPosition(int(at));
        c.setPosition(int(at + wanted.size()), QTextCursor::KeepAnchor);
        txtScripture->setTextCursor(c);
    }
    txtRef->setText(QString::number(h));
    txtBibleEndRef->setText(QString::number(h));
    (forward ? cmdRight : cmdLeft)->setFocus();
    if (tree.parent(h) != 0) {
        txtBCV->setText(tree.text(h));
        txtBCV2->setText(tree.text(h));
        rememberBookAndChapter(h);
    }
}

// ---- The reference box ---------------------------------------------------------

void FrmChorus::txtSetBible_KeyPress(int &keyAscii)
{
    Screen2 *w = screen2();
    w->bReferenceFromBox = true;
    const int k = keyAscii;
    keyAscii = 0;
    if (k == 8 || k == 'f' || txtSetBible->selectedText().size() == txtSetBible->text().size()) {
        txtSetBible->clear();
        gBookEntry.clear();
        gBookEntryState = 0;
        gTypedChapter = 0;
        gVerseEntry = false;
    }
    auto echo = [this](const QString &text) {
        txtSetBible->setText(text);
        if (gSmallScreenShown && frmSmallScreenLoaded())
            frmSmallScreen()->lblBible->setCaption(text);
    };
    if (gBookEntryState != BookTypeAhead::kComplete) {
        if (k != 8)
            w->FindPassage(QChar(char16_t(k)));
        echo(gBookEntry);
    } else if (k >= '0' && k <= '9') {
        const int d = k - '0';
        if (!gVerseEntry) {
            if (w->Timer4->isActive()) {
                gTypedChapter = Screen2::typedNumber(gTypedChapter, d);
            } else {
                gTypedChapter = short(d);
                w->Timer4->start();
            }
            echo(gBookEntry + QLatin1Char(' ') + QString::number(gTypedChapter));
            gTypedVerse = 0;
        } else if (gTypedChapter != 0) {
            if (w->Timer4->isActive()) {
                gTypedVerse = Screen2::typedNumber(gTypedVerse, d);
            } else {
                gTypedVerse = short(d);
                w->Timer4->start();
            }
            echo(gBookEntry + QLatin1Char(' ') + QString::number(gTypedChapter) + QStringLiteral(" v:")
                 + QString::number(gTypedVerse));
        }
    } else if (k == '.' && gTypedChapter != 0) {
        gVerseEntry = true;
        w->Timer4->stop();
        echo(gBookEntry + QLatin1Char(' ') + QString::number(gTypedChapter) + QStringLiteral(" v:"));
    }
    txtSetBible->setCursorPosition(qMin(40, int(txtSetBible->text().size())));
}
