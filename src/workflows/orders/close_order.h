#pragma once
// Closing an order with "Выполнено": state "Выполнено", the report period set to the recorded
// span, stored and shown again as stored.
#include "order_context.h"

// True when the closed order was stored. A failed save leaves the order as it was: "Считано",
// its samples, its report period and its modified mark.
bool CloseOrder(TOrderContext& context);
