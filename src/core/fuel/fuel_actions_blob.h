#pragma once
// The refuels and drains of an order as they are stored in T_Orders.FuelActions: a signed 32-bit
// little-endian count, then that many 20-byte events in list order.
#include "core/fuel/fuel_action.h"

#include <QByteArray>

QByteArray FuelActionsToBlob(const TFuelActions& actions);

// The events of a stored blob. A blob shorter than its count claims, shorter than the count
// itself, or with a negative count gives an empty list.
TFuelActions FuelActionsFromBlob(const QByteArray& blob);
