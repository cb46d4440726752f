#pragma once
// What the orders list window does, below the window: the loaded rows with their sort order, the
// filter and its label, the current order with its details, and deleting. The window only shows it.
#include "db/browsing/orders_list_query.h"

class Interaction;
class TData;

class TOrdersList {
public:
    TOrdersList(TData& data, Interaction& ui) : data_(data), ui_(ui) {}
    TData& data() const { return data_; }
    Interaction& ui() const { return ui_; }

    // Reads the rows again with the filter, in the order of the sort column; keeps the current
    // order when it is still listed, else the first row becomes current.
    // A failure keeps what was read, silently.
    void LoadOrders();
    // A header click: the rows read again in the order of the column's clause, so that they come
    // in the database's own order (its collation) and with what changed since the last load.
    void SortBy(int column);
    int SortColumn() const { return sortColumn_; }
    // The column whose header shows the sort mark.
    int MarkedColumn() const { return EffectiveSortColumn(sortColumn_); }

    // Stores the filter and reloads.
    void SetFilter(const TOrderFilter& filter);
    // "Окно фильтра" pressed or released: the condition is dropped (and the label says so).
    void ClearFilter() { SetFilter({}); }
    const TOrderFilter& Filter() const { return filter_; }
    TFilterLabel Label() const { return OrderFilterLabel(filter_); }

    const std::vector<TOrderListRow>& Rows() const { return rows_; }
    // Index of the current order's row, -1 when it is not listed.
    int CurrentRow() const;
    int CurrentOrder() const { return current_; }
    // Selecting a row makes its order current and reads its details.
    void SelectOrder(int orderUid);
    const std::optional<TOrderDetails>& Details() const { return details_; }

    // "Удалить": asks, then deletes the orders in the given order until one fails; reloads in every
    // case. Returns how many were deleted.
    int DeleteOrders(const std::vector<int>& orderUids);

private:
    void showDetails();

    TData& data_;
    Interaction& ui_;
    std::vector<TOrderListRow> rows_;
    TOrderFilter filter_;
    int sortColumn_ = -1;
    int current_ = -1;
    std::optional<TOrderDetails> details_;
};
