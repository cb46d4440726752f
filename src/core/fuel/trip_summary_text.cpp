#include "core/fuel/trip_summary_text.h"

#include "core/recorder/date_time.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTextStream>

namespace {

QString TimeText(double days)
{
    return DateTimeFromDays(days).toString(Qt::ISODate);
}

QJsonObject StatisticsJson(const TProtokolCalcData& c)
{
    return {{"AverSpeed", c.AverSpeed},
            {"AverSpeedTotal", c.AverSpeedTotal},
            {"MaxSpeed", c.MaxSpeed},
            {"PathReal", c.PathReal},
            {"PathRol", c.PathRol},
            {"EngineActiveTime", c.EngineActiveTime},
            {"EngineIdleTime", c.EngineIdleTime},
            {"StartFuelVol1", c.StartFuelVol1},
            {"StartFuelVol2", c.StartFuelVol2},
            {"EndFuelVol1", c.EndFuelVol1},
            {"EndFuelVol2", c.EndFuelVol2},
            {"FuelExpIdle", c.FuelExpIdle},
            {"FuelExpTotal", c.FuelExpTotal},
            {"FuelExpTotalClean", c.FuelExpTotalClean},
            {"FuelIncCount", c.FuelIncCount},
            {"TotalFuelInc", c.TotalFuelInc},
            {"FuelDecCount", c.FuelDecCount},
            {"TotalFuelDec", c.TotalFuelDec},
            {"StopTime", c.StopTime},
            {"TotalTime", c.TotalTime},
            {"MovingTime", c.TotalTime - c.StopTime},
            {"RolTime", c.RolTime},
            {"AverGSM", double(c.AverGSM)},
            {"AverRPM", c.AverRPM},
            {"RegOffCount", c.RegOffCount}};
}

QJsonArray FuelEventsJson(const TFuelActions& actions)
{
    QJsonArray out;
    for (const TFuelAction& a : actions) {
        const bool refuel = a.Amount >= 0;
        const int32_t centilitres = refuel ? a.Amount : -1 - a.Amount;
        out.append(QJsonObject{{"kind", refuel ? "refuel" : "drain"},
                               {"start", TimeText(a.StartTime)},
                               {"end", TimeText(a.EndTime)},
                               {"litres", centilitres / 100.0}});
    }
    return out;
}

} // namespace

QJsonObject TripSummaryJson(const TTripSummary& summary, const TTripSummarySource& source)
{
    return {{"file", source.file},
            {"car", source.car},
            {"records", source.records},
            {"start", TimeText(summary.decoded.StartTime)},
            {"end", TimeText(summary.decoded.EndTime)},
            {"samples", qint64(summary.decoded.Samples.size())},
            {"truncated", summary.decoded.Report.Truncated},
            {"filtered", source.filtered},
            {"statistics", StatisticsJson(summary.calc)},
            {"fuel_events", FuelEventsJson(summary.calc.FuelActions)}};
}

QByteArray SamplesCsv(const TKDDData& samples, double start)
{
    QByteArray text;
    QTextStream out(&text); // the C locale: no group separators, a point
    out << "minute,time,flags,speed_kmh,path_step_m,path_m,tank1_l,tank2,rpm,count3,count4,inputs,"
           "uboard_v,temp_c\n";
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const qint64 startSecs = qRound64(start * 86400.0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const TKDDSample& s = samples[i];
        const QDateTime t = epoch.addSecs(startSecs + qint64(i + 1) * 60);
        out << i << ',' << t.toString("yyyy-MM-dd HH:mm") << ",0x" << QString::number(s.Flags, 16) << ',' << s.Speed
            << ',' << s.PathStep << ',' << s.Path << ',' << QString::number(s.Tank1 / 100.0, 'f', 2) << ',' << s.Tank2
            << ',' << s.RPM << ',' << s.Count3 << ',' << s.Count4 << ',' << s.Inputs << ','
            << QString::number(s.UBoard / 100.0, 'f', 2) << ',' << (int(s.Temp) + 50) << '\n';
    }
    out.flush();
    return text;
}
