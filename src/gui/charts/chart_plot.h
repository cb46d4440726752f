#pragma once
// The chart builder on QCustomPlot: draws a chart kind's series (one graph per colour over the same
// keys, so adaptive sampling keeps working), the stepped area of the digital inputs, the idle-RPM
// line, and the event strip. Plot keys of time charts are seconds of wall-clock time (shown as UTC,
// so no daylight-saving shift enters).
#include "core/charts/chart_series.h"
#include "core/charts/event_strip.h"

#include <optional>

class QCustomPlot;
class QCPGraph;

double PlotKey(double days);
double DaysOfKey(double key);

// A title row above the axis rect, horizontal panning and zooming.
void SetupChartPlot(QCustomPlot& plot);
// Clears the plot and draws the series; axes as the kind's rules say.
void DrawChart(QCustomPlot& plot, const TChartSeries& series);
// Line width of every graph: 2 in the flat view, 1 in the "3D" view.
void SetChartLineWidth(QCustomPlot& plot, int width);
// The key of the drawn point nearest to key, over every graph of the plot (each colour of a line is
// a graph of its own); nothing when the plot has no point.
std::optional<double> NearestPointKey(const QCustomPlot& plot, double key);

void SetupEventStrip(QCustomPlot& plot);
void DrawEventStrip(QCustomPlot& plot, const TEventStrip& strip, TAxisRange bottom);
