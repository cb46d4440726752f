#pragma once
// A full carrier for the benchmarks: the records of a working day repeated until pages 128 ... 8191
// are full (44 records a page), with the car and tables the trip was generated for.
#include "core/decoding/protocol_decoder.h"
#include "trip/trip_generator.h"
#include "trip_file.h"

namespace benchcarrier {

constexpr size_t kCarrierRecords = (8192 - 128) * 44;

inline TDecodeCar benchCar()
{
    return tripfile::car();
}

inline TDecodeTables benchTables()
{
    return tripfile::tables();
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
