#include "bible/bibletreemodel.h"

#include "bible/bibleicons.h"

#include <QBrush>
#include <QColor>

#include <utility>

BibleTreeModel::BibleTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

bool BibleTreeModel::load(const QSqlDatabase &db, const QString &displayName,
                          const BibleTree::RowRead &rowRead)
{
    clear();
    // Read into a tree of its own, so that views painting meanwhile (the
    // row callback may let events run) see a consistent model.
    BibleTree loaded;
    const bool ok = loaded.load(db, displayName, rowRead);
    m_error = loaded.lastError();
    if (!ok)
        return false;
    beginResetModel();
    m_tree = std::move(loaded);
    m_expanded = QBitArray(m_tree.nodeCount() + 1);
    endResetModel();
    return true;
}

void BibleTreeModel::clear()
{
    beginResetModel();
    m_tree.clear();
    m_expanded.clear();
    endResetModel();
}

QModelIndex BibleTreeModel::modelIndex(BibleTreeIndex index) const
{
    if (!m_tree.contains(index))
        return QModelIndex();
    return createIndex(m_tree.row(index), 0, quintptr(index));
}

BibleTreeIndex BibleTreeModel::treeIndex(const QModelIndex &index)
{
    return index.isValid() ? BibleTreeIndex(index.internalId()) : 0;
}

void BibleTreeModel::setForeColor(BibleTreeIndex first, BibleTreeIndex last, int color)
{
    first = std::max(first, 1);
    last = std::min(last, m_tree.nodeCount());
    // Report the change in runs of siblings that lie next to each other.
    BibleTreeIndex runStart = 0;
    for (BibleTreeIndex i = first; i <= last; ++i) {
        m_tree.setForeColor(i, color);
        const bool continues = i < last && m_tree.parent(i + 1) == m_tree.parent(i)
            && m_tree.row(i + 1) == m_tree.row(i) + 1;
        if (!runStart)
            runStart = i;
        if (!continues) {
            emit dataChanged(modelIndex(runStart), modelIndex(i), {Qt::ForegroundRole});
            runStart = 0;
        }
    }
}

void BibleTreeModel::setExpandedImage(BibleTreeIndex index, BibleImage image)
{
    if (!m_tree.contains(index))
        return;
    m_tree.setExpandedImage(index, image);
    const QModelIndex mi = modelIndex(index);
    emit dataChanged(mi, mi, {Qt::DecorationRole, ImageKeyRole});
}

void BibleTreeModel::setExpanded(BibleTreeIndex index, bool expanded)
{
    if (!m_tree.contains(index) || m_expanded.testBit(index) == expanded)
        return;
    m_expanded.setBit(index, expanded);
    const QModelIndex mi = modelIndex(index);
    emit dataChanged(mi, mi, {Qt::DecorationRole, ImageKeyRole});
}

bool BibleTreeModel::isExpanded(BibleTreeIndex index) const
{
    return m_tree.contains(index) && m_expanded.testBit(index);
}

BibleImage BibleTreeModel::shownImage(BibleTreeIndex index) const
{
    const BibleImage expanded = m_tree.expandedImage(index);
    if (expanded != BibleImage::None && isExpanded(index))
        return expanded;
    return m_tree.image(index);
}

QModelIndex BibleTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return QModelIndex();
    const BibleTreeIndex child = parent.isValid() ? m_tree.child(treeIndex(parent), row)
                                                  : (row == 0 ? m_tree.root() : 0);
    return child ? createIndex(row, 0, quintptr(child)) : QModelIndex();
}

QModelIndex BibleTreeModel::parent(const QModelIndex &child) const
{
    return modelIndex(m_tree.parent(treeIndex(child)));
}

int BibleTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_tree.isEmpty() ? 0 : 1;
    if (parent.column() != 0)
        return 0;
    return m_tree.childCount(treeIndex(parent));
}

int BibleTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool BibleTreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant BibleTreeModel::data(const QModelIndex &index, int role) const
{
    const BibleTreeIndex i = treeIndex(index);
    if (!m_tree.contains(i))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_tree.text(i);
    case Qt::DecorationRole:
        return bibleIcon(shownImage(i));
    case Qt::ForegroundRole: {
        const int c = m_tree.foreColor(i);
        return QBrush(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    case TreeIndexRole:
        return i;
    case KeyRole:
        return m_tree.key(i);
    case TagRole:
        return m_tree.tag(i);
    case ImageKeyRole:
        return bibleImageKey(shownImage(i));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> BibleTreeModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(TreeIndexRole, "treeIndex");
    names.insert(KeyRole, "key");
    names.insert(TagRole, "tag");
    names.insert(ImageKeyRole, "imageKey");
    return names;
}
