#pragma once
// What the order window shows of its order: the fields, the statistics with the fuel event list,
// the state with the commands it allows, and which fields can be edited.
#include "order_controls.h"

#include "orders/order.h"

#include <QStringList>

// The car and driver lists (emptied, then filled; the four driver lists alike).
void FillOrderLists(TOrderControls& c, const QStringList& cars, const QStringList& drivers);
void ShowOrderFields(TOrderControls& c, const TOrder& order);
void ShowOrderStatistics(TOrderControls& c, const TOrder& order);
void ShowOrderState(TOrderControls& c, const TOrderStateRow& row);
void ApplyEditable(TOrderControls& c, bool on);
