#include "period_orders_query.h"
#include "core/recorder/date_time.h"

#include "data.h"
#include "like_pattern.h"

namespace {

const QString kPeriodSql = QStringLiteral(
    "SELECT OrderUID, StartRecordDate, EndRecordDate, CarNumber, PathReal, FuelExpTotal, AverGSM, PathName"
    " FROM T_Orders WHERE ((OrderState=2) OR (OrderState=3))"
    " AND (((StartRecordDate<=?) AND (EndRecordDate>=?))"
    " OR ((StartRecordDate<=?) AND (EndRecordDate>=?))"
    " OR ((StartRecordDate>=?) AND (EndRecordDate<=?)))");

PeriodOrder orderOf(const TDbRow& row)
{
    PeriodOrder o;
    o.orderUid = row.integer("OrderUID");
    o.startRecordDate = row.value("StartRecordDate").toDateTime();
    o.endRecordDate = row.value("EndRecordDate").toDateTime();
    o.carNumber = row.text("CarNumber");
    o.pathReal = row.real("PathReal");
    o.fuelExpTotal = row.real("FuelExpTotal");
    o.averGSM = row.real("AverGSM");
    o.pathName = row.text("PathName");
    return o;
}

} // namespace

bool LoadPeriodOrders(TData& data, const QDate& start, const QDate& stop, const QString& carFilter,
                      std::vector<PeriodOrder>& out)
{
    out.clear();
    // The bounds are the midnights of the two days.
    const QDateTime s = MidnightOf(start);
    const QDateTime e = MidnightOf(stop);
    QString sql = kPeriodSql;
    QVariantList values{s, s, e, e, s, e};
    if (!carFilter.isEmpty() && carFilter != kAllCars) {
        sql += " AND " + ContainsCondition("CarNumber", carFilter, values);
    }
    sql += " ORDER BY OrderStartDate";
    std::vector<TDbRow> rows;
    const bool ok = data.Select(sql, values, rows); // a failure keeps the rows fetched before it
    out.reserve(rows.size());
    for (const TDbRow& row : rows)
        out.push_back(orderOf(row));
    return ok;
}

bool LoadCarNumbers(TData& data, QStringList& out)
{
    out.clear();
    std::vector<TDbRow> rows;
    if (!data.Select("SELECT CarNumber FROM T_Cars ORDER BY CarNumber", {}, rows))
        return false;
    for (const TDbRow& row : rows)
        out << row.text("CarNumber");
    return true;
}
