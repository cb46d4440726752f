#pragma once
// The data of the order's five charts (drawn into the pictures stored with the order): fuel, path,
// speed and tachogram over time, one point a sample one minute apart from startTime + 1 min,
// and the daily movement bars.
#include "core/decoding/kdd_sample.h"
#include "core/fuel/calc_car.h"
#include "core/fuel/day_move.h"

#include <QDate>
#include <QString>
#include <vector>

struct TChartPoint {
    double X = 0; // date-time
    double Y = 0;
};

struct TOrderChartData {
    std::vector<TChartPoint> Fuel;    // litres ("Объем топлива / Время")
    std::vector<TChartPoint> Path;    // km ("Пройденный путь / Время")
    std::vector<TChartPoint> Speed;   // km/h ("Скорость / Время")
    std::vector<TChartPoint> RPM;     // rev/min ("Частота двигателя / Время")
    double FuelAxisMax = 0;           // the fuel chart's left axis runs from 0 to this
    double BestRPM = 0;               // the tachogram's horizontal line
    std::vector<TDayMoveBar> DayMove; // "Суточная работа двигателя"
};

TOrderChartData BuildOrderCharts(const TKDDData& series, const TCalcCar& car, double startTime);
