// The Bible tab's passages: picking the first and last verse in the tree,
// the red mark of the passage, the title made from the two ends, the
// passage shown for the current entry, the verse count, the word search
// and the reference box.
#include "bible/biblepanel.h"

#include "bible/biblestate.h"
#include "live/livestate.h"
#include "bible/bibletreemodel.h"
#include "bible/booktypeahead.h"
#include "bible/passagelayout.h"
#include "bible/versecount.h"
#include "bible/wordsearch.h"
#include "core/appstate.h"
#include "core/dbglobals.h"
#include "core/module1.h"
#include "editor/editorstate.h"
#include "library/projectionlink.h"
#include "live/pausekey.h"
#include "plan/planstate.h"
#include "platform/defaultbutton.h"
#include "platform/busycursor.h"
#include "platform/msgbox.h"
#include "platform/numbertext.h"
#include "platform/resumenext.h"
#include "platform/twips.h"
#include "platform/twipslabel.h"
#include "platform/vkeys.h"
#include "projection/frmsmallscreen.h"
#include "projection/projectionstate.h"
#include "projection/screen2.h"
#include "settings/settingsstate.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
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
class TreeMouse : public QObject
{
public:
    TreeMouse(BiblePanel *panel, QTreeView *tree) : QObject(panel), m_panel(panel), m_tree(tree) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *e = static_cast<QMouseEvent *>(event);
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
        if (event->type() == QEvent::MouseButtonPress) {
            m_panel->TreeView1_MouseDown(button, ShiftStateFromQt(e->modifiers()));
            return false;
        }
        const QModelIndex index = m_tree->indexAt(e->position().toPoint());
        if (index.isValid() && (button == 1 || button == 2)) {
            m_tree->setCurrentIndex(index);
            const BibleTreeIndex node = BibleTreeModel::treeIndex(index);
            QTimer::singleShot(0, m_panel, [p = m_panel, node] { p->TreeView1_NodeClick(node); });
        }
        return false;
    }

private:
    BiblePanel *m_panel;
    QTreeView *m_tree;
};

// The reference box: typed characters go to the reference typing and never
// into the box; Pause hands the keyboard back; a double click empties it.
class ReferenceBox : public QObject
{
public:
    ReferenceBox(BiblePanel *panel, QLineEdit *box, PauseKeyFilter *pause)
        : QObject(panel), m_panel(panel), m_box(box), m_pause(pause)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            if (m_pause->take(event))
                return true;
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (text.size() != 1 || (text.at(0).unicode() < 32 && text.at(0).unicode() != 8))
                return false;
            int k = text.at(0).unicode();
            m_panel->txtSetBible_KeyPress(k);
            return true;
        }
        case QEvent::MouseButtonDblClick:
            m_box->clear();
            return true;
        case QEvent::FocusIn:
            m_box->setToolTip(QStringLiteral("Enter Book, then chapter, then DOT, then verse."));
            return false;
        default:
            return false;
        }
    }

private:
    BiblePanel *m_panel;
    QLineEdit *m_box;
    PauseKeyFilter *m_pause;
};

} // namespace

