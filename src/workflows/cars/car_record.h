#pragma once
// A car and the recorder installed in it, copied from the database into a block in the layout of
// the order header: the car description record of a car file, and the car part of a trip order's
// header.
#include "core/recorder/car_data.h"
#include "core/recorder/order_header.h"
#include "db_row.h"

class TData;

enum class THeaderFill { Filled, NoCarOrRecorder, DatabaseError };

struct TCarRecordRows {
    TDbRow car;
    TDbRow recorder;
};

// The car's row and the row of the recorder installed in it; NoCarOrRecorder when either is missing
// (a car without a recorder has no record).
THeaderFill FindCarRecordRows(TData& data, const QString& number, TCarRecordRows& rows);

// The car fields of the block (number as given, volumes, sensors, extra inputs, description, the
// temperature voltage switch); returns the car as stored.
TCarData CarRowToHeader(const TDbRow& carRow, const QString& number, TOrderHeader& h);
// Install and calibration dates, the calibrated flag and both tank tables of the recorder's row.
void RecorderRowToHeader(const TDbRow& recorderRow, TOrderHeader& h);
// The first 8 temperature points of the block's recorder (ascending U), each value × 100 rounded
// to the nearest integer, halves to even.
bool TemperatureToHeader(TData& data, TOrderHeader& h);
// The car type's name, when the car has a type.
bool CarTypeToHeader(TData& data, const TDbRow& carRow, TOrderHeader& h);

// The car description record of a car file, not yet sealed: type 2, kind 0, the recorder's
// fields with versions 0, the car's fields, tank tables, temperature points and type name; the
// order fields, the carrier and the drivers stay 0.
THeaderFill FillCarRecord(TData& data, const QString& number, TOrderHeader& record);
