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

// The part every block of a car starts with, on a cleared block: record type 2, the trip kind, the
// car's fields (number as given, volumes, sensors, extra inputs, description, the temperature
// voltage switch) and the recorder's (serial number, install and calibration dates, the calibrated
// flag, both tank tables). rows: the rows read, for FinishCarBlock; car: the car as stored.
THeaderFill StartCarBlock(TData& data, const QString& number, TOrderHeader& h, TCarRecordRows& rows, TCarData& car);
// The fields read from other tables, once the block's recorder is final: its first 8 temperature
// points (ascending U, each value × 100 rounded to the nearest integer, halves to even) and the car
// type's name when the car has a type.
THeaderFill FinishCarBlock(TData& data, const TCarRecordRows& rows, TOrderHeader& h);

// The car description record of a car file, not yet sealed: type 2, kind 0, the recorder's
// fields with versions 0, the car's fields, tank tables, temperature points and type name; the
// order fields, the carrier and the drivers stay 0.
THeaderFill FillCarRecord(TData& data, const QString& number, TOrderHeader& record);
