#include "core/charts/chart_kinds.h"
#include "core/recorder/date_time.h"
#include "fuel_action_rows.h"
#include "report_sets.h"
#include "report_text.h"

const QString kPeriodPicture1 = QStringLiteral("PictureChart1");
const QString kPeriodPicture2 = QStringLiteral("PictureChart2");

namespace {

// A time in seconds as hours: the raw quotient and "%.1f".
void putHours(TReportRow& row, const QString& name, int32_t seconds)
{
    PutReal(row, name, seconds / 3600.0);
}

// Centilitres as litres.
void putLitres(TReportRow& row, const QString& name, int32_t centilitres)
{
    PutReal(row, name, centilitres / 100.0);
}

QString chartTitle(int kind, const TCarData& car)
{
    TOrderHeader h;
    StoreCarInHeader(car, h);
    return ChartTitle(kind, h);
}

} // namespace

TReportRow PeriodReportRow(const TPeriodReportInput& in)
{
    const TProtokolCalcData& c = in.calc;
    TReportRow row;
    row.insert("CarNumber", in.car.CarNumber);
    PutDateTime(row, "BeginDateTime", DateTimeFromDays(in.periodStart));
    PutDateTime(row, "EndDateTime", DateTimeFromDays(in.periodEnd));
    row.insert("DocNum", in.header.DocNum());
    row.insert("DocDate", ReportRawDateTime(in.header.DocDate()));
    row.insert("DocDate_text", ReportDateText(in.header.DocDate()));
    row.insert("PathName", in.header.PathName());
    PutInteger(row, "AverSpeed", c.AverSpeed);
    PutInteger(row, "PathReal", c.PathReal);
    putHours(row, "EngineActiveTime", c.EngineActiveTime);
    putHours(row, "StopTime", c.StopTime);
    PutReal(row, "AverGSM", double(c.AverGSM));
    PutInteger(row, "AverSpeedTotal", c.AverSpeedTotal);
    PutInteger(row, "MaxSpeed", c.MaxSpeed);
    PutInteger(row, "PathRol", c.PathRol);
    putHours(row, "EngineIdleTime", c.EngineIdleTime);
    putHours(row, "RolTime", c.RolTime);
    PutInteger(row, "AverRPM", c.AverRPM);
    putLitres(row, "StartFuelVol1", c.StartFuelVol1);
    putLitres(row, "EndFuelVol1", c.EndFuelVol1);
    PutInteger(row, "FuelIncCount", c.FuelIncCount);
    putLitres(row, "TotalFuelInc", c.TotalFuelInc);
    PutInteger(row, "FuelDecCount", c.FuelDecCount);
    putLitres(row, "TotalFuelDec", c.TotalFuelDec);
    // Kept in hundredths of a litre, as the statistics hold it (it is never computed: always 0).
    PutReal(row, "FuelExpIdle", c.FuelExpIdle);
    putLitres(row, "FuelExpTotal", c.FuelExpTotal);
    putLitres(row, "FuelExpTotalClean", c.FuelExpTotalClean);
    return row;
}

TReportData PeriodReportData(const TPeriodReportInput& in, bool hasData)
{
    TReportData d;
    d.fields = PeriodReportRow(in);
    PutFuelActions(d, in.calc.FuelActions);
    const bool charts = hasData && (in.upperKind != -1 || in.lowerKind != -1);
    const std::pair<QString, int> chartSlots[] = {{kPeriodPicture1, in.upperKind}, {kPeriodPicture2, in.lowerKind}};
    for (size_t i = 0; i < 2; ++i) {
        const bool shown = charts && chartSlots[i].second != -1;
        d.switches[chartSlots[i].first] = shown;
        d.fields.insert(QString("Chart%1Title").arg(i + 1),
                        shown ? chartTitle(chartSlots[i].second, in.car) : QString());
    }
    return d;
}
