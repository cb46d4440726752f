#pragma once
// The order header an issue writes into the carrier, from the order and the database, and the
// recorder's input configuration for the car.
#include "order.h"

#include "cars/car_record.h"
#include "core/recorder/car_data.h"

#include <cstdint>

class TData;

// Register 8: bit 0 tachometer type 2, bit 1 speed type 2, bit 3 a digital input 3 or 4 in use
// as type 0. The high 32 bits stay 0.
uint64_t InputFlagsRegister(const TCarData& car);
// The date-time's 8-byte double as a register value: register 10 of a calibration order.
uint64_t DateTimeRegister(double now);
// Register 10 of a trip order: the lowest byte of the date-time's 8-byte double.
uint64_t InitStampRegister(double now);

// Every field of the trip-order header but the check value, from the order's fields and the rows
// of its car, its recorder (tank tables, temperature points) and the car type. carrierSerial and
// now: the carrier's serial text and the initialisation time. car: the car as stored.
THeaderFill FillIssueHeader(const TOrder& order, TData& data, const QString& carrierSerial, const QDateTime& now,
                            TOrderHeader& header, TCarData& car);
