#include "tech_read_model.h"

#include "core/fuel/decimal_text.h"

#include <QColor>

using namespace techread;

namespace {

QVariant Background(RowColour colour)
{
    switch (colour) {
    case RowColour::Button:
        return QColor(206, 255, 213);
    case RowColour::Status:
        return QColor(255, 242, 198);
    case RowColour::SwitchOff:
        return QColor(220, 220, 220);
    case RowColour::None:
        break;
    }
    return {};
}

} // namespace

TTechReadModel::TTechReadModel(QObject* parent) : QAbstractTableModel(parent), separator_(SystemDecimalSeparator()) {}

void TTechReadModel::setRows(std::vector<TTechRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TTechReadModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TTechReadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant TTechReadModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return {};
    const TTechRow& row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == colButton ? QVariant() : TechCellText(row, index.row(), index.column(), separator_);
    case Qt::CheckStateRole:
        return index.column() == colButton ? QVariant(row.button() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
        return Background(row.Colour);
    case Qt::TextAlignmentRole:
        return int(index.column() == colButton ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TTechReadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Headings().value(section);
    return {};
}
