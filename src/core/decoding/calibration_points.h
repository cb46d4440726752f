#pragma once
// A calibration run recorded on a carrier: the points the operator took for both tanks and the
// converter-calibration block that came with them.
#include "core/calibration/grad_point.h"
#include "core/decoding/converter_calibration.h"
#include "core/decoding/protokol_record.h"

#include <functional>

struct TCalibrationRun {
    TGrad Tank1, Tank2;          // one point each per calibration point of the run; VAL 0
    TConverterCalibration Block; // the last calibration header and chunks
    bool HasBlock = false;
};

// Every record from the first to the last: a type 10 record with bit 7 of byte 2 is a point (tank 1
// values and the supply voltage), the type 12 record after it gives tank 2's values; types 18 and
// 20 ... 34 fill the converter-calibration block. onBlock is called for every calibration header.
TCalibrationRun DecodeCalibrationPoints(const TProtokolRecords& records, bool useDiffInADC,
                                        const std::function<void(const TConverterCalibration&)>& onBlock = {});
