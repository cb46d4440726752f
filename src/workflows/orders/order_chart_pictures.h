#pragma once
// The five chart pictures of an order (fuel, path, speed, tachogram over time, daily movement), drawn
// by the chart builder into images of the order window's picture size. The workflows draw no widgets:
// the application installs the builder's painter at start-up. Without one the pictures stay empty,
// and drawing says so loudly in the log.
#include "order.h"

#include "core/charts/chart_series.h"
#include "core/fuel/order_charts.h"

#include <QSize>
#include <functional>

inline constexpr QSize kOrderPictureSize(600, 290);

// Draws a chart into a picture of a logical size at a scale (the signature of RenderChartPicture).
using TChartPainter = std::function<QImage(const TChartSeries&, QSize, double)>;
void SetChartPainter(TChartPainter painter);

// An empty chart gives an empty picture.
TOrderPictures DrawOrderCharts(const TOrderChartData& charts, QSize size = kOrderPictureSize);

// The pictures of the order's samples for its car, from the series start.
void DrawOrderPictures(TOrder& order, const TCalcCar& car, QSize size = kOrderPictureSize);
