#pragma once
// An order made from a carrier header or a protocol file: the window's fields from the header,
// and the new order the device window opens when no issued order matches what it read.
#include "order_context.h"

// The order's fields from the header; state "Выдано", modified. asNew: the order gets no number
// and is inserted by its next save.
void FillFromHeader(TOrder& order, const TOrderHeader& header, bool asNew);

// A new order filled from the header; with save, stored and numbered. False when it was not stored.
bool OpenHeaderAsOrder(TOrderContext& context, const TOrderHeader& header, bool save);
// A new order read from the protocol file (FileMode set here); with save, stored and numbered.
bool OpenProtocolFileAsOrder(TOrderContext& context, const QString& fileName, bool save);
