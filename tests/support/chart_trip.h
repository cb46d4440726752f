#pragma once
// A made-up trip for the chart window's tests, benchmarks and pictures: n one-minute samples of a
// two-tank car driving in waves, with a refuel a third of the way, a drain two thirds of the way and
// the recorder switched off once in between.
#include "core/charts/chart_data.h"
#include "core/files/kdd_file.h"
#include "core/fuel/calc_car.h"
#include "core/recorder/date_time.h"

#include <cmath>

inline TChartData ChartTrip(int n, const QDateTime& start = QDateTime(QDate(2024, 3, 1), QTime(6, 0)))
{
    TChartData d;
    d.header.SetCarNumber("А123ВС");
    d.header.SetOrderStartDate(start);
    d.header.SetOrderEndDate(start.addSecs(60ll * n));
    d.firstTime = DaysFromDateTime(start);
    d.tank1Vol = 300;
    d.tank2Vol = 200;
    d.tank2 = d.speed = d.tach = true;
    d.maxIdleRPM = 900;
    d.claimedCount = quint32(n);
    const int refuel = n / 3, drain = 2 * n / 3;
    double level = 30000; // centilitres in tank 1
    quint32 path = 0;
    for (int i = 0; i < n; ++i) {
        TKDDSample s;
        const bool moving = (i / 90) % 3 != 2;
        s.Flags = sfData | sfNew | sfEngine | (moving ? sfMoving : sfIdle);
        s.Speed = moving ? quint16(60 + 25 * std::sin(i / 17.0)) : 0;
        s.PathStep = quint16(s.Speed * 1000 / 60);
        path += s.PathStep;
        s.Path = path;
        s.RPM = moving ? quint16(1800 + 400 * std::sin(i / 11.0)) : 800;
        level -= moving ? 12 : 3;
        if (i >= refuel && i < refuel + 5) {
            level += 3000;
            s.Flags |= i == refuel ? sfIncStart : sfInc;
        }
        if (i >= drain && i < drain + 3) {
            level -= 2500;
            s.Flags |= i == drain ? sfDecStart : sfDec;
        }
        if (level < 500)
            level = 25000;
        if (i == n / 2)
            s.Flags |= sfPowerOff;
        s.Tank1 = qint32(level);
        s.Tank2 = 12000;
        s.UBoard = quint16(2750 + (i % 40));
        s.Temp = qint8(40);
        s.Count3 = quint16(i % 100);
        s.Inputs = (i / 200) % 2 ? 0x40 : 0;
        d.samples.push_back(s);
    }
    return d;
}

// The car of that trip as an order window hands it to the chart window's statistics.
inline TCalcCar ChartTripCar()
{
    TCalcCar car;
    car.CarTank1Vol = 300;
    car.CarTank2Vol = 200;
    car.CarSpeedType = 1;
    car.CarTachType = 1;
    return car;
}

// The data file image of a trip's data, as an order window keeps it.
inline QByteArray ChartTripImage(const TChartData& d)
{
    const int n = int(d.samples.size());
    TOrderHeader h = d.header;
    h.SetCarTank1Vol(quint16(d.tank1Vol));
    h.SetCarTank2Vol(quint16(d.tank2Vol));
    h.SetCarSpeedType(1);
    h.SetCarTachType(1);
    h.SetCarMaxIdleRPM(quint16(d.maxIdleRPM));
    h.Seal();
    const QDateTime start = DateTimeFromDays(d.firstTime);
    return BuildDataFileImage(h, d.samples, start, start.addSecs(60ll * (n - 1)));
}

inline QByteArray ChartTripImage(int n)
{
    return ChartTripImage(ChartTrip(n));
}
