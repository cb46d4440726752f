#include "orders_list_model.h"

#include <QBrush>
#include <QColor>

namespace {

const QColor kCompleteColour(0xEE, 0xFF, 0xEA);
const QColor kOpenColour(0xFF, 0xED, 0xEA);

QString cellText(const TOrderListRow& r, int column)
{
    switch (column) {
    case olDocNum:
        return r.docNum;
    case olCarNumber:
        return r.carNumber;
    case olCarTypeName:
        return r.carTypeName;
    case olStartDate:
        return TOrdersListModel::dateText(r.startDate);
    case olEndDate:
        return TOrdersListModel::dateText(r.endDate);
    case olDriver1Name:
        return r.driver1Name;
    case olUid:
        return QString::number(r.orderUid);
    default:
        return {};
    }
}

} // namespace

QStringList TOrdersListModel::headers()
{
    return {"Вып.", "Маршрут лист", "Гос.номер", "Марка автомобиля", "Дата начала", "Дата конца", "Водитель", "UID"};
}

QString TOrdersListModel::dateText(TListDate d)
{
    const QDate day = ListDateDay(d);
    return day.isValid() ? day.toString("dd.MM.yyyy") : QString();
}

void TOrdersListModel::setRows(const std::vector<TOrderListRow>* rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

const TOrderListRow* TOrdersListModel::rowAt(int row) const
{
    if (!rows_ || row < 0 || row >= int(rows_->size()))
        return nullptr;
    return &(*rows_)[size_t(row)];
}

int TOrdersListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rows_ ? 0 : int(rows_->size());
}

int TOrdersListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : olColumnCount;
}

QVariant TOrdersListModel::data(const QModelIndex& index, int role) const
{
    const TOrderListRow* r = rowAt(index.row());
    if (!r)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(*r, index.column());
    case Qt::CheckStateRole:
        if (index.column() == olComplete)
            return r->complete ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        return QBrush(r->complete ? kCompleteColour : kOpenColour);
    case Qt::UserRole:
        return r->orderUid;
    default:
        return {};
    }
}

QVariant TOrdersListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TOrdersListModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
