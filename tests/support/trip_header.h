#pragma once
// The order header an office would issue for the test car of the trip tests.
#include "core/recorder/car_data.h"
#include "core/recorder/order_header.h"

// The tank table of the test car's tanks (slightly curved), as a recorder row or a header keeps it:
// by voltage, or for a current-measured sensor by its resistance (10 ... 100 ohms).
QByteArray TestTankTable(double litres, bool byResistance = false);

// The test car: two tanks, speed and tachometer sensors, 24 V supply, voltage-measured tank
// sensors with tables that are slightly curved.
TCarData TestTripCar();

// A sealed trip-order header of a car (by default the test car).
TOrderHeader TestTripHeader(const TCarData& car = TestTripCar());
