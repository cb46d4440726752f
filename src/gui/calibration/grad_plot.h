#pragma once
// The charts of the calibration windows on QCustomPlot.
#include "core/calibration/grad_chart.h"

#include <utility>
#include <vector>

class QCustomPlot;
class QWidget;

// A tank chart: title, left axis "Уровень топлива, л" from 0 to the tank volume, no legend.
QCustomPlot* NewTankPlot(const QString& title, QWidget* parent);
// Redraws a tank chart: blue line with aqua squares, run-on points red, labels when asked.
void DrawTankPlot(QCustomPlot& plot, const TGradChart& chart, bool showLabels);

// The temperature chart: bold title "График градуировки", axes "Вольты" and "Градусы".
QCustomPlot* NewTemperaturePlot(QWidget* parent);
void DrawTemperaturePlot(QCustomPlot& plot, const std::vector<std::pair<double, double>>& points);
