#include "library/entrylistmodel.h"

#include "library/entrylist.h"

#include <QBrush>

EntryListModel::EntryListModel(DataControl *source, QObject *parent) : RecordsetModel(source, parent), m_dc(source)
{
    setColumns(EntryList::columnFields(), EntryList::columnHeadings());
}

QVariant EntryListModel::value(int row, int column) const
{
    return RecordsetModel::data(index(row, column), Qt::UserRole);
}

QVariant EntryListModel::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        const int field = m_dc->recordset().fieldIndex(columns().value(idx.column()));
        const bool yesNo = field >= 0 && m_dc->recordset().isYesNoField(field);
        return EntryList::cellText(idx.column(), shownValue(idx.row(), idx.column(), EntryList::kCellTextMax), yesNo);
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        using namespace EntryList;
        const int r = idx.row();
        // The file's name only tells whether there is one.
        const RowValues row{value(r, ColSongBook), value(r, ColOrder), value(r, ColLiturgy), value(r, ColBibleRef),
                            shownValue(r, ColPowerPointFile, 1)};
        const CellStyle style = cellStyle(idx.column(), row);
        const auto &colour = role == Qt::ForegroundRole ? style.fore : style.back;
        return colour ? QVariant(QBrush(*colour)) : QVariant();
    }
    default:
        return RecordsetModel::data(idx, role);
    }
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = RecordsetModel::flags(index);
    if (index.isValid() && index.column() == EntryList::ColOrder)
        f |= Qt::ItemIsEditable;
    return f;
}
