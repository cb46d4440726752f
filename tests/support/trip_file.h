#pragma once
// A car with its tank and temperature tables for generated trips, and a trip made by the
// simulator's trip generator, decoded as a read would decode it and written as the data file of an
// order (the report tests and the benchmarks read it as a stored order's file). Users link kemtrip.
#include "core/decoding/protocol_decoder.h"
#include "core/files/kdd_file.h"
#include "core/recorder/date_time.h"
#include "trip/trip_generator.h"

namespace tripfile {

inline TDecodeCar car()
{
    TDecodeCar c;
    c.CarTank1Vol = 250;
    c.CarTank2Vol = 100;
    c.CarUPower = 2400;
    c.CarSpeedType = 1;
    c.CarSpeedK = 3000;
    c.CarTachType = 1;
    c.CarTachK = 2;
    c.CarMinRPM = 400;
    c.CarMaxIdleRPM = 900;
    c.CarMaxRPM = 3000;
    c.AInput6Type = 1;
    return c;
}

inline TDecodeTables tables()
{
    TDecodeTables t;
    for (int i = 0; i < 20; ++i) {
        t.Tank1.push_back(TGradPoint{.U = 500.0 + i * 700, .VAL = i * 13.0});
        t.Tank2.push_back(TGradPoint{.U = 500.0 + i * 700, .VAL = i * 5.0});
    }
    for (int i = 0; i < 8; ++i)
        t.Temp.push_back(TGradPoint{.U = i * 300.0, .VAL = 12000.0 - i * 1500});
    return t;
}

struct Trip {
    TKDDData samples; // empty when the scenario is not one or does not decode
    double start = 0, end = 0;
};

inline Trip Decode(const QString& scenarioText)
{
    TTripScenario sc;
    QString error;
    Trip t;
    if (!ParseTripScenario(scenarioText, sc, error))
        return t;
    const TDecodeCar c = car();
    const TDecodeTables tt = tables();
    DecodeProtocol(GenerateTrip(sc, c, tt).records, c, tt, {}, t.samples, t.end, t.start);
    return t;
}

// The data file of the trip in dir for the header's car; its path, empty when it was not written.
inline QString WriteDataFile(const QString& dir, const Trip& trip, const TOrderHeader& header)
{
    QString path;
    if (!SaveDataFile(dir, header, trip.samples, nullptr, DateTimeFromDays(trip.start), DateTimeFromDays(trip.end),
                      &path))
        path.clear();
    return path;
}

} // namespace tripfile
