#pragma once
// Stored orders as JSON: every column by its name, dates as "yyyy-MM-dd HH:mm:ss", times in
// seconds and volumes in litres as stored, binary blobs as their sizes, the fuel events decoded.
#include "db_row.h"

#include <QJsonObject>

QJsonObject OrderRowJson(const TDbRow& row);
// Number, state, car, period and GUID.
QJsonObject OrderSummaryJson(const TDbRow& row);
