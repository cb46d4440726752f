#include "period_chart_series.h"

#include "chart_kinds.h"

#include <algorithm>

namespace {

TPointColour completeColour(const TKDDSample& s)
{
    return IsCompleteMeasurement(s) ? pcBlue : pcGrey;
}

TPointColour fuelColour(const TKDDSample& s)
{
    TPointColour c = (s.Flags & (sfIncStart | sfInc)) ? pcGreen : completeColour(s);
    if (s.Flags & (sfDecStart | sfDec))
        c = pcRed;
    if (!(s.Flags & sfEngine))
        c = pcGrey;
    return c;
}

TPointColour sensorColour(const TKDDSample& s)
{
    return !(s.Flags & sfData) ? pcYellow : (s.Flags & sfEngine) ? pcBlue : pcGrey;
}

struct TInput {
    int type;
    long double param;
    int bit;
    bool counter4;
};

TInput inputOf(int kind, const TCarData& car)
{
    if (kind == ckCount3)
        return {car.DInput3Type, car.DInput3Param, 0x40, false};
    return {car.DInput4Type, car.DInput4Param, 0x80, true};
}

// Every sample whose time lies in the period, in order.
template <typename Visit> void walkPeriod(const TChartData& d, double start, double end, Visit visit)
{
    for (size_t i = 0; i < d.samples.size(); ++i) {
        const double t = d.SampleTime(i);
        if (t > end)
            break;
        if (t >= start)
            visit(t, d.samples[i]);
    }
}

void distanceChart(TChartSeries& out, const TChartData& d, double start, double end)
{
    out.distanceX = true;
    // A one-tank car's second input holds a temperature, not fuel: tank 2 counts only when present.
    walkPeriod(d, start, end, [&out, &d](double, const TKDDSample& s) {
        if (IsCompleteMeasurement(s))
            out.addPoint(s.Path / 1000.0, SampleValue(ckTanks, s, d), pcBlue);
    });
    out.bottom = {0, 0};
    if (!out.x.empty()) {
        const auto [lo, hi] = std::minmax_element(out.x.begin(), out.x.end());
        out.bottom = {*lo, *hi};
    }
}

void inputChart(TChartSeries& out, const TCarData& car, const TChartData& d, double start, double end)
{
    const TInput in = inputOf(out.kind, car);
    bool state = false;
    walkPeriod(d, start, end, [&](double t, const TKDDSample& s) {
        if (in.type == 1) {
            const uint16_t count = in.counter4 ? s.Count4 : s.Count3;
            out.addPoint(t, in.param != 0 ? double(count / in.param) : double(count), pcBlue);
        } else if (in.type == 2 && ((s.Inputs & in.bit) != 0) != state) {
            state = !state;
            out.areaX.push_back(t);
            out.areaY.push_back(state ? 1 : 0);
        }
    });
}

// The value and colour of one sample of a time chart; `held` carries the value kinds 6 and 10 keep.
TPointColour timeValue(int kind, const TKDDSample& s, const TChartData& d, double& y, double& held)
{
    switch (kind) {
    case ckSpeed:
        y = s.Speed;
        return completeColour(s);
    case ckTank1:
    case ckTank2:
    case ckTanks:
        y = SampleValue(kind, s, d); // both tanks only when tank 2 is present, as for kind 7
        return fuelColour(s);
    case ckRPM:
        y = IsCompleteMeasurement(s) ? s.RPM : 0;
        return completeColour(s);
    case ckPath:
        if (IsCompleteMeasurement(s))
            held = s.Path / 1000.0;
        y = held;
        return pcBlue;
    case ckTemper:
    case ckEngineTemper: {
        const TPointColour c = sensorColour(s);
        if (c == pcBlue)
            held = SampleValue(kind, s, d);
        y = kind == ckTemper && c != pcBlue ? 0 : held;
        return c;
    }
    default:
        y = SampleValue(kind, s, d);
        return pcBlue;
    }
}

} // namespace

TChartSeries PeriodChartSeries(int kind, const TCarData& car, const TChartData& d, double start, double end)
{
    TChartSeries out;
    out.kind = kind == ckDigital3 ? ckCount3 : kind == ckDigital4 ? ckCount4 : kind;
    out.title =
        ChartTitle(out.kind, TInputTitles{car.AInputBak2Descr, car.AInput6Descr, car.DInput3Descr, car.DInput4Descr});
    out.bottom = {start, end};
    switch (out.kind) {
    case ckFlowPath:
        distanceChart(out, d, start, end);
        return out;
    case ckCount3:
    case ckCount4:
        inputChart(out, car, d, start, end);
        return out;
    case ckTank1:
        out.left = TAxisRange{0, TankAxisTop(car.CarTank1Vol)};
        break;
    case ckTank2:
        out.left = TAxisRange{0, TankAxisTop(car.CarTank2Vol)};
        break;
    case ckTanks:
        out.left = TAxisRange{0, TankAxisTop(double(car.CarTank1Vol) + car.CarTank2Vol)};
        break;
    default:
        break;
    }
    double held = 0;
    walkPeriod(d, start, end, [&](double t, const TKDDSample& s) {
        double y = 0;
        const TPointColour c = timeValue(out.kind, s, d, y, held);
        out.addPoint(t, y, c);
    });
    return out;
}
