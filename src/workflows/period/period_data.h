#pragma once
// Period data: the rows and the footer of the period data window (and of "kemsys-cli period") for
// a period and optionally a part of a car number.
#include "core/period/period_rows.h"

#include <QDate>
#include <vector>

class TData;
class Interaction;

struct PeriodData {
    std::vector<PeriodOrder> orders;
    std::vector<PeriodRow> rows;
    PeriodFooter footer;
    bool loaded = false; // false when the database failed (the rows read before it stay)
};

// The stop date earlier than the start date: warning "Задан некорректный диапазон времени!".
// True when the range may be loaded.
bool CheckPeriodRange(const QDate& start, const QDate& stop, Interaction& ui);

PeriodData LoadPeriodData(TData& data, const QDate& start, const QDate& stop, const QString& carFilter,
                          QChar decimalSeparator);
