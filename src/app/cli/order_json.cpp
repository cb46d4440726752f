#include "order_json.h"

#include "core/fuel/fuel_actions_blob.h"
#include "core/recorder/date_time.h"
#include "reports/report_columns.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

const char* const kBinaryColumns[] = {"FuelGraph",  "PathGraph",          "SpeedGraph",
                                      "TachoGraph", "DailyMoveTimeGraph", "FuelActions"};
const char* const kTextBlobs[] = {"CarDescLong", "OrderDescLong"};

QString DateText(const QDateTime& t)
{
    return t.toString("yyyy-MM-dd HH:mm:ss");
}

QJsonValue ColumnJson(const TDbRow& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return QJsonValue::Null;
    for (const char* text : kTextBlobs)
        if (column == QLatin1String(text))
            return row.text(column);
    if (v.typeId() == QMetaType::QDateTime)
        return DateText(v.toDateTime());
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return v.toDouble();
}

QJsonArray FuelEventsJson(const QByteArray& blob)
{
    QJsonArray events;
    for (const TFuelAction& a : FuelActionsFromBlob(blob)) {
        const bool refuel = a.Amount >= 1;
        events.append(QJsonObject{{"start", DateText(DateTimeFromDays(a.StartTime))},
                                  {"end", DateText(DateTimeFromDays(a.EndTime))},
                                  {"kind", refuel ? "refuel" : "drain"},
                                  {"amount", a.Amount},
                                  {"litres", std::abs(a.Amount) / 100.0}});
    }
    return events;
}

} // namespace

QJsonObject OrderRowJson(const TDbRow& row)
{
    QJsonObject o;
    for (const QString& column : OrderReportColumns())
        o[column] = ColumnJson(row, column);
    QJsonObject sizes;
    for (const char* column : kBinaryColumns)
        sizes[column] = row.bytes(column).size();
    o["blobSizes"] = sizes;
    o["fuelEvents"] = FuelEventsJson(row.bytes("FuelActions"));
    return o;
}

QJsonObject OrderSummaryJson(const TDbRow& row)
{
    QJsonObject o;
    for (const char* column : {"OrderUID", "OrderState", "CarNumber", "OrderStartDate", "OrderEndDate", "GUID"})
        o[column] = ColumnJson(row, column);
    return o;
}
