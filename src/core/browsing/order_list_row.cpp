#include "order_list_row.h"

#include <algorithm>

namespace {

// -1, 0, 1 as the database compares two values of a column; NULLs are the smallest.
int compareText(const QString& a, const QString& b)
{
    if (a.isNull() != b.isNull())
        return a.isNull() ? -1 : 1;
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareTime(TListDate a, TListDate b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

struct Key {
    enum Field { Complete, DocNum, CarNumber, CarType, Start, End, Driver } field;
    bool descending = false;
};

int compareField(const TOrderListRow& a, const TOrderListRow& b, Key::Field f)
{
    switch (f) {
    case Key::Complete:
        return a.complete == b.complete ? 0 : (a.complete ? 1 : -1);
    case Key::DocNum:
        return compareText(a.docNum, b.docNum);
    case Key::CarNumber:
        return compareText(a.carNumber, b.carNumber);
    case Key::CarType:
        return compareText(a.carTypeName, b.carTypeName);
    case Key::Start:
        return compareTime(a.startDate, b.startDate);
    case Key::End:
        return compareTime(a.endDate, b.endDate);
    case Key::Driver:
        return compareText(a.driver1Name, b.driver1Name);
    }
    return 0;
}

// The keys of each column's ORDER BY clause (see the orders list query).
std::vector<Key> keysOf(int column)
{
    switch (column) {
    case olComplete:
        return {{Key::Complete}, {Key::Start, true}, {Key::CarNumber}};
    case olDocNum:
        return {{Key::DocNum}};
    case olCarNumber:
        return {{Key::CarNumber}, {Key::Start, true}};
    case olCarTypeName:
        return {{Key::CarType}, {Key::Start, true}, {Key::CarNumber}};
    case olEndDate:
        return {{Key::End, true}, {Key::CarNumber}};
    case olDriver1Name:
        return {{Key::Driver}, {Key::Start, true}};
    default:
        return {{Key::Start, true}, {Key::CarNumber}};
    }
}

} // namespace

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

void SortOrderRows(std::vector<TOrderListRow>& rows, int column)
{
    const std::vector<Key> keys = keysOf(column);
    std::stable_sort(rows.begin(), rows.end(), [&keys](const TOrderListRow& a, const TOrderListRow& b) {
        for (const Key& k : keys) {
            const int c = compareField(a, b, k.field);
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}
