#include "orders_list_query.h"
#include "core/recorder/date_time.h"

#include "data.h"
#include "like_pattern.h"

#include <QHash>

namespace {

const QString kListSql = QStringLiteral("SELECT OrderComplete, DocNum, CarNumber, CarTypeName, "
                                        "DATEDIFF(SECOND FROM TIMESTAMP '1899-12-30 00:00' TO OrderStartDate), "
                                        "DATEDIFF(SECOND FROM TIMESTAMP '1899-12-30 00:00' TO OrderEndDate), "
                                        "Driver1Name, OrderUID FROM T_Orders");

QString orderByOf(int sortColumn)
{
    switch (EffectiveSortColumn(sortColumn)) {
    case olComplete:
        return "ORDER BY OrderComplete, OrderStartDate DESC, CarNumber";
    case olDocNum:
        return "ORDER BY DocNum";
    case olCarNumber:
        return "ORDER BY CarNumber, OrderStartDate DESC";
    case olCarTypeName:
        return "ORDER BY CarTypeName, OrderStartDate DESC, CarNumber";
    case olEndDate:
        return "ORDER BY OrderEndDate DESC, CarNumber";
    case olDriver1Name:
        return "ORDER BY Driver1Name, OrderStartDate DESC";
    default:
        return "ORDER BY OrderStartDate DESC, CarNumber";
    }
}

// Repeated texts (car numbers, types, drivers) share one copy in the list.
class TextPool {
public:
    QString take(const QVariant& v)
    {
        if (v.isNull())
            return {};
        const QString s = v.toString();
        auto it = pool_.constFind(s);
        if (it != pool_.constEnd())
            return *it;
        pool_.insert(s, s);
        return s;
    }

private:
    QHash<QString, QString> pool_;
};

} // namespace

TBoundCondition OrderFilterCondition(const TOrderFilter& f)
{
    QStringList parts;
    QVariantList values;
    if (!f.carNumber.isEmpty())
        parts << ContainsCondition("CarNumber", f.carNumber, values);
    if (!f.carType.isEmpty())
        parts << ContainsCondition("CarTypeName", f.carType, values);
    if (!f.driver.isEmpty()) {
        QStringList any;
        for (int i = 1; i <= 4; ++i)
            any << ContainsCondition(QString("Driver%1Name").arg(i), f.driver, values);
        parts << "(" + any.join(" OR ") + ")";
    }
    if (f.state == OrderStateFilter::Complete)
        parts << "(OrderComplete > 0)";
    if (f.state == OrderStateFilter::Incomplete)
        parts << "(OrderComplete = 0)";
    if (f.usePeriod) {
        // The bounds are the midnights of the two days, as the dates are compared.
        const QDateTime s = MidnightOf(f.from), e = MidnightOf(f.to);
        parts << "(((OrderStartDate >= ?) AND (OrderStartDate <= ?)) OR ((OrderEndDate >= ?) AND (OrderEndDate <= ?)))";
        values << s << e << s << e;
    }
    return {parts.join(" AND "), values};
}

bool LoadOrdersList(TData& data, const TOrderFilter& filter, int sortColumn, std::vector<TOrderListRow>& out)
{
    out.clear();
    const TBoundCondition where = OrderFilterCondition(filter);
    QString sql = kListSql;
    if (!where.sql.isEmpty())
        sql += "\nWHERE " + where.sql;
    sql += "\n" + orderByOf(sortColumn);
    TextPool pool;
    return data.SelectEach(sql, where.values, [&](const QSqlQuery& q) {
        TOrderListRow r;
        r.complete = q.value(0).toInt() != 0;
        r.docNum = q.value(1).toString();
        r.carNumber = pool.take(q.value(2));
        r.carTypeName = pool.take(q.value(3));
        // Dates come as seconds: converting a hundred thousand timestamps to local date-times
        // would take longer than the whole query.
        const QVariant start = q.value(4), end = q.value(5);
        r.startDate = start.isNull() ? kNoDate : start.toLongLong();
        r.endDate = end.isNull() ? kNoDate : end.toLongLong();
        r.driver1Name = pool.take(q.value(6));
        r.orderUid = q.value(7).toInt();
        out.push_back(std::move(r));
        return true;
    });
}

std::optional<TOrderDetails> LoadOrderDetails(TData& data, int orderUid)
{
    std::optional<TDbRow> row;
    if (!data.SelectOne("SELECT PathName, OrderDescLong, Driver1Name, Driver2Name, Driver3Name, Driver4Name "
                        "FROM T_Orders WHERE OrderUID = ?",
                        {orderUid}, row) ||
        !row)
        return std::nullopt;
    TOrderDetails d;
    d.pathName = row->text("PathName");
    d.description = row->text("OrderDescLong");
    for (int i = 1; i <= 4; ++i)
        d.drivers << row->text(QString("Driver%1Name").arg(i));
    return d;
}

int DeleteOrders(TData& data, const std::vector<int>& orderUids)
{
    const TOpCodes codes{
        QStringLiteral("E1801: Ошибка при удалении: Информация не удалена! Попробуйте повторить операцию"),
        QStringLiteral("E1802: Ошибка при удалении! Попробуйте повторить операцию")};
    int deleted = 0;
    for (int uid : orderUids) {
        const bool ok = data.RunOperation(codes, [&] {
            // The engine answers a delete that matched nothing with one row of NULLs.
            std::optional<TDbRow> gone;
            return data.SelectOne("DELETE FROM T_Orders WHERE OrderUID = ? RETURNING OrderUID", {uid}, gone) && gone &&
                   !gone->isNull("OrderUID");
        });
        if (!ok)
            break;
        ++deleted;
    }
    return deleted;
}

namespace {

bool loadTexts(TData& data, const QString& sql, QStringList& out)
{
    out.clear();
    return data.SelectEach(sql, {}, [&](const QSqlQuery& q) {
        out << q.value(0).toString();
        return true;
    });
}

} // namespace

bool LoadCarTypeNames(TData& data, QStringList& out)
{
    return loadTexts(data, "SELECT TypeName FROM T_CarTypes ORDER BY TypeName", out);
}

bool LoadDriverSurnames(TData& data, QStringList& out)
{
    return loadTexts(data, "SELECT DISTINCT DriverSName FROM T_Drivers ORDER BY DriverSName", out);
}
