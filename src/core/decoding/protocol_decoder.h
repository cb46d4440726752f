#pragma once
// Decoding the recorder's protocol records into the one-minute sample series.
#include "core/calibration/grad_point.h"
#include "core/decoding/converter_calibration.h"
#include "core/decoding/decode_car.h"
#include "core/decoding/kdd_sample.h"
#include "core/decoding/protokol_record.h"

#include <functional>
#include <optional>

// The three tables of a run, prepared by the caller (cleaned and sorted where the source asks).
struct TDecodeTables {
    TGrad Tank1, Tank2, Temp;
};

struct TDecodeSettings {
    bool UseDiffInADC = true;
    // Called for every decoded calibration header (the auxiliary window's calibration values).
    std::function<void(const TConverterCalibration&)> OnCalibration;
};

// A corrupt clock cannot make the series grow without bound: decoding stops at this many samples.
constexpr size_t kMaxProtocolSamples = 1'000'000;
// A clock record more than this far ahead of the running time is taken as invalid (a damaged
// year digit); a car parked for months is a gap like any other and is filled.
constexpr int64_t kMaxClockJumpSeconds = 366LL * 86400;

struct TDecodeReport {
    bool Truncated = false; // stopped at kMaxProtocolSamples
    bool HasCalibration = false;
    TConverterCalibration LastCalibration;
};

struct TDecodeResult {
    TKDDData Samples;
    double StartTime = 0; // the first valid clock (a date-time double; 0 when no clock was valid)
    double EndTime = 0;   // the running time after the last sample (0 likewise)
    TDecodeReport Report;
};

// The decoded series with its times; nothing when there are no records.
std::optional<TDecodeResult> DecodeProtocol(const TProtokolRecords& records, const TDecodeCar& car,
                                            const TDecodeTables& tables, const TDecodeSettings& settings);

// The same into out (emptied first, its storage reused), endTime, startTime and report. False
// when there are no records.
bool DecodeProtocol(const TProtokolRecords& records, const TDecodeCar& car, const TDecodeTables& tables,
                    const TDecodeSettings& settings, TKDDData& out, double& endTime, double& startTime,
                    TDecodeReport* report = nullptr);
