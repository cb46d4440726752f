#include "orders_list.h"

#include "core/interfaces/interaction.h"

void TOrdersList::LoadOrders()
{
    ::LoadOrdersList(data_, filter_, sortColumn_, rows_);
    // The details always belong to a listed row: an order the filter hides is no longer current.
    if (CurrentRow() < 0)
        current_ = rows_.empty() ? -1 : rows_.front().orderUid;
    showDetails();
}

void TOrdersList::SortBy(int column)
{
    sortColumn_ = column;
    LoadOrders();
}

void TOrdersList::SetFilter(const TOrderFilter& filter)
{
    filter_ = filter;
    LoadOrders();
}

int TOrdersList::CurrentRow() const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].orderUid == current_)
            return int(i);
    return -1;
}

void TOrdersList::SelectOrder(int orderUid)
{
    current_ = orderUid;
    showDetails();
}

void TOrdersList::showDetails()
{
    details_.reset();
    if (current_ >= 0)
        details_ = LoadOrderDetails(data_, current_);
}

int TOrdersList::DeleteOrders(const std::vector<int>& orderUids)
{
    if (orderUids.empty())
        return 0;
    int deleted = 0;
    if (ui_.askYesNo(QStringLiteral("Вы хотите удалить из базы данных?"))) {
        deleted = ::DeleteOrders(data_, orderUids);
        if (deleted > 0)
            current_ = -1;
    }
    LoadOrders();
    return deleted;
}
