#pragma once
// One row of the orders list: only what the grid shows, compact, so that a list of a hundred
// thousand orders stays small.
#include <QDate>
#include <QString>
#include <limits>
#include <vector>

// A date column as whole seconds since 1899-12-30 00:00 of wall-clock time: compact, and quick to
// compare. kNoDate stands for NULL.
using TListDate = qint64;
inline constexpr TListDate kNoDate = std::numeric_limits<qint64>::min();
QDate ListDateDay(TListDate d);

struct TOrderListRow {
    int orderUid = 0;
    bool complete = false; // OrderComplete not 0
    QString docNum;
    QString carNumber;
    QString carTypeName;
    TListDate startDate = kNoDate;
    TListDate endDate = kNoDate;
    QString driver1Name;
};

// The grid's columns; Uid is hidden.
enum OrderListColumn {
    olComplete = 0,
    olDocNum,
    olCarNumber,
    olCarTypeName,
    olStartDate,
    olEndDate,
    olDriver1Name,
    olUid,
    olColumnCount
};

// The sort column that a header click gives: columns without an order of their own (the start
// date, the hidden key, none) give the default order, marked on the start date column.
int EffectiveSortColumn(int column);
