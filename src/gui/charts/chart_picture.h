#pragma once
// A chart drawn into a picture by the chart builder, for the pictures stored with an order and the
// pictures of the reports. `logical` is the size in device-independent pixels, `scale` multiplies it
// up to the target's resolution (lines and text scale with it): the image has logical × scale pixels.
// Needs a QApplication; works under QT_QPA_PLATFORM=offscreen.
#include "core/charts/chart_series.h"

#include <QImage>
#include <QSize>

QImage RenderChartPicture(const TChartSeries& series, QSize logical, double scale = 1.0);

// Lets the order workflows draw their pictures with this builder (the programs call it at start-up).
void InstallOrderPicturePainter();
