#include "period_data.h"

#include "browsing/period_orders_query.h"
#include "core/interfaces/interaction.h"

bool CheckPeriodRange(const QDate& start, const QDate& stop, Interaction& ui)
{
    if (stop >= start)
        return true;
    ui.warning(QStringLiteral("Задан некорректный диапазон времени!"));
    return false;
}

PeriodData LoadPeriodData(TData& data, const QDate& start, const QDate& stop, const QString& carFilter,
                          QChar decimalSeparator)
{
    PeriodData result;
    result.loaded = LoadPeriodOrders(data, start, stop, carFilter, result.orders);
    result.rows.reserve(result.orders.size());
    for (const PeriodOrder& order : result.orders)
        result.rows.push_back(MakePeriodRow(order, decimalSeparator));
    result.footer = MakePeriodFooter(result.rows, decimalSeparator);
    return result;
}
