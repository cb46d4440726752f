#pragma once
// The sealed header that a calibration order leaves on a carrier for the car and its recorder.
#include "core/recorder/order_header.h"

inline TOrderHeader CalibrationOrderHeader(const QString& car, const QString& recorder, const QString& carrier)
{
    TOrderHeader h;
    h.SetRecordType(hdr::RecordTypeValue);
    h.SetCarNumber(car);
    h.SetRegSerNum(recorder);
    h.SetCarrierSerNum(carrier);
    h.SetKind(kOrderKindCalibration);
    h.Seal();
    return h;
}
