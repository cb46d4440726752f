#pragma once
// A protocol's trip as the command line reports it: decoded with the order's car record and the
// given tables, levels filtered, refuels and drains marked, statistics computed.
#include "core/decoding/protocol_decoder.h"
#include "core/fuel/protokol_calc_data.h"
#include "core/recorder/car_data.h"
#include "core/recorder/order_header.h"
#include "core/settings/filter_settings.h"

struct TTripSummary {
    enum Status {
        Ok,
        NothingToDecode, // no records or no car number: nothing else is set
        NoSamples,       // decoded, but the series is empty: no statistics
    } status = Ok;
    TDecodeResult decoded; // the series marked with refuels and drains
    TProtokolCalcData calc;
};

TTripSummary SummarizeTrip(const TProtokolRecords& records, const TCarData& car, const TOrderHeader& header,
                           const TDecodeTables& tables, const TDecodeSettings& decoding,
                           const TFilterSettings& filters);
