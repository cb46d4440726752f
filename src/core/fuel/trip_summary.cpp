#include "core/fuel/trip_summary.h"

#include "core/decoding/decode_order.h"
#include "core/fuel/calc_statistics.h"
#include "core/fuel/fuel_events.h"

namespace {

// The car record's values, with the tachogram line as the order header carries it.
TCalcCar CalcCarOf(const TCarData& car, const TOrderHeader& header)
{
    TCalcCar c = CalcCarFrom(car);
    c.CarBestRPM = header.CarBestRPM();
    return c;
}

} // namespace

TTripSummary SummarizeTrip(const TProtokolRecords& records, const TCarData& car, const TOrderHeader& header,
                           const TDecodeTables& tables, const TDecodeSettings& decoding, const TFilterSettings& filters)
{
    TTripSummary s;
    std::optional<TDecodeResult> decoded =
        DecodeProtocol(records, &car, tables, header.CarUsePowerForTemp() != 0, decoding);
    if (!decoded) {
        s.status = TTripSummary::NothingToDecode;
        return s;
    }
    s.decoded = std::move(*decoded);
    TKDDData& samples = s.decoded.Samples;
    const TCalcCar calcCar = CalcCarOf(car, header);
    double from = 0, to = 0;
    if (!MarkFuelEvents(samples, calcCar, filters) ||
        !CalcStatistics(samples, calcCar, s.calc, from, to, s.decoded.StartTime))
        s.status = TTripSummary::NoSamples;
    return s;
}
