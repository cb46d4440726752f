#pragma once
// The five chart pictures of an order (fuel, path, speed, tachogram over time, daily movement),
// drawn from the chart data into images of the order window's picture size. Drawing text needs a
// QGuiApplication.
#include "order.h"

#include "core/fuel/order_charts.h"

#include <QSize>

inline constexpr QSize kOrderPictureSize(600, 290);

// An empty chart gives an empty picture.
TOrderPictures DrawOrderCharts(const TOrderChartData& charts, QSize size = kOrderPictureSize);

// The pictures of the order's samples for its car, from the series start.
void DrawOrderPictures(TOrder& order, const TCalcCar& car, QSize size = kOrderPictureSize);
