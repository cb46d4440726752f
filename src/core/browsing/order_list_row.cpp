#include "order_list_row.h"

QDate ListDateDay(TListDate d)
{
    if (d == kNoDate)
        return {};
    const qint64 days = d >= 0 ? d / 86400 : -((-d + 86399) / 86400);
    return QDate(1899, 12, 30).addDays(days);
}

int EffectiveSortColumn(int column)
{
    switch (column) {
    case olComplete:
    case olDocNum:
    case olCarNumber:
    case olCarTypeName:
    case olEndDate:
    case olDriver1Name:
        return column;
    default:
        return olStartDate;
    }
}
