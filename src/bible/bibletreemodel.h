#pragma once
// Item model of the verse tree for a QTreeView. One column; the model index
// of a node carries its BibleTreeIndex as internal id.
#include "bible/bibletree.h"

#include <QAbstractItemModel>
#include <QBitArray>

class BibleTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role {
        TreeIndexRole = Qt::UserRole + 1, // BibleTreeIndex
        KeyRole,                          // "A" + Ref for verses
        TagRole,                          // the verse text
        ImageKeyRole,                     // key of the picture shown ("nt", "note", ...)
    };

    explicit BibleTreeModel(QObject *parent = nullptr);

    const BibleTree &tree() const { return m_tree; }

    // Empties the tree, then reads the Bible of an open database into it
    // (BibleTree::load). On failure the tree stays empty.
    bool load(const QSqlDatabase &db, const QString &displayName,
              const BibleTree::RowRead &rowRead = {});
    QString lastError() const { return m_error; }
    void clear();

    QModelIndex modelIndex(BibleTreeIndex index) const;
    static BibleTreeIndex treeIndex(const QModelIndex &index);

    // Colours every node from first to last (stored colour values, 0x00BBGGRR),
    // those of the tree only; nothing when last lies before first.
    void setForeColor(BibleTreeIndex first, BibleTreeIndex last, int color);
    void setExpandedImage(BibleTreeIndex index, BibleImage image);
    // The view reports expanding and collapsing, so that an expanded node
    // shows its expanded picture.
    void setExpanded(BibleTreeIndex index, bool expanded);
    bool isExpanded(BibleTreeIndex index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    BibleImage shownImage(BibleTreeIndex index) const;

    BibleTree m_tree;
    QBitArray m_expanded;
    QString m_error;
};
