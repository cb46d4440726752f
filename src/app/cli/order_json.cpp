#include "order_json.h"

#include "core/fuel/fuel_actions_blob.h"
#include "core/recorder/date_time.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

const char* const kColumns[] = {
    "OrderUID", "GUID", "OrderState", "Original", "OrderComplete", "OrderStartDate", "OrderEndDate",
    "CreationDate", "CreatorName", "LastEditDate", "LastEditName", "OrderCompleteDate", "OrderCompleteName",
    "RecorderInitDate", "RecorderInitName", "RecorderReadDate", "RecorderReadName", "StartRecordDate",
    "EndRecordDate", "OrderFileName", "DocNum", "DocDate", "PathName", "Path", "CarNumber", "CarTypeName",
    "CarTank1Vol", "CarTank2Vol", "CarMinRPM", "CarMaxRPM", "CarMaxIdleRPM", "CarBestRPM", "CarTypGSM",
    "CarUsePowerForVolume", "CarUPower", "CarIncCriterion", "CarDecCriterion", "CarDescLong", "OrderDescLong",
    "RegSerNum", "CarrierSerNum", "Driver1Name", "Driver2Name", "Driver3Name", "Driver4Name", "PathReal",
    "PathRol", "AverSpeed", "AverSpeedTotal", "MaxSpeed", "EngineActiveTime", "EngineIdleTime", "StopTime",
    "TotalTime", "RolTime", "StartFuelVol1", "StartFuelVol2", "EndFuelVol1", "EndFuelVol2", "FuelExpIdle",
    "FuelExpTotal", "FuelExpTotalClean", "FuelIncCount", "TotalFuelInc", "FuelDecCount", "TotalFuelDec",
    "AverGSM", "AverRPM", "RegOffCount"};
const char* const kBinaryColumns[] = {"FuelGraph", "PathGraph", "SpeedGraph", "TachoGraph", "DailyMoveTimeGraph",
                                      "FuelActions"};
const char* const kTextBlobs[] = {"CarDescLong", "OrderDescLong"};

QString DateText(const QDateTime& t) { return t.toString("yyyy-MM-dd HH:mm:ss"); }

QJsonValue ColumnJson(const TDbRow& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull()) return QJsonValue::Null;
    for (const char* text : kTextBlobs)
        if (column == QLatin1String(text)) return row.text(column);
    if (v.typeId() == QMetaType::QDateTime) return DateText(v.toDateTime());
    if (v.typeId() == QMetaType::QString) return v.toString();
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

}  // namespace

QJsonObject OrderRowJson(const TDbRow& row)
{
    QJsonObject o;
    for (const char* column : kColumns) o[column] = ColumnJson(row, column);
    QJsonObject sizes;
    for (const char* column : kBinaryColumns) sizes[column] = row.bytes(column).size();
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
