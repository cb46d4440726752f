#pragma once
// The orders list: the grid's columns of the orders that pass the filter, the details of one
// order, and deleting orders. Every value of the filter is bound as a parameter.
#include "core/browsing/order_filter.h"
#include "core/browsing/order_list_row.h"

#include <QStringList>
#include <optional>
#include <vector>

class TData;

// The WHERE condition of the filter with "?" for each value, and the values in order; empty for
// an empty filter. Texts match as parts ("%" and "_" typed by the user are no wildcards).
struct TBoundCondition {
    QString sql;
    QVariantList values;
};
TBoundCondition OrderFilterCondition(const TOrderFilter& filter);

// The rows in the order of the sort column's clause. False when the query failed (out then holds
// the rows read before the failure).
bool LoadOrdersList(TData& data, const TOrderFilter& filter, int sortColumn, std::vector<TOrderListRow>& out);

// What the details panel shows of one order.
struct TOrderDetails {
    QString pathName;
    QStringList drivers; // four lines, a missing name an empty line
    QString description; // OrderDescLong
};
std::optional<TOrderDetails> LoadOrderDetails(TData& data, int orderUid);

// Deletes the orders one by one, each in its own commit; stops at the first failure (E1801 for
// the statement, E1802 for the commit or rollback), the orders deleted before it stay deleted.
// An order that is no longer there counts as a failed statement. Returns how many were deleted.
int DeleteOrders(TData& data, const std::vector<int>& orderUids);

// The lists of the filter window.
bool LoadCarTypeNames(TData& data, QStringList& out);
bool LoadDriverSurnames(TData& data, QStringList& out);
