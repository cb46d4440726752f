#pragma once
// The charts of a ten-hour trip across midnight (02.03.2026 21:36 on), for the order pictures.
#include "core/fuel/order_charts.h"

#include <cmath>

inline TOrderChartData SampleOrderCharts()
{
    TOrderChartData charts;
    for (int i = 0; i < 600; ++i) {
        const double x = 46083.9 + i / 1440.0;
        charts.Fuel.push_back({x, 300 - i * 0.1});
        charts.Path.push_back({x, i * 0.3});
        charts.Speed.push_back({x, 40 + 30 * std::sin(i / 20.0)});
        charts.RPM.push_back({x, 1400 + 300 * std::cos(i / 15.0)});
    }
    charts.FuelAxisMax = 550;
    charts.BestRPM = 1500;
    charts.DayMove = {{46083 + 1 / 86400.0, QDate(2026, 3, 2), "02.03.2026", 140},
                      {46084 + 1 / 86400.0, QDate(2026, 3, 3), "03.03.2026", 300}};
    return charts;
}
