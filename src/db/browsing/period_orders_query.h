#pragma once
// The read-back orders whose recorded data overlap a period, with only the columns the period data
// grid shows (an order row also holds six picture and event blobs).
#include "core/period/period_rows.h"

#include <QDate>
#include <QStringList>
#include <vector>

class TData;

// Orders in the states 2 and 3 whose recorded span holds the start day's midnight, holds the stop
// day's midnight, or lies between the two, ordered by OrderStartDate. carFilter: a part of the car
// number ("" or "Все" for every car). False when the query failed (out then holds the rows read
// before the failure).
bool LoadPeriodOrders(TData& data, const QDate& start, const QDate& stop, const QString& carFilter,
                      std::vector<PeriodOrder>& out);

// The car list of the period data window: "SELECT CarNumber FROM T_Cars ORDER BY CarNumber".
bool LoadCarNumbers(TData& data, QStringList& out);

inline const QString kAllCars = QStringLiteral("Все");