void BiblePanel::setUp(EntryPassageView &passage)
{
    m_passage = &passage;
    // The boxes come after the window's list and commands in the order the
    // Tab key walks.
    txtSetBible = new QLineEdit(FrameSetBible);
    txtSetBible->setObjectName(QStringLiteral("txtSetBible"));
    Twips::place(txtSetBible, 120, 300, 2400, 285);
    FrameSearchBible->setTitle(QStringLiteral("Search Bible for Word or Phrase"));
    FrameSetBible->setTitle(QStringLiteral("Select Book, Chapter, Verse"));
    QWidget *f = FrameSearchBible;
    auto place = [](QWidget *w, const QString &tip, double left, double top, double width, double height) {
        w->setToolTip(tip);
        Twips::place(w, left, top, width, height);
    };
    txtSearchBible = new QLineEdit(f);
    txtSearchBible->setObjectName(QStringLiteral("txtSearchBible"));
    place(txtSearchBible, QString(), 120, 300, 1020, 285);
    optBibleAll = new QRadioButton(QStringLiteral("All"), f);
    optBibleAll->setObjectName(QStringLiteral("optBibleAll"));
    place(optBibleAll, QStringLiteral("Search all the Bible."), 1200, 300, 600, 285);
    optBibleOld = new QRadioButton(QStringLiteral("OT"), f);
    optBibleOld->setObjectName(QStringLiteral("optBibleOld"));
    place(optBibleOld, QStringLiteral("Search only the old testament."), 1800, 300, 600, 285);
    optBibleNew = new QRadioButton(QStringLiteral("NT"), f);
    optBibleNew->setObjectName(QStringLiteral("optBibleNew"));
    place(optBibleNew, QStringLiteral("Search only the new testament."), 2400, 300, 600, 285);
    optBibleAll->setChecked(true);
    cmdLeft = new QPushButton(QStringLiteral("<"), f);
    cmdLeft->setObjectName(QStringLiteral("cmdLeft"));
    place(cmdLeft, QStringLiteral("Search backwards from here."), 3000, 270, 270, 345);
    cmdRight = new QPushButton(QStringLiteral(">"), f);
    cmdRight->setObjectName(QStringLiteral("cmdRight"));
    place(cmdRight, QStringLiteral("Search forwards from here."), 3270, 270, 270, 345);
    cmdCount = new QPushButton(QStringLiteral("Count"), f);
    cmdCount->setObjectName(QStringLiteral("cmdCount"));
    place(cmdCount, QStringLiteral("Count how many verses contain the phraise."), 3540, 270, 720, 345);
    for (QPushButton *b : {cmdLeft, cmdRight, cmdCount})
        b->setAutoDefault(false);
    connect(cmdCount, &QPushButton::clicked, this, [this] { DoCount(); });
    connect(cmdLeft, &QPushButton::clicked, this, [this] { cmdLeft_Click(); });
    connect(cmdRight, &QPushButton::clicked, this, [this] { cmdRight_Click(); });
    connect(txtSearchBible, &QLineEdit::textChanged, this, [this] { txtSearchBible_Change(); });
    // Pause typed into the search or the reference box hands the keyboard
    // back.
    auto *pause = new PauseKeyFilter(this, [this] { emit pauseTyped(); });
    pause->watch({txtSearchBible});

    TreeView1->setToolTip(QStringLiteral("Left click to select first verse, Right click for last verse"));
    TreeView1->viewport()->installEventFilter(new TreeMouse(this, TreeView1));
    txtSetBible->setToolTip(QStringLiteral("Enter Book, then chapter, then DOT, then verse."));
    txtSetBible->installEventFilter(new ReferenceBox(this, txtSetBible, pause));
}

// ---- Picking verses -----------------------------------------------------------

void BiblePanel::TreeView1_MouseDown(int button, int shift)
{
    bible.bLastVerseClick = button == 2 || shift == 1;
}

BibleTreeIndex BiblePanel::selectedBibleNode() const
{
    return BibleTreeModel::treeIndex(TreeView1->currentIndex());
}

void BiblePanel::selectBibleNode(BibleTreeIndex node)
{
    const QModelIndex index = m_bibleModel->modelIndex(node);
    if (!index.isValid())
        return;
    TreeView1->setCurrentIndex(index);
    TreeView1->scrollTo(index);
}

void BiblePanel::setCurrentNode(BibleTreeIndex node)
{
    TreeView1->setCurrentIndex(m_bibleModel->modelIndex(node));
}

void BiblePanel::rememberBookAndChapter(BibleTreeIndex node)
{
    const BibleTree &tree = m_bibleModel->tree();
    bible.sBookSelected = tree.text(tree.bookNode(node));
    const QString chapter = tree.text(tree.chapterNode(node));
    bible.iChapterSelected = short(valueOf(chapter.mid(chapter.lastIndexOf(QLatin1Char(' ')) + 1)));
}

void BiblePanel::TreeView1_NodeClick(BibleTreeIndex node)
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
            m_passage->setPassageEndText(tree.text(selected));
            m_passage->setPassageEnd(node);
            m_bibleModel->setForeColor(m_passage->passageStart(), node, BibleTree::kRed);
            m_bibleModel->setForeColor(node + 1, bible.lOldBibleRef, BibleTree::kBlack);
            bible.lOldBibleRef = node;
        } else {
            m_passage->setPassageEndText(m_passage->passageStartText());
            m_bibleModel->setForeColor(node, bible.lPos, BibleTree::kBlack);
        }
        bible.bLastVerseClick = false;
        return;
    }
    // The first verse.
    if (!ProjectionLink::screen2Visible()) {
        Black();
        liveState().displayShown = false;
        m_passage->setPassageEnd(node);
    }
    bible.lPos = node;
    m_passage->setPassageText(shownLines(PassageLayout::layOut(tree.tag(node))));
    m_passage->setPassageStartText(tree.text(selected));
    if (!projectionState().screenDriven) {
        m_passage->setPassageEndText(tree.text(selected));
        emit versePicked();
    }
    rememberBookAndChapter(node);
    step([&] { TreeView1->scrollTo(m_bibleModel->modelIndex(node)); });
    if (m_passage->passageStart() != 0 || m_host.adding())
        m_passage->setPassageStart(node);
}

