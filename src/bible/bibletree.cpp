#include "bible/bibletree.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

QString bibleImageKey(BibleImage image)
{
    switch (image) {
    case BibleImage::Book: return QStringLiteral("book");
    case BibleImage::NewTestament: return QStringLiteral("nt");
    case BibleImage::Bible: return QStringLiteral("bible");
    case BibleImage::Note: return QStringLiteral("note");
    case BibleImage::OpenBible: return QStringLiteral("open bible");
    case BibleImage::None: break;
    }
    return QString();
}

QString BibleTree::displayNameForFile(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(slash + 1);
    name.chop(4);
    const QString suffix = name.right(2).toUpper();
    if (suffix == QLatin1String("US") || suffix == QLatin1String("UK"))
        name.chop(2);
    return name;
}

QStringList BibleTree::bibleNames(const QString &folder)
{
    const QDir dir(folder, QStringLiteral("*.bdb"), QDir::Name | QDir::IgnoreCase, QDir::Files);
    QStringList names = dir.entryList();
    for (QString &name : names)
        name.chop(4);
    return names;
}

QStringList BibleTree::bibleMenuNames(const QString &folder)
{
    return bibleNames(folder).mid(0, kBibleMenuItems);
}

void BibleTree::clear()
{
    m_nodes.clear();
    m_tags.clear();
    m_books.clear();
    m_children.clear();
    m_byRef.clear();
    m_rootText.clear();
    m_firstNTNode = kNoNewTestament;
}

BibleTreeIndex BibleTree::add(NodeKind kind, BibleTreeIndex parent)
{
    Node n;
    n.kind = kind;
    n.parent = parent;
    if (parent) {
        Node &p = m_nodes[size_t(parent - 1)];
        n.row = p.childCount++;
        n.book = p.book;
        n.chapter = p.chapter;
    }
    m_nodes.push_back(n);
    m_tags.emplace_back();
    return nodeCount();
}

// Lays the children of every node out in m_children, in the order they were
// added, so that child(parent, row) is one look-up.
void BibleTree::linkChildren()
{
    qint32 start = 0;
    for (Node &n : m_nodes) {
        n.childStart = start;
        start += n.childCount;
    }
    m_children.assign(size_t(start), 0);
    for (size_t i = 1; i < m_nodes.size(); ++i) {
        const Node &n = m_nodes[i];
        const Node &p = m_nodes[size_t(n.parent - 1)];
        m_children[size_t(p.childStart + n.row)] = qint32(i + 1);
    }
}

bool BibleTree::load(const QSqlDatabase &db, const QString &displayName, const RowRead &rowRead)
{
    clear();
    m_error.clear();

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "select Ref, Book, bookref, chapter, verse, Text from Bible order by bookref, chapter, verse"))) {
        m_error = q.lastError().text();
        return false;
    }

    m_nodes.reserve(kMaxNodes);
    m_tags.reserve(kMaxNodes);
    m_byRef.reserve(kMaxNodes);
    m_rootText = displayName;
    add(NodeKind::Root, 0);

    std::optional<QString> currentBook;
    std::optional<int> currentChapter;
    BibleTreeIndex bookIndex = 0;
    BibleTreeIndex chapterIndex = 0;
    const auto tooBig = [this] {
        clear();
        m_error = QStringLiteral("The Bible needs more than %1 tree nodes.").arg(kMaxNodes);
        return false;
    };

    while (q.next()) {
        const int ref = q.value(0).toInt();
        QString book = q.value(1).toString();
        const int bookref = q.value(2).toInt();
        const int chapter = q.value(3).toInt();
        const int verse = q.value(4).toInt();

        if (!currentBook || *currentBook != book) {
            if (nodeCount() >= kMaxNodes)
                return tooBig();
            currentBook = book;
            currentChapter.reset();
            m_books.push_back(Book{std::move(book), bookref});
            bookIndex = add(NodeKind::Book, 1);
            m_nodes.back().book = qint32(m_books.size() - 1);
            if (bookref >= kNewTestamentBookref && bookIndex < m_firstNTNode)
                m_firstNTNode = bookIndex;
        }
        if (!currentChapter || *currentChapter != chapter) {
            if (nodeCount() >= kMaxNodes)
                return tooBig();
            currentChapter = chapter;
            chapterIndex = add(NodeKind::Chapter, bookIndex);
            m_nodes.back().chapter = chapter;
        }
        if (rowRead)
            rowRead(bookref);
        // Ref is the verse node's key: a second verse with the same Ref
        // cannot be added and is passed over.
        if (m_byRef.contains(ref))
            continue;
        if (nodeCount() >= kMaxNodes)
            return tooBig();
        const BibleTreeIndex verseIndex = add(NodeKind::Verse, chapterIndex);
        Node &v = m_nodes.back();
        v.verse = verse;
        v.ref = ref;
        m_byRef.insert(ref, verseIndex);

        // The verse text follows the verse number and three separator
        // characters.
        QString text = q.value(5).toString();
        text.remove(0, QString::number(verse).size() + 3);
        m_tags.back() = std::move(text);
    }
    if (q.lastError().isValid()) {
        clear();
        m_error = q.lastError().text();
        return false;
    }
    linkChildren();
    return true;
}

