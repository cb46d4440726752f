#pragma once
// What one chart draws: the points with their colours, the axis rules of the kind and the idle-RPM
// line; for the pictures also day bars and arrows. The chart window, the order pictures and the
// report pictures draw it with one builder; the values, colours and axis ranges are fixed here.
#include "chart_data.h"

#include <QString>
#include <optional>
#include <vector>

enum TPointColour : quint8 { pcBlue, pcGrey, pcGreen, pcRed, pcYellow, pcOlive, pcDarkGreen };
inline constexpr int kPointColourCount = pcDarkGreen + 1;

struct TAxisRange {
    double min = 0, max = 0;
    bool operator==(const TAxisRange&) const = default;
};

// One day of a movement chart: its moving time as a time of day, labelled with its date.
struct TChartBar {
    double x = 0;       // days
    double seconds = 0; // moving time that day
    QString label;      // "dd.MM.yyyy"
};

// A vertical arrow at x from one height to another (the ignition on and off marks).
struct TChartArrow {
    double x = 0; // days
    double from = 0, to = 0;
};

struct TChartSeries {
    int kind = -1;
    QString title;
    std::vector<double> x, y;         // the line; x in days, or km for kind 7
    std::vector<TPointColour> colour; // one per point of the line
    std::vector<double> areaX, areaY; // kinds 13 and 14: the stepped area's change points
    bool distanceX = false;
    TAxisRange bottom;              // fixed bottom axis
    std::optional<TAxisRange> left; // fixed left axis; none: automatic
    std::optional<double> idleLine; // kind 5: the car's maximum idle RPM
    TPointColour idleColour = pcYellow;
    std::vector<TChartBar> bars; // the left axis then counts seconds shown as hours and minutes
    TPointColour barColour = pcRed;
    std::vector<TChartArrow> arrows;
    TPointColour arrowColour = pcDarkGreen;
    bool tickLabels = true; // false: neither axis shows its numbers

    void addPoint(double px, double py, TPointColour c)
    {
        x.push_back(px);
        y.push_back(py);
        colour.push_back(c);
    }
    bool empty() const { return y.empty() && areaY.empty() && bars.empty() && arrows.empty(); }
};

TChartSeries BuildChartSeries(int kind, const TChartData& data);

// The top of a fuel axis: the tank volume in litres with a tenth of headroom, rounded.
double TankAxisTop(double litres);

// A fixed left axis from 0 that holds both the values and the level line, with a tenth above.
void FitLeftAxisToLevelLine(TChartSeries& series);

// The left axis the zoom rule sets: the kind's fixed range, else the smallest to the largest value.
TAxisRange ZoomRuleLeftAxis(const TChartSeries& series, const TChartData& data);

// The value a time chart shows for one sample, in its unit (the counters divided by their parameter,
// the inputs as 0 or 1); kinds 9 and 10 without their hold rule. For the export of the visible period.
double SampleValue(int kind, const TKDDSample& s, const TChartData& data);
