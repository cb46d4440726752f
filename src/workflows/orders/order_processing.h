#pragma once
// What both reads (carrier and protocol file) do once the header and the records are in the
// order: take the car record, then decode, mark fuel events, compute statistics, draw the five
// pictures and make the data file image.
#include "order_context.h"

// Where the records came from: the messages and the car values taken over differ.
enum class TReadSource { Carrier, File };

// The car the order is processed for: the T_Cars row of the header's car, else the header's own
// car fields. False on a database error (no message of its own).
bool TakeOrderCar(TOrder& order, TData& data, TReadSource source);

// Result 0 with the order in state "Считано", or 3 after an error message.
int ProcessOrder(TOrderContext& context, TReadSource source);

// The car values that fuel events, statistics and pictures read.
TCalcCar OrderCalcCar(const TOrder& order);
