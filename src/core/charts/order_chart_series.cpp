#include "order_chart_series.h"

#include "day_move_series.h"

namespace {

TChartSeries lineSeries(const QString& title, const std::vector<TChartPoint>& points)
{
    TChartSeries s;
    s.kind = 0;
    s.title = title;
    s.x.reserve(points.size());
    s.y.reserve(points.size());
    s.colour.reserve(points.size());
    for (const TChartPoint& p : points)
        s.addPoint(p.X, p.Y, pcBlue);
    if (!points.empty())
        s.bottom = {points.front().X, points.back().X};
    return s;
}

} // namespace

std::array<TChartSeries, ocsCount> OrderChartSeries(const TOrderChartData& c)
{
    std::array<TChartSeries, ocsCount> out;
    out[ocsFuel] = lineSeries("Объем топлива / Время", c.Fuel);
    if (c.FuelAxisMax > 0)
        out[ocsFuel].left = TAxisRange{0, c.FuelAxisMax};
    out[ocsPath] = lineSeries("Пройденный путь / Время", c.Path);
    out[ocsSpeed] = lineSeries("Скорость / Время", c.Speed);
    out[ocsRPM] = lineSeries("Частота двигателя / Время", c.RPM);
    out[ocsRPM].idleLine = c.BestRPM;
    FitLeftAxisToLevelLine(out[ocsRPM]);
    out[ocsDayMove] = DayMoveSeries(c.DayMove, pcRed);
    out[ocsDayMove].title = "Суточная работа двигателя";
    return out;
}
