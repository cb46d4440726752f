#pragma once
// The equipment vocabulary: the item lists whose 0-based indexes the car and car-type columns
// store. The cars and car-types windows offer exactly these items in this order.
#include "core/recorder/recorder_codes.h"

#include <QStringList>

namespace equipment {
// CarSpeedType (cars window); also DefaultSpeedType and DefaultTachType (car-types window).
const QStringList& SpeedTypes();
// CarTachType (cars window).
const QStringList& TachTypes();
// Bits 0 ... 6 of CarFuelMeasureType.
const QStringList& FuelMeasureMethods();
// AInputBak2Type: the second main input.
const QStringList& AInputBak2Types();
// AInput6Type: the second additional input.
const QStringList& AInput6Types();
// DInput3Type, DInput4Type.
const QStringList& DInputTypes();
// DInput3Level, DInput4Level.
const QStringList& DInputLevels();
// Rows of the temperature sensor grid of the second main input (type 1), columns
// AInputBak2R0, AInputBak2T0, AInputBak2Param, AInputBak2RObr in this order.
const QStringList& TempSensorParamCaptions();

} // namespace equipment
