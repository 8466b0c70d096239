#pragma once
// The entry list grid's model: the list's rows through the data control,
// shown and coloured by the rules of EntryList (Plus as "+", the Order
// column without 0, favourites blue, planned entries yellow, the kinds
// by colour). The title column's heading carries the list's caption.
#include "platform/datacontrol.h"

class EntryListModel : public RecordsetModel
{
    Q_OBJECT
public:
    explicit EntryListModel(DataControl *source, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The plan-number column takes a typed number (the plan code writes it).
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The stored value of a column in a row (Null as an invalid value).
    QVariant value(int row, int column) const;

private:
    DataControl *m_dc;
};
