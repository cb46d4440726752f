#pragma once
// A full carrier for the benchmarks: the records of a working day repeated until pages 128 ... 8191
// are full (44 records a page), with the car and tables the trip was generated for.
#include "core/decoding/protocol_decoder.h"
#include "trip/trip_generator.h"

namespace benchcarrier {

constexpr size_t kCarrierRecords = (8192 - 128) * 44;

inline TDecodeCar benchCar()
{
    TDecodeCar car;
    car.CarTank1Vol = 250;
    car.CarTank2Vol = 100;
    car.CarUPower = 2400;
    car.CarSpeedType = 1;
    car.CarSpeedK = 3000;
    car.CarTachType = 1;
    car.CarTachK = 2;
    car.CarMinRPM = 400;
    car.CarMaxIdleRPM = 900;
    car.CarMaxRPM = 3000;
    car.AInput6Type = 1;
    return car;
}

inline TDecodeTables benchTables()
{
    TDecodeTables t;
    for (int i = 0; i < 20; ++i) {
        TGradPoint p;
        p.U = 500 + i * 700;
        p.VAL = i * 13.0;
        t.Tank1.push_back(p);
        p.VAL = i * 5.0;
        t.Tank2.push_back(p);
    }
    for (int i = 0; i < 8; ++i) {
        TGradPoint p;
        p.U = i * 300;
        p.VAL = 12000 - i * 1500;
        t.Temp.push_back(p);
    }
    return t;
}

// Records of a working day repeated until the carrier (times the factor) is full.
inline TProtokolRecords carrier(size_t factor)
{
    TTripScenario sc;
    QString error;
    ParseTripScenario("tank1 200\ntank2 80\ndrive 90 70 14\nidle 15 2\npark 30\nrefuel 60 4\n"
                      "drive 120 60 12\ndrain 10 2\npoweroff 45\nidle 5 2\nrepeat 400",
                      sc, error);
    const TTrip trip = GenerateTrip(sc, benchCar(), benchTables());
    TProtokolRecords out;
    out.reserve(kCarrierRecords * factor);
    while (out.size() < kCarrierRecords * factor)
        out.insert(out.end(), trip.records.begin(), trip.records.end());
    out.resize(kCarrierRecords * factor);
    return out;
}

} // namespace benchcarrier
