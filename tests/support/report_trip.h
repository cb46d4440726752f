#pragma once
// A trip made by the simulator's trip generator and decoded as a read would decode it, written as
// the data file of an order: the report tests and benchmarks read it as a stored order's file.
// Users link kemtrip.
#include "core/decoding/protocol_decoder.h"
#include "core/files/kdd_file.h"
#include "core/recorder/date_time.h"
#include "trip/trip_generator.h"

#include <gtest/gtest.h>

namespace reporttrip {

inline TDecodeCar car()
{
    TDecodeCar c;
    c.CarTank1Vol = 250;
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
    for (int i = 0; i < 20; ++i)
        t.Tank1.push_back(TGradPoint{.U = 500.0 + i * 700, .VAL = i * 13.0});
    for (int i = 0; i < 8; ++i)
        t.Temp.push_back(TGradPoint{.U = i * 300.0, .VAL = 12000.0 - i * 1500});
    return t;
}

struct Trip {
    TKDDData samples;
    double start = 0, end = 0;
};

inline Trip Decode(const QString& scenarioText)
{
    TTripScenario sc;
    QString error;
    EXPECT_TRUE(ParseTripScenario(scenarioText, sc, error)) << error.toStdString();
    const TTrip trip = GenerateTrip(sc, car(), tables());
    Trip t;
    EXPECT_TRUE(DecodeProtocol(trip.records, car(), tables(), {}, t.samples, t.end, t.start));
    return t;
}

// The data file of the trip in dir for the header's car; its path.
inline QString WriteDataFile(const QString& dir, const Trip& trip, const TOrderHeader& header)
{
    QString path;
    EXPECT_TRUE(SaveDataFile(dir, header, trip.samples, nullptr, DateTimeFromDays(trip.start),
                             DateTimeFromDays(trip.end), &path));
    return path;
}

} // namespace reporttrip
