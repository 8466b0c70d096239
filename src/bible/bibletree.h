#pragma once
// The verse tree of a loaded Bible, kept as a flat vector of nodes in the
// order they were added: the root, then for each row of the Bible table in
// reading order its book node (when the book is new), its chapter node
// (when the chapter is new) and its verse node. A node's position in that
// order, counted from 1, is its BibleTreeIndex; 0 means no node.
//
// The tree holds no widgets; BibleTreeModel shows it in a QTreeView.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QSqlDatabase;

using BibleTreeIndex = int;

// The pictures of the tree's image list, by their keys.
enum class BibleImage : quint8 {
    None,
    Book,       // "book"
    NewTestament, // "nt"
    Bible,      // "bible"
    Note,       // "note"
    OpenBible,  // "open bible"
};

QString bibleImageKey(BibleImage image);

class BibleTree
{
public:
    enum class NodeKind : quint8 { Root, Book, Chapter, Verse };

    // Node indexes are 16-bit: a tree never holds more nodes than this.
    static constexpr int kMaxNodes = 32767;
    // firstNewTestamentNode() of a Bible without a New Testament book.
    static constexpr int kNoNewTestament = 100000;
    // bookref at and above which a book belongs to the New Testament.
    static constexpr int kNewTestamentBookref = 40000;
    // Fore colours of the nodes, as stored colour values (0x00BBGGRR).
    static constexpr int kBlack = 0;
    static constexpr int kRed = 255;

    // Called for every row read, with its bookref (the start-up splash
    // advances on it).
    using RowRead = std::function<void(int bookref)>;

    // The root text for a Bible file: the file name without its folder and
    // its last four characters (".bdb"), less a final "US" or "UK" in any
    // letter case. "AbcUS.bdb", "Abcuk.bdb" and "Abc.bdb" all give "Abc".
    static QString displayNameForFile(const QString &path);

    // The Bibles of a folder: every ordinary ".bdb" file (letter case
    // ignored, hidden files not listed), by name, less the extension.
    static QStringList bibleNames(const QString &folder);
    // The first ten of them, for the Bible version menu.
    static constexpr int kBibleMenuItems = 10;
    static QStringList bibleMenuNames(const QString &folder);

    // Rebuilds the tree from the table Bible of an open (read-only)
    // database, in one ordered query. The tree is emptied first; when the
    // query fails, or the Bible would need more than kMaxNodes nodes, it
    // stays empty and the result is false (see lastError()).
    bool load(const QSqlDatabase &db, const QString &displayName, const RowRead &rowRead = {});
    QString lastError() const { return m_error; }
    void clear();

    int nodeCount() const { return int(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.empty(); }
    bool contains(BibleTreeIndex index) const { return index >= 1 && index <= nodeCount(); }

    // Per node; an index outside the tree gives an empty or zero value.
    NodeKind kind(BibleTreeIndex index) const;
    QString text(BibleTreeIndex index) const;
    QString key(BibleTreeIndex index) const;     // "A" + Ref for a verse, else empty
    QString tag(BibleTreeIndex index) const;     // the verse text, else empty
    BibleImage image(BibleTreeIndex index) const;
    int ref(BibleTreeIndex index) const;         // Bible.Ref of a verse node, else 0
    QString bookName(BibleTreeIndex index) const; // the Book of a book, chapter or verse node
    int bookref(BibleTreeIndex index) const;
    int chapter(BibleTreeIndex index) const;     // of a chapter or verse node, else 0
    int verse(BibleTreeIndex index) const;       // of a verse node, else 0

    // Navigation.
    BibleTreeIndex root() const { return isEmpty() ? 0 : 1; }
    BibleTreeIndex parent(BibleTreeIndex index) const; // 0 for the root
    int childCount(BibleTreeIndex index) const;
    BibleTreeIndex child(BibleTreeIndex index, int row) const;
    BibleTreeIndex firstChild(BibleTreeIndex index) const { return child(index, 0); }
    int row(BibleTreeIndex index) const;               // position among its siblings
    BibleTreeIndex firstSibling(BibleTreeIndex index) const; // the root is its own
    BibleTreeIndex bookNode(BibleTreeIndex index) const;    // for book, chapter and verse nodes
    BibleTreeIndex chapterNode(BibleTreeIndex index) const; // for chapter and verse nodes

    // Lookups.
    BibleTreeIndex indexOfKey(const QString &key) const;
    BibleTreeIndex indexOfRef(int ref) const;

    QString rootText() const { return m_rootText; }
    // The first New Testament book node, kNoNewTestament when there is none.
    BibleTreeIndex firstNewTestamentNode() const { return m_firstNTNode; }

    // Display state of the nodes.
    int foreColor(BibleTreeIndex index) const;
    void setForeColor(BibleTreeIndex index, int color);
    BibleImage expandedImage(BibleTreeIndex index) const;
    void setExpandedImage(BibleTreeIndex index, BibleImage image);

private:
    struct Node
    {
        qint32 parent = 0;
        qint32 row = 0;
        qint32 childCount = 0;
        qint32 childStart = 0; // into m_children
        qint32 book = -1;      // into m_books
        qint32 chapter = 0;
        qint32 verse = 0;
        qint32 ref = 0;
        qint32 foreColor = kBlack;
        qint32 tagStart = 0;   // of a verse's text in m_tagText
        qint32 tagLength = 0;
        NodeKind kind = NodeKind::Root;
        BibleImage expandedImage = BibleImage::None;
    };
    struct Book
    {
        QString name;
        int bookref = 0;
    };

    const Node *node(BibleTreeIndex index) const;
    BibleTreeIndex add(NodeKind kind, BibleTreeIndex parent);
    void linkChildren();

    std::vector<Node> m_nodes;
    // The verse texts: UTF-8 in m_tagText, decoded each time one is asked
    // for, and kept nowhere decoded (a word search asks for every verse:
    // kept, they held the whole Bible a second time, twice its size, for
    // the rest of the service); a text read otherwise (not plain ASCII where
    // the verse number stands, or not text in the table) is kept decoded in
    // m_tags, by node.
    QByteArray m_tagText;
    QHash<BibleTreeIndex, QString> m_tags;
    std::vector<Book> m_books;
    std::vector<qint32> m_children;  // child indexes grouped by parent
    QHash<int, BibleTreeIndex> m_byRef;
    QString m_rootText;
    BibleTreeIndex m_firstNTNode = kNoNewTestament;
    QString m_error;
};
