#pragma once
// The orders of the fuel export: every order whose end date lies in the period, with the four
// values the file holds.
#include "core/export/fuel_export_text.h"

#include <QDate>
#include <vector>

class TData;

// OrderEndDate from the first day's midnight up to the last day's midnight, in the order the
// database returns them. False when the query failed.
bool LoadFuelExportOrders(TData& data, const QDate& from, const QDate& to, std::vector<FuelExportOrder>& out);
