#pragma once
// The axis rules of the chart window as plain functions: zooming, the scroll step, the period the
// statistics describe, and the conversions between time and distance for the distance chart.
#include "chart_data.h"
#include "chart_series.h"

#include <optional>

// Zoom by p percent: with r the range, both ends move r × (p − 100) / 100 inwards
// (125 halves the range, 75 widens it by half).
TAxisRange ZoomAxis(TAxisRange r, double percent);

// The step of a scroll over a visible time range of that many seconds: a quarter of it in whole
// seconds, with the days of the step limited to 7.
qint64 ScrollStepSeconds(double visibleSeconds);

// The visible range clipped to the data, or nothing when it does not overlap the data.
std::optional<TAxisRange> ClipToData(TAxisRange visible, const TChartData& data);

// The time of the first sample at or past d km; 0 when there is none.
double TimeAtDistance(const TChartData& data, double km);
// 0 before the first sample; the distance of the first complete sample at or after t; the largest
// distance when there is none.
double DistanceAtTime(const TChartData& data, double t);

// The date dialog's check: the day lies within the data's first and last sample days.
bool DateWithinData(const QDate& day, const TChartData& data);
// The range a chosen day is shown with: half a day before and after it.
TAxisRange DayRange(const QDate& day);
// The range a double click centres on a point: 12 hours either side.
TAxisRange AroundPoint(double x);
