#pragma once
// The fuel-actions data set: one row a refuel or drain with StartDateTime, StopDateTime,
// TypeAction ("заправка" / "слив") and VolumeAction (litres), earliest first. An event of amount 0
// gives no row.
#include "report_data.h"

#include "core/fuel/fuel_action.h"

std::vector<TReportRow> FuelActionRows(const TFuelActions& actions);

// The list FuelActions of a report and its switch HasFuelActions (true when the list has rows).
void PutFuelActions(TReportData& data, const TFuelActions& actions);
