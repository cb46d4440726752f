#include "report_chart_series.h"

#include "chart_kinds.h"
#include "day_move_series.h"

namespace {

TPointColour fiscalFuelColour(quint32 flags)
{
    TPointColour c = (flags & (sfIncStart | sfInc)) ? pcGreen : (flags & sfEngine) ? pcBlue : pcGrey;
    if (flags & (sfDecStart | sfDec))
        c = pcRed;
    if (!(flags & sfData))
        c = pcYellow;
    return c;
}

TChartSeries dayMove(const TChartData& d)
{
    std::vector<TDayMoveBar> bars;
    TDayMoveBuilder days(bars, d.firstTime);
    for (size_t i = 0; i < d.samples.size(); ++i)
        days.Add(d.SampleTime(i), IsCompleteMeasurement(d.samples[i]) && d.samples[i].Speed > 0);
    days.Close();
    return DayMoveSeries(bars, pcRed);
}

// One point a sample at its time; the rule gives the value and colour of a sample.
template <typename Rule> TChartSeries everySample(const TChartData& d, Rule rule)
{
    TChartSeries s;
    s.kind = 0;
    s.bottom = {d.firstTime, d.LastSampleTime()};
    for (size_t i = 0; i < d.samples.size(); ++i) {
        const auto [y, colour] = rule(d.samples[i]);
        s.addPoint(d.SampleTime(i), y, colour);
    }
    return s;
}

struct TValue {
    double y;
    TPointColour colour;
};

} // namespace

std::optional<TChartSeries> FiscalChartSeries(const QString& name, const TChartData& d)
{
    if (name == "PictureFT")
        return everySample(d, [&d](const TKDDSample& s) {
            return TValue{SampleValue(ckTanks, s, d), fiscalFuelColour(s.Flags)};
        });
    if (name == "PictureST")
        return everySample(d, [](const TKDDSample& s) {
            return TValue{double(s.Speed), IsCompleteMeasurement(s) ? pcBlue : pcGrey};
        });
    if (name == "PictureRPM") {
        TChartSeries rpm = everySample(d, [](const TKDDSample& s) {
            return IsCompleteMeasurement(s) ? TValue{double(s.RPM), pcBlue} : TValue{0, pcGrey};
        });
        rpm.idleLine = d.maxIdleRPM;
        rpm.idleColour = pcOlive;
        FitLeftAxisToLevelLine(rpm);
        return rpm;
    }
    if (name == "PictureLT") {
        double km = 0;
        return everySample(d, [&km](const TKDDSample& s) {
            if (IsCompleteMeasurement(s))
                km = s.Path / 1000.0;
            return TValue{km, pcBlue};
        });
    }
    if (name == "PictureDayMove")
        return dayMove(d);
    return std::nullopt;
}

std::optional<TChartSeries> MovementChartSeries(const QString& name, const TChartData& d, double d0, double d1)
{
    std::optional<TChartSeries> out;
    if (name == "PictureFT")
        out = everySample(d, [](const TKDDSample& s) { return TValue{double(s.Speed), pcBlue}; });
    else if (name == "PictureOB")
        out = everySample(d, [](const TKDDSample& s) { return TValue{double(s.RPM), pcBlue}; });
    else if (name == "Pictemp")
        out = everySample(d, [](const TKDDSample& s) { return TValue{s.Temp + 50.0, pcBlue}; });
    else if (name == "PicPower") {
        out.emplace();
        out->kind = 0;
        out->tickLabels = false;
        out->left = TAxisRange{-0.1, 1.2};
        for (size_t i = 0; i < d.samples.size(); ++i) {
            if (d.samples[i].Flags & sfSegStart)
                out->arrows.push_back({d.SampleTime(i), 0, 1});
            if (d.samples[i].Flags & sfSegEnd)
                out->arrows.push_back({d.SampleTime(i), 1, 0});
        }
    }
    if (out)
        out->bottom = {d0, d1};
    return out;
}