const BibleTree::Node *BibleTree::node(BibleTreeIndex index) const
{
    return contains(index) ? &m_nodes[size_t(index - 1)] : nullptr;
}

BibleTree::NodeKind BibleTree::kind(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n ? n->kind : NodeKind::Root;
}

QString BibleTree::text(BibleTreeIndex index) const
{
    const Node *n = node(index);
    if (!n)
        return QString();
    switch (n->kind) {
    case NodeKind::Root:
        return m_rootText;
    case NodeKind::Book:
        return m_books[size_t(n->book)].name;
    case NodeKind::Chapter:
        return m_books[size_t(n->book)].name + QLatin1Char(' ') + QString::number(n->chapter);
    case NodeKind::Verse:
        return m_books[size_t(n->book)].name + QLatin1Char(' ') + QString::number(n->chapter)
            + QLatin1String(" verse ") + QString::number(n->verse);
    }
    return QString();
}

QString BibleTree::key(BibleTreeIndex index) const
{
    const Node *n = node(index);
    if (!n || n->kind != NodeKind::Verse)
        return QString();
    return QLatin1Char('A') + QString::number(n->ref);
}

QString BibleTree::tag(BibleTreeIndex index) const
{
    return contains(index) ? m_tags[size_t(index - 1)] : QString();
}

BibleImage BibleTree::image(BibleTreeIndex index) const
{
    const Node *n = node(index);
    if (!n)
        return BibleImage::None;
    switch (n->kind) {
    case NodeKind::Root:
        return BibleImage::Bible;
    case NodeKind::Book:
        return m_books[size_t(n->book)].bookref >= kNewTestamentBookref ? BibleImage::NewTestament
                                                                        : BibleImage::Bible;
    case NodeKind::Chapter:
        return BibleImage::Book;
    case NodeKind::Verse:
        return BibleImage::Note;
    }
    return BibleImage::None;
}

int BibleTree::ref(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n ? n->ref : 0;
}

QString BibleTree::bookName(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n && n->book >= 0 ? m_books[size_t(n->book)].name : QString();
}

int BibleTree::bookref(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n && n->book >= 0 ? m_books[size_t(n->book)].bookref : 0;
}

int BibleTree::chapter(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n && (n->kind == NodeKind::Chapter || n->kind == NodeKind::Verse) ? n->chapter : 0;
}

int BibleTree::verse(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n ? n->verse : 0;
}

BibleTreeIndex BibleTree::parent(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n ? n->parent : 0;
}

int BibleTree::childCount(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n ? n->childCount : 0;
}

BibleTreeIndex BibleTree::child(BibleTreeIndex index, int row) const
{
    const Node *n = node(index);
    if (!n || row < 0 || row >= n->childCount)
        return 0;
    return m_children[size_t(n->childStart + row)];
}

int BibleTree::row(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n ? n->row : 0;
}

BibleTreeIndex BibleTree::firstSibling(BibleTreeIndex index) const
{
    const Node *n = node(index);
    if (!n)
        return 0;
    return n->parent ? child(n->parent, 0) : index;
}

BibleTreeIndex BibleTree::bookNode(BibleTreeIndex index) const
{
    switch (kind(index)) {
    case NodeKind::Book: return contains(index) ? index : 0;
    case NodeKind::Chapter: return parent(index);
    case NodeKind::Verse: return parent(parent(index));
    case NodeKind::Root: break;
    }
    return 0;
}

BibleTreeIndex BibleTree::chapterNode(BibleTreeIndex index) const
{
    switch (kind(index)) {
    case NodeKind::Chapter: return index;
    case NodeKind::Verse: return parent(index);
    case NodeKind::Root:
    case NodeKind::Book: break;
    }
    return 0;
}

BibleTreeIndex BibleTree::indexOfKey(const QString &key) const
{
    if (key.size() < 2 || key.at(0) != QLatin1Char('A'))
        return 0;
    for (qsizetype i = 1; i < key.size(); ++i) {
        if (!key.at(i).isDigit() || key.at(i).unicode() > '9')
            return 0;
    }
    bool ok = false;
    const int ref = QStringView(key).mid(1).toInt(&ok);
    // "A" + Ref is written without leading zeros; any other spelling is
    // another key.
    if (!ok || key != QLatin1Char('A') + QString::number(ref))
        return 0;
    return indexOfRef(ref);
}

BibleTreeIndex BibleTree::indexOfRef(int ref) const
{
    return m_byRef.value(ref, 0);
}

int BibleTree::foreColor(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n ? n->foreColor : kBlack;
}

void BibleTree::setForeColor(BibleTreeIndex index, int color)
{
    if (contains(index))
        m_nodes[size_t(index - 1)].foreColor = color;
}

BibleImage BibleTree::expandedImage(BibleTreeIndex index) const
{
    const Node *n = node(index);
    return n ? n->expandedImage : BibleImage::None;
}

void BibleTree::setExpandedImage(BibleTreeIndex index, BibleImage image)
{
    if (contains(index))
        m_nodes[size_t(index - 1)].expandedImage = image;
}
