#pragma once
// A filter pick list as a two-column table for a list view: the value and
// "Include", which shows a check mark for a ticked row.
#include "library/picklist.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class PickListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum { ValueColumn = 0, IncludeColumn = 1 };

    PickListModel(PickList *list, QObject *parent = nullptr);
    PickList *list() const { return m_list; }

    // After the list was read again, or one row's tick changed.
    void reloaded();
    void rowChanged(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The check mark a ticked row shows (13 x 14 pixels).
    static QPixmap checkMark();

private:
    PickList *m_list;
};

// Draws the Include column's check mark in the middle of its cell.
class CheckMarkDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
