// src/gui/reports/report_pictures.h
#pragma once
// The charts a report shows as pictures, drawn by the shared chart builder. `logical` is the picture
// object's size in device-independent pixels; `scale` multiplies it up to the printer's resolution
// (lines and text scale with it), so the image has logical × scale pixels.
#include "core/charts/chart_data.h"
#include "core/recorder/car_data.h"

#include <QImage>
#include <QString>

// The order report: "PictureFT", "PictureST", "PictureRPM", "PictureLT", "PictureDayMove"; a null image for any other
// name.
QImage FiscalPicture(const QString& name, const TChartData& data, QSize logical, double scale);
// The movement report: "PictureFT", "PictureOB", "Pictemp", "PicPower", the bottom axis from d0 to d1
// (days since 1899-12-30); a null image for any other name.
QImage MovementPicture(const QString& name, const TChartData& data, double d0, double d1, QSize logical, double scale);
// The period report: a chart kind 1 … 14 over [start, end] (days); title receives the chart's title.
QImage PeriodPicture(int kind, const TCarData& car, const TChartData& data, double start, double end, QSize logical,
                     double scale, QString* title);
