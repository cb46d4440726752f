#pragma once
// What one chart slot draws for a chart kind: the points with their colours, the axis rules of the
// kind and the idle-RPM line. The window draws it; the values, colours and axis ranges are fixed here.
#include "chart_data.h"

#include <QString>
#include <optional>
#include <vector>

enum TPointColour : quint8 { pcBlue, pcGrey, pcGreen, pcRed, pcYellow };

struct TAxisRange {
    double min = 0, max = 0;
    bool operator==(const TAxisRange&) const = default;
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
};

TChartSeries BuildChartSeries(int kind, const TChartData& data);

// The left axis the zoom rule sets: the kind's fixed range, else the smallest to the largest value.
TAxisRange ZoomRuleLeftAxis(const TChartSeries& series, const TChartData& data);

// The value a time chart shows for one sample, in its unit (the counters divided by their parameter,
// the inputs as 0 or 1); kinds 9 and 10 without their hold rule. For the export of the visible period.
double SampleValue(int kind, const TKDDSample& s, const TChartData& data);
