#pragma once
// The daily movement as a bar chart: one bar a day at its date, its moving time on a time-of-day axis.
#include "chart_series.h"
#include "core/fuel/day_move.h"

TChartSeries DayMoveSeries(const std::vector<TDayMoveBar>& bars, TPointColour colour);
