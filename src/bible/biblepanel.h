#pragma once
// The main window's Bible tab: the verse tree and the loaded Bible's name,
// the word search and verse count, the reference box, and the Bible version
// menu's items. It owns these controls, the tree's model and the state of
// the verse picks; the main window and the projection reach it through the
// calls below.
#include "bible/bibletree.h"

#include <QWidget>

#include <array>
#include <functional>

class BibleTreeModel;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;

class BiblePanel : public QWidget
{
    Q_OBJECT
public:
    // The entry's passage where the editor shows it, read and written one
    // step at a time: its first and last verse as tree indexes, the two
    // verses' texts, the title made from them and the first verse's lines.
    class EntryPassageView
    {
    public:
        virtual ~EntryPassageView() = default;
        virtual int passageStart() const = 0;
        virtual int passageEnd() const = 0;
        virtual QString passageStartText() const = 0;
        virtual QString passageEndText() const = 0;
        virtual void setPassageStart(int ref) = 0;
        virtual void setPassageEnd(int ref) = 0;
        virtual void setPassageStartText(const QString &text) = 0;
        virtual void setPassageEndText(const QString &text) = 0;
        virtual void setPassageTitle(const QString &title) = 0;
        virtual void setPassageText(const QString &text) = 0;
        // The passage's lines with nothing selected, or with `length`
        // characters from `from` selected and the keyboard's focus.
        virtual void clearPassageSelection() = 0;
        virtual void selectInPassage(int from, int length) = 0;
    };
    // What the panel asks of the window around it.
    struct Host {
        // An entry is held for Update or Cancel (added, edited, or a change
        // typed while browsing).
        std::function<bool()> entryHeld;
        // An entry is being added.
        std::function<bool()> adding;
        // The Edit command is switched off in its own right.
        std::function<bool()> editSwitchedOff;
        // The Bible tab shown with the passage entries listed.
        std::function<void()> listPassages;
        // The current entry sent to the projection (Display).
        std::function<void()> display;
    };

    explicit BiblePanel(Host host, QWidget *parent = nullptr);
    ~BiblePanel() override;

    // Takes the entry's passage as the editor shows it, makes the search
    // and reference frames' controls and connects the tab's controls to
    // their handlers.
    void setUp(EntryPassageView &passage);
    // The ten Bible version items, added to the Bible menu.
    void addVersionItems(QMenu *menu);

    // --- Bibles ---
    // Loads the Bible of that name (its file without ".bdb") into the tree.
    void LoadBible(const QString &sBible);
    void LoadTree(const QString &dbase);
    // The version menu's items from the Bible files in the program folder.
    void FillBibleMenu();
    // No Bible: the tree emptied and "Bible Not Loaded" shown.
    void clearBible();
    // The name the last load was given; empty while no Bible is loaded.
    QString bibleName() const;
    BibleTreeModel *bibleModel() const { return m_bibleModel; }

    // The tree, Index and the search and reference frames take input only
    // while an entry is added or edited; the reference box is painted
    // `referenceBack` then.
    void setEditing(bool on, const QColor &referenceBack);
    void focusTree();
    void focusReference();

    // --- Passages ---
    // The node last clicked, expanded or shown.
    int lastNode() const { return bible.lPos; }
    void setLastNode(int node) { bible.lPos = node; }
    // Book and chapter of the verse last picked or shown.
    QString bookSelected() const { return bible.sBookSelected; }
    short chapterSelected() const { return bible.iChapterSelected; }
    BibleTreeIndex selectedBibleNode() const;
    void selectBibleNode(BibleTreeIndex node);
    // The node made the tree's current one, where the tree stands.
    void setCurrentNode(BibleTreeIndex node);
    // The current entry's stored passage selected and marked in the tree.
    void showPassageInTree();
    // The current entry's passage ends taken from its boxes; the last
    // verse's text shown from the tree at the stored end `storedEnd` gives.
    void showEntryPassage(const std::function<int()> &storedEnd);
    // The verse at `node` as the passage's one verse: selected in the tree,
    // its lines in the passage box, its index as the first and last verse
    // and its text as the first verse (and as the last unless the
    // projection drives the window).
    void showReference(BibleTreeIndex node);
    // The stored passage's mark in the tree taken away, or put back.
    void Black();
    void Red();
    // The entry's title from the texts of the passage's two ends.
    void TxtDifference();

    // A verse asked for from the list or the search: the Bible tab with
    // the passages, and with a Bible the projection's reference box open.
    void DoBibleVerse();

    // --- The reference box ---
    QString referenceText() const;
    // Shows `text` with the caret at its end.
    void setReferenceText(const QString &text);
    void clearReference();

    // --- Handlers of the tab's controls ---
    void TreeView1_MouseDown(int button, int shift);
    void TreeView1_NodeClick(BibleTreeIndex node);
    void ExpandNode(BibleTreeIndex node);
    void cmdCollapse_Click();
    void mnuBibleVersion_Click(int index);
    void DoCount();
    void cmdLeft_Click();
    void cmdRight_Click();
    void txtSearchBible_Change();
    void txtSetBible_KeyPress(int &keyAscii);

signals:
    // A first verse was picked with the mouse: the editor goes into edit
    // mode.
    void versePicked();
    // The tree of a Bible was built: Add may be offered.
    void treeLoaded();
    // Pause typed into one of the tab's boxes: the keys go back.
    void pauseTyped();
    // A Bible chosen from the menu wants the Bible tab shown first, and
    // the passage entries listed after its load.
    void bibleTabWanted();
    void passagesWanted();

private:
    void buildControls();
    void rememberBookAndChapter(BibleTreeIndex node);
    void searchBible(bool forward);

    // State of the tree and of the passage picks.
    struct BibleState {
        int lPos = 0;               // index of the node last clicked, expanded or shown
        QString sBookSelected;      // book and chapter of the verse last picked or shown
        short iChapterSelected = 0;
        int lOldBibleRef = 0;       // last verse of the latest end pick
        bool bLastVerseClick = false;
    };
    BibleState bible;

    Host m_host;
    EntryPassageView *m_passage = nullptr;
    BibleTreeModel *m_bibleModel = nullptr;
    int lFirstNTNode = BibleTree::kNoNewTestament;

    QLabel *lblWhichBible = nullptr;
    QTreeView *TreeView1 = nullptr;
    QLineEdit *txtBibleLoaded = nullptr;
    QPushButton *cmdCollapse = nullptr;
    QGroupBox *FrameSearchBible = nullptr;
    QGroupBox *FrameSetBible = nullptr;
    QLineEdit *txtSearchBible = nullptr;
    QRadioButton *optBibleAll = nullptr;
    QRadioButton *optBibleOld = nullptr;
    QRadioButton *optBibleNew = nullptr;
    QPushButton *cmdCount = nullptr;
    QPushButton *cmdLeft = nullptr;
    QPushButton *cmdRight = nullptr;
    QLineEdit *txtSetBible = nullptr;
    std::array<QAction *, 10> mnuBibleVersion{};
};
