#include "fuel_export_query.h"
#include "core/recorder/date_time.h"

#include "data.h"

bool LoadFuelExportOrders(TData& data, const QDate& from, const QDate& to, std::vector<FuelExportOrder>& out)
{
    out.clear();
    std::vector<TDbRow> rows;
    const QString sql = QStringLiteral("SELECT OrderUID, OrderStartDate, OrderEndDate, CarNumber, FuelExpTotal"
                                       " FROM T_Orders WHERE (OrderEndDate >= ?) AND (OrderEndDate <= ?)");
    if (!data.Select(sql, {MidnightOf(from), MidnightOf(to)}, rows))
        return false;
    out.reserve(rows.size());
    for (const TDbRow& row : rows) {
        FuelExportOrder o;
        o.orderUid = row.integer("OrderUID");
        o.orderStartDate = row.value("OrderStartDate").toDateTime();
        o.orderEndDate = row.value("OrderEndDate").toDateTime();
        o.carNumber = row.text("CarNumber");
        if (!row.isNull("FuelExpTotal"))
            o.fuelExpTotal = row.real("FuelExpTotal");
        out.push_back(std::move(o));
    }
    return true;
}
