#pragma once
// The charts the order report and the movement report show as pictures, each with its report's
// value and colour rules, over all samples of the order's data file at their sample times.
#include "chart_series.h"

#include <QString>
#include <optional>

// "PictureFT" (fuel), "PictureST" (speed), "PictureRPM" (revolutions with the maximum idle RPM),
// "PictureLT" (distance), "PictureDayMove" (moving time a day); nothing for any other name.
std::optional<TChartSeries> FiscalChartSeries(const QString& name, const TChartData& data);

// "PictureFT" (speed, as stored in km/h), "PictureOB" (revolutions), "Pictemp" (engine temperature:
// the signed byte + 50), "PicPower" (ignition on and off arrows, axes without numbers), on a bottom
// axis from d0 to d1 (days); nothing for any other name.
std::optional<TChartSeries> MovementChartSeries(const QString& name, const TChartData& data, double d0, double d1);
