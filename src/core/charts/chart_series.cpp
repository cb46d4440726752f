#include "chart_series.h"

#include "chart_kinds.h"

#include <algorithm>
#include <cmath>

namespace {

TPointColour engineColour(const TKDDData& s, size_t i)
{
    const bool running = i > 0 && (s[i].Flags & sfEngine) && (s[i - 1].Flags & sfEngine);
    return running ? pcBlue : pcGrey;
}

TPointColour fuelColour(const TKDDData& s, size_t i)
{
    TPointColour c = engineColour(s, i);
    if (s[i].Flags & (sfIncStart | sfInc))
        c = pcGreen;
    if (s[i].Flags & (sfDecStart | sfDec))
        c = pcRed;
    if (!(s[i].Flags & sfData))
        c = pcYellow;
    return c;
}

TPointColour sensorColour(const TKDDData& s, size_t i)
{
    return (s[i].Flags & sfData) ? engineColour(s, i) : pcYellow;
}

double counter(uint16_t count, long double param)
{
    return param != 0 ? double(count / param) : double(count);
}

int inputBit(int kind)
{
    return kind == ckDigital3 ? 0x40 : 0x80;
}

void buildDistanceChart(TChartSeries& out, const TChartData& d)
{
    double last = 0;
    for (const TKDDSample& s : d.samples) {
        if (!IsCompleteMeasurement(s))
            continue;
        const double km = s.Path / 1000.0;
        if (km == last)
            continue;
        last = km;
        // Whole litres; a level below zero (a sensor fault) counts as empty, not as billions of litres.
        const qint64 level = d.tank2 ? qint64(s.Tank1) + s.Tank2 : qint64(s.Tank1);
        const quint32 litres = quint32(std::max<qint64>(level, 0) / 100);
        out.addPoint(km, litres, pcBlue);
    }
    out.bottom = {0, out.x.empty() ? 0 : *std::max_element(out.x.begin(), out.x.end())};
}

void buildDigitalChart(TChartSeries& out, const TChartData& d)
{
    const int bit = inputBit(out.kind);
    bool state = false;
    for (size_t i = 0; i < d.samples.size(); ++i) {
        const bool on = (d.samples[i].Inputs & bit) != 0;
        if (on == state)
            continue;
        state = on;
        out.areaX.push_back(d.SampleTime(i));
        out.areaY.push_back(on ? 1 : 0);
    }
}

// Kinds 9 and 10 hold their last value and take a new one only from a blue sample.
void buildHeldChart(TChartSeries& out, const TChartData& d)
{
    double held = 0;
    for (size_t i = 0; i < d.samples.size(); ++i) {
        const TPointColour c = sensorColour(d.samples, i);
        if (c == pcBlue)
            held = SampleValue(out.kind, d.samples[i], d);
        out.addPoint(d.SampleTime(i), held, c);
    }
}

void buildTimeChart(TChartSeries& out, const TChartData& d)
{
    double lastPath = 0;
    for (size_t i = 0; i < d.samples.size(); ++i) {
        const TKDDSample& s = d.samples[i];
        const double t = d.SampleTime(i);
        switch (out.kind) {
        case ckTank1:
        case ckTank2:
        case ckTanks:
            if (out.kind == ckTank2 && !d.tank2)
                return;
            out.addPoint(t, SampleValue(out.kind, s, d), fuelColour(d.samples, i));
            break;
        case ckRPM:
            out.addPoint(t, s.RPM, (s.Flags & sfOverRev) ? pcRed : pcBlue);
            break;
        case ckPath:
            if (IsCompleteMeasurement(s))
                lastPath = s.Path / 1000.0;
            out.addPoint(t, lastPath, s.Speed > 0 ? pcRed : pcBlue);
            break;
        default:
            out.addPoint(t, SampleValue(out.kind, s, d), pcBlue);
            break;
        }
    }
}

} // namespace

double SampleValue(int kind, const TKDDSample& s, const TChartData& d)
{
    switch (kind) {
    case ckSpeed:
        return s.Speed;
    case ckTank1:
        return s.Tank1 / 100.0;
    case ckTank2:
        return s.Tank2 / 100.0;
    case ckTanks:
        return (d.tank2 ? double(s.Tank1) + s.Tank2 : s.Tank1) / 100.0;
    case ckRPM:
        return s.RPM;
    case ckPath:
        return s.Path / 1000.0;
    case ckPower:
        return s.UBoard / 100.0;
    case ckTemper:
        return s.Tank2 / 100.0;
    case ckEngineTemper:
        return s.Temp + 50;
    case ckCount3:
        return counter(s.Count3, d.header.DInput3Param());
    case ckCount4:
        return counter(s.Count4, d.header.DInput4Param());
    case ckDigital3:
    case ckDigital4:
        return (s.Inputs & inputBit(kind)) ? 1 : 0;
    default:
        return 0;
    }
}

TChartSeries BuildChartSeries(int kind, const TChartData& d)
{
    TChartSeries out;
    out.kind = kind;
    out.title = ChartTitle(kind, d.header);
    out.bottom = {d.firstTime, d.LastSampleTime()};
    const size_t n = d.samples.size();
    if (kind != ckFlowPath && !IsDigitalKind(kind)) {
        out.x.reserve(n);
        out.y.reserve(n);
        out.colour.reserve(n);
    }
    switch (kind) {
    case ckFlowPath:
        out.distanceX = true;
        buildDistanceChart(out, d);
        break;
    case ckDigital3:
    case ckDigital4:
        buildDigitalChart(out, d);
        break;
    case ckTemper:
    case ckEngineTemper:
        buildHeldChart(out, d);
        break;
    default:
        buildTimeChart(out, d);
        break;
    }
    if (kind == ckRPM)
        out.idleLine = d.maxIdleRPM;
    const TAxisRange zoomed = ZoomRuleLeftAxis(out, d);
    if (kind == ckTank1 || kind == ckTank2 || kind == ckTanks || kind == ckFlowPath || IsDigitalKind(kind))
        out.left = zoomed;
    return out;
}

double TankAxisTop(double litres)
{
    return std::round(litres * 1.1);
}

void FitLeftAxisToLevelLine(TChartSeries& s)
{
    double top = s.idleLine.value_or(0);
    for (double v : s.y)
        top = std::max(top, v);
    s.left = TAxisRange{0, top > 0 ? top * 1.1 : 1};
}

TAxisRange ZoomRuleLeftAxis(const TChartSeries& s, const TChartData& d)
{
    switch (s.kind) {
    case ckTank1:
        return {0, TankAxisTop(d.tank1Vol)};
    case ckTank2:
        return {0, TankAxisTop(d.tank2Vol)};
    case ckTanks:
    case ckFlowPath:
        return {0, TankAxisTop(double(d.tank1Vol) + d.tank2Vol)};
    case ckDigital3:
    case ckDigital4:
        return {0, 2};
    default:
        break;
    }
    if (s.y.empty())
        return {0, 0};
    const auto [lo, hi] = std::minmax_element(s.y.begin(), s.y.end());
    return {*lo, *hi};
}
