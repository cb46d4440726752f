#pragma once
// What the calibration window draws for one tank: the cleaned, sorted points in volts (or ohms for
// current measurement) against litres, with the run-on to an empty and a full tank in red.
#include "core/calibration/grad_point.h"

#include <QChar>
#include <QString>
#include <vector>

struct TGradChartPoint {
    double x = 0;
    double y = 0;
    QString label;
    bool extension = false; // red: the run-on past the recorded points; blue otherwise
};

struct TGradChart {
    QString axisTitle;     // the bottom axis
    double tankVolume = 0; // the left axis runs from 0 to it
    std::vector<TGradChartPoint> points;
};

struct TGradChartCar {
    int measureType = 0; // CarFuelMeasureType (bit 7 masked off here)
    bool usePower = false;
    double tankVolume = 0;
};

// At most the first 20 points of the table are drawn; nothing for a tank volume of 0 or an unknown
// measurement type. separator: the desktop's decimal separator of the labels.
TGradChart BuildGradChart(const TGrad& table, const TGradChartCar& car, QChar separator);