void BiblePanel::Black()
{
    m_bibleModel->setForeColor(m_passage->passageStart(), m_passage->passageEnd(), BibleTree::kBlack);
}

void BiblePanel::Red()
{
    // The button's own state: a disabled window around it does not count.
    if (m_host.editSwitchedOff())
        return;
    m_bibleModel->setForeColor(m_passage->passageStart(), m_passage->passageEnd(), BibleTree::kRed);
}

void BiblePanel::TxtDifference()
{
    const QString first = m_passage->passageStartText();
    const QString last = m_passage->passageEndText();
    const qsizetype at = first.indexOf(QStringLiteral("verse"));
    const qsizetype n = at < 0 ? 0 : at + 1; // counted from 1, 0 when absent
    if (first.left(n) == last.left(n))
        m_passage->setPassageTitle(first + QStringLiteral(" - ") + last.mid(n + 5));
    else
        m_passage->setPassageTitle(first + QStringLiteral(" - ") + last);
}

void BiblePanel::showEntryPassage(const std::function<int()> &storedEnd)
{
    bibleState().lastRef = m_passage->passageStart();
    bibleState().startRef = m_passage->passageStart();
    bibleState().endRef = m_passage->passageEnd();
    if (m_passage->passageStart() != 0 && bibleState().loaded) {
        const int end = storedEnd();
        if (m_bibleModel->tree().contains(end)) {
            bibleState().endText = m_bibleModel->tree().text(end);
            m_passage->setPassageEndText(bibleState().endText);
        }
    }
}

void BiblePanel::DoBibleVerse()
{
    if (!bibleState().loaded) {
        // Without a Bible only the tab, and only from the main window.
        if (!appState().mainWindowActive)
            return;
        m_host.listPassages();
        return;
    }
    const bool planMode = planState().planMode;
    bibleState().verseRequest = true;
    bibleState().verseSetPending = true;
    m_host.listPassages();
    m_host.display();
    if (settingsState().showMonitor && frmSmallScreenLoaded()) {
        frmSmallScreen()->lblSmall->setCaption(QString());
        frmSmallScreen()->lblBible->setCaption(QString());
    }
    if (screen2Loaded()) {
        int key = Vk::KeyF;
        int shift = 0;
        screen2()->Form_KeyDown(key, shift);
    }
    editorState().cancelSave = true;
    if (planMode)
        planState().planMode = true;
    QApplication::processEvents();
}

