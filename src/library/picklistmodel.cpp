#include "library/picklistmodel.h"

#include <QPainter>
#include <QPixmap>

PickListModel::PickListModel(PickList *list, QObject *parent) : QAbstractTableModel(parent), m_list(list) {}

void PickListModel::reloaded()
{
    beginResetModel();
    endResetModel();
}

void PickListModel::rowChanged(int row)
{
    emit dataChanged(index(row, IncludeColumn), index(row, IncludeColumn));
}

int PickListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list->size();
}

int PickListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PickListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list->size())
        return {};
    const PickList::Row &r = m_list->rows().at(index.row());
    if (index.column() == ValueColumn) {
        if (role == Qt::DisplayRole)
            return r.value;
        return {};
    }
    if (role == Qt::UserRole)
        return r.ticked;
    if (role == Qt::AccessibleTextRole)
        return r.ticked ? QStringLiteral("Included") : QString();
    return {};
}

QVariant PickListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == ValueColumn ? m_list->heading() : QStringLiteral("Include");
}

Qt::ItemFlags PickListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QPixmap PickListModel::checkMark()
{
    static const QPixmap mark = [] {
        QPixmap p(13, 14);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        QPen pen(Qt::black, 2.2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        g.setPen(pen);
        const QPointF stroke[] = {{2.0, 7.5}, {5.0, 11.0}, {11.0, 2.5}};
        g.drawPolyline(stroke, 3);
        return p;
    }();
    return mark;
}

void CheckMarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(Qt::UserRole).toBool())
        return;
    const QPixmap mark = PickListModel::checkMark();
    const QRect r = option.rect;
    painter->drawPixmap(r.x() + (r.width() - mark.width()) / 2, r.y() + (r.height() - mark.height()) / 2, mark);
}
