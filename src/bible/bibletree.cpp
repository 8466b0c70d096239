#include "bible/bibletree.h"

#include "platform/dbworkspace.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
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
    m_tagText.clear();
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

namespace {

// The columns of the row a statement stands on. Each value is taken from
// the engine once (one lock of the connection) and read through; the
// values are used on this thread only and before the next step.
sqlite3_value *columnValue(sqlite3_stmt *stmt, int column)
{
    return sqlite3_column_value(stmt, column);
}

// A whole number column as a QVariant of the column's value would give it:
// integers straight from the engine, anything else (text, a fraction,
// Null) through the value's own conversion.
int intColumn(sqlite3_stmt *stmt, int column)
{
    sqlite3_value *v = columnValue(stmt, column);
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return int(sqlite3_value_int64(v));
    return jet::readColumn(stmt, column).toInt();
}

// The length of n written in decimal, a minus sign included.
int decimalLength(int n)
{
    qint64 v = n;
    int length = 1;
    if (v < 0) {
        v = -v;
        ++length;
    }
    for (; v >= 10; v /= 10)
        ++length;
    return length;
}

// Whether the first `skip` bytes of a text are plain ASCII, one character
// each, so that the text past them starts `skip` characters in.
bool asciiPrefix(const char *data, int bytes, int skip)
{
    if (bytes < skip)
        return false;
    for (int i = 0; i < skip; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    }
    return true;
}

// The most room set aside for the verse texts before reading them.
constexpr qint64 kMaxTextReserve = 64 * 1024 * 1024;

struct FinalizeStatement
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};

} // namespace

bool BibleTree::load(const QSqlDatabase &db, const QString &displayName, const RowRead &rowRead)
{
    clear();
    m_error.clear();

    // One prepared statement read straight from the engine: the rows come
    // as UTF-8, each column decoded once, and a book name only when it
    // changes.
    sqlite3 *handle = jet::sqliteHandle(db);
    if (!handle) {
        m_error = QStringLiteral("The Bible database is not open.");
        return false;
    }
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(handle,
                           "select Ref, Book, bookref, chapter, verse, Text from Bible "
                           "order by bookref, chapter, verse",
                           -1, &raw, nullptr)
        != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(raw);
        return false;
    }
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> stmt(raw);

    m_nodes.reserve(kMaxNodes);
    // The texts are part of the file, so its size is room enough for them
    // (what is not filled is never touched).
    m_tagText.reserve(qsizetype(std::min<qint64>(QFileInfo(db.databaseName()).size(), kMaxTextReserve)));
    m_byRef.reserve(kMaxNodes);
    m_rootText = displayName;
    add(NodeKind::Root, 0);

    // The current book's name as the engine gave it, while that was text:
    // a row with the same bytes is of the same book.
    QByteArray currentBookUtf8;
    bool currentBookIsText = false;
    bool haveBook = false;
    std::optional<int> currentChapter;
    BibleTreeIndex bookIndex = 0;
    BibleTreeIndex chapterIndex = 0;
    const auto tooBig = [this] {
        clear();
        m_error = QStringLiteral("The Bible needs more than %1 tree nodes.").arg(kMaxNodes);
        return false;
    };

    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        sqlite3_stmt *row = stmt.get();
        const int ref = intColumn(row, 0);
        sqlite3_value *bookValue = columnValue(row, 1);
        const bool bookIsText = sqlite3_value_type(bookValue) == SQLITE_TEXT;
        QByteArrayView bookUtf8;
        if (bookIsText)
            bookUtf8 = QByteArrayView(reinterpret_cast<const char *>(sqlite3_value_text(bookValue)),
                                      sqlite3_value_bytes(bookValue));
        const int bookref = intColumn(row, 2);
        const int chapter = intColumn(row, 3);
        const int verse = intColumn(row, 4);

        if (!haveBook || !bookIsText || !currentBookIsText || bookUtf8 != currentBookUtf8) {
            // Names are compared as text: bytes that differ can still
            // decode to the same name.
            QString book = bookIsText ? QString::fromUtf8(bookUtf8) : jet::readColumn(row, 1).toString();
            currentBookIsText = bookIsText;
            currentBookUtf8 = bookUtf8.toByteArray();
            if (!haveBook || m_books.back().name != book) {
                if (nodeCount() >= kMaxNodes)
                    return tooBig();
                haveBook = true;
                currentChapter.reset();
                m_books.push_back(Book{std::move(book), bookref});
                bookIndex = add(NodeKind::Book, 1);
                m_nodes.back().book = qint32(m_books.size() - 1);
                if (bookref >= kNewTestamentBookref && bookIndex < m_firstNTNode)
                    m_firstNTNode = bookIndex;
            }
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
        // One look-up: the slot is made here, and a slot already filled
        // is a Ref seen before.
        BibleTreeIndex &slot = m_byRef[ref];
        if (slot)
            continue;
        if (nodeCount() >= kMaxNodes)
            return tooBig();
        const BibleTreeIndex verseIndex = add(NodeKind::Verse, chapterIndex);
        slot = verseIndex;
        Node &v = m_nodes.back();
        v.verse = verse;
        v.ref = ref;

        // The verse text follows the verse number and three separator
        // characters. It is kept as the engine gave it and decoded when
        // asked for; a text whose first characters are not plain ASCII is
        // decoded now.
        const int skip = decimalLength(verse) + 3;
        sqlite3_value *textValue = columnValue(row, 5);
        if (sqlite3_value_type(textValue) == SQLITE_TEXT) {
            const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(textValue));
            const int bytes = sqlite3_value_bytes(textValue);
            if (asciiPrefix(data, bytes, skip)) {
                v.tagStart = qint32(m_tagText.size());
                v.tagLength = bytes - skip;
                m_tagText.append(data + skip, bytes - skip);
            } else {
                QString text = QString::fromUtf8(data, bytes);
                text.remove(0, skip);
                m_tags.insert(verseIndex, std::move(text));
            }
        } else {
            QString text = jet::readColumn(row, 5).toString();
            text.remove(0, skip);
            m_tags.insert(verseIndex, std::move(text));
        }
    }
    if (rc != SQLITE_DONE) {
        clear();
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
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
    if (!contains(index))
        return QString();
    const Node &n = m_nodes[size_t(index - 1)];
    if (n.tagLength > 0)
        return QString::fromUtf8(m_tagText.constData() + n.tagStart, n.tagLength);
    return m_tags.value(index);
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