void BiblePanel::showPassageInTree()
{
    if (!bibleState().loaded)
        return;
    const BibleTree &tree = m_bibleModel->tree();
    const int first = m_passage->passageStart();
    if (!tree.contains(first)) {
        MsgBox(QStringLiteral("Incorrect Bible loaded for this reference."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    step([&] { TreeView1->setCurrentIndex(m_bibleModel->modelIndex(first)); });
    m_passage->setPassageText(shownLines(PassageLayout::layOut(tree.tag(first))));
    m_passage->setPassageStartText(tree.text(first));
    rememberBookAndChapter(first);
    bible.lPos = first;
    m_bibleModel->setForeColor(first, first, BibleTree::kRed);
    const int last = m_passage->passageEnd();
    if (last - first < 500) {
        m_bibleModel->setForeColor(first, last, BibleTree::kRed);
        step([&] {
            TreeView1->scrollTo(m_bibleModel->modelIndex(qMin(last, tree.nodeCount())));
            TreeView1->scrollTo(m_bibleModel->modelIndex(first));
        });
    }
}

void BiblePanel::showReference(BibleTreeIndex node)
{
    const BibleTree &tree = m_bibleModel->tree();
    selectBibleNode(node);
    m_passage->setPassageText(shownLines(PassageLayout::layOut(tree.tag(node))));
    m_passage->setPassageStart(node);
    m_passage->setPassageEnd(node);
    if (tree.parent(node) != 0) {
        m_passage->setPassageStartText(tree.text(node));
        if (!projectionState().screenDriven)
            m_passage->setPassageEndText(tree.text(node));
    }
}

// ---- Count and word search --------------------------------------------------

void BiblePanel::DoCount()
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

void BiblePanel::txtSearchBible_Change()
{
    m_passage->clearPassageSelection();
    DefaultButton::set(cmdRight);
}

void BiblePanel::cmdLeft_Click()
{
    searchBible(false);
}

void BiblePanel::cmdRight_Click()
{
    searchBible(true);
}

void BiblePanel::searchBible(bool forward)
{
    BusyCursor::setBusy();
    WordSearch::Request r;
    r.from = short(m_passage->passageStart());
    r.lastPosition = bible.lPos;
    r.scope = optBibleNew->isChecked() ? WordSearch::Scope::NewTestament
        : optBibleOld->isChecked()     ? WordSearch::Scope::OldTestament
                                       : WordSearch::Scope::All;
    r.direction = forward ? WordSearch::Direction::Forward : WordSearch::Direction::Backward;
    r.text = txtSearchBible->text();
    if (!forward)
        bibleState().endText = m_passage->passageEndText();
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
    m_passage->setPassageText(lines);
    const QString wanted = shownLines(PassageLayout::layOut(r.text));
    const qsizetype at = lines.indexOf(wanted, 0, Qt::CaseInsensitive);
    if (at >= 0)
        m_passage->selectInPassage(int(at), int(wanted.size()));
    m_passage->setPassageStart(h);
    m_passage->setPassageEnd(h);
    (forward ? cmdRight : cmdLeft)->setFocus();
    if (tree.parent(h) != 0) {
        m_passage->setPassageStartText(tree.text(h));
        m_passage->setPassageEndText(tree.text(h));
        rememberBookAndChapter(h);
    }
}

// ---- The reference box ---------------------------------------------------------

QString BiblePanel::referenceText() const
{
    return txtSetBible->text();
}

void BiblePanel::setReferenceText(const QString &text)
{
    txtSetBible->setText(text);
    txtSetBible->setCursorPosition(qMin(40, int(text.size())));
}

void BiblePanel::clearReference()
{
    txtSetBible->clear();
}

void BiblePanel::txtSetBible_KeyPress(int &keyAscii)
{
    Screen2 *w = screen2();
    w->bReferenceFromBox = true;
    const int k = keyAscii;
    keyAscii = 0;
    if (k == 8 || k == 'f' || txtSetBible->selectedText().size() == txtSetBible->text().size()) {
        txtSetBible->clear();
        bibleState().bookEntry.clear();
        bibleState().bookEntryState = 0;
        bibleState().typedChapter = 0;
        bibleState().verseEntry = false;
    }
    auto echo = [this](const QString &text) {
        txtSetBible->setText(text);
        if (projectionState().smallScreenShown && frmSmallScreenLoaded())
            frmSmallScreen()->lblBible->setCaption(text);
    };
    if (bibleState().bookEntryState != BookTypeAhead::kComplete) {
        if (k != 8)
            w->FindPassage(QChar(char16_t(k)));
        echo(bibleState().bookEntry);
    } else if (k >= '0' && k <= '9') {
        const int d = k - '0';
        if (!bibleState().verseEntry) {
            if (w->Timer4->isActive()) {
                bibleState().typedChapter = Screen2::typedNumber(bibleState().typedChapter, d);
            } else {
                bibleState().typedChapter = short(d);
                w->Timer4->start();
            }
            echo(bibleState().bookEntry + QLatin1Char(' ') + QString::number(bibleState().typedChapter));
            bibleState().typedVerse = 0;
        } else if (bibleState().typedChapter != 0) {
            if (w->Timer4->isActive()) {
                bibleState().typedVerse = Screen2::typedNumber(bibleState().typedVerse, d);
            } else {
                bibleState().typedVerse = short(d);
                w->Timer4->start();
            }
            echo(bibleState().bookEntry + QLatin1Char(' ') + QString::number(bibleState().typedChapter) + QStringLiteral(" v:")
                 + QString::number(bibleState().typedVerse));
        }
    } else if (k == '.' && bibleState().typedChapter != 0) {
        bibleState().verseEntry = true;
        w->Timer4->stop();
        echo(bibleState().bookEntry + QLatin1Char(' ') + QString::number(bibleState().typedChapter) + QStringLiteral(" v:"));
    }
    txtSetBible->setCursorPosition(qMin(40, int(txtSetBible->text().size())));
}
