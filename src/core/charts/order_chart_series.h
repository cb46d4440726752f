#pragma once
// The five charts of an order, whose pictures are stored with it: fuel, path, speed and tachogram over
// time, and the daily movement.
#include "chart_series.h"
#include "core/fuel/order_charts.h"

#include <array>

enum TOrderChartKind { ocsFuel, ocsPath, ocsSpeed, ocsRPM, ocsDayMove, ocsCount };

std::array<TChartSeries, ocsCount> OrderChartSeries(const TOrderChartData& charts);
