#pragma once
// The charts of the period report: a chart kind drawn over the samples inside the period, with the
// report's own rules where they differ from the chart window's (complete samples in blue and others
// in grey, no hold of the sensor value of kind 9, every complete sample over distance for kind 7,
// the counter inputs drawn after the car's input type).
#include "chart_series.h"
#include "core/recorder/car_data.h"

// Kinds 1 … 14 over [start, end] (days); kinds 13 and 14 draw as 11 and 12. The series' title is the
// chart's title.
TChartSeries PeriodChartSeries(int kind, const TCarData& car, const TChartData& data, double start, double end);
