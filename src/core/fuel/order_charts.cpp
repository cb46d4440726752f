#include "core/fuel/order_charts.h"

#include "core/fuel/day_move.h"
#include "core/recorder/calc_datetime.h"

namespace {

// Round((T1 + T2) * 1.1), halves to even, in integers: 1.1 has no exact double, so 55 l would
// read 60.500000000000007 and round up.
int64_t FuelAxisMaximum(const TCalcCar& car)
{
    const int64_t tenths = (int64_t(car.CarTank1Vol) + car.CarTank2Vol) * 11;
    int64_t q = tenths / 10, r = tenths % 10;
    if (r < 0)
        r += 10, --q; // floor division for a negative volume
    return r > 5 || (r == 5 && (q & 1)) ? q + 1 : q;
}

} // namespace

TOrderChartData BuildOrderCharts(const TKDDData& series, const TCalcCar& car, double startTime)
{
    TOrderChartData d;
    const size_t n = series.size();
    d.Fuel.reserve(n), d.Path.reserve(n), d.Speed.reserve(n), d.RPM.reserve(n);
    d.FuelAxisMax = double(FuelAxisMaximum(car));
    d.BestRPM = car.CarBestRPM;

    TDayMoveBuilder days(d.DayMove, startTime, 1); // each bar at its date + 1 second
    double fuel = 0, path = 0;
    for (size_t i = 1; i <= n; ++i) {
        const TKDDSample& s = series[i - 1];
        const double x = AddSeconds(startTime, 60 * int64_t(i));
        const bool complete = IsCompleteMeasurement(s);
        if (complete) {
            fuel = double(FuelLevel(car, s.Tank1, s.Tank2)) / 100.0;
            path = s.Path / 1000.0;
        }
        d.Fuel.push_back({x, fuel});
        d.Path.push_back({x, path});
        d.Speed.push_back({x, complete ? double(s.Speed) : 0.0});
        d.RPM.push_back({x, complete ? double(s.RPM) : 0.0});
        days.Add(x, complete && s.Speed != 0);
    }
    days.Close();
    return d;
}
