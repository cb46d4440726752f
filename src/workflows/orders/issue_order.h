#pragma once
// Issuing an order: the carrier is checked (and cleared when the user agrees), the order header
// is written into it, the recorder's inputs, clock and recording mode are set, and the order
// becomes "Выдано".
#include "order_context.h"

// True when the carrier was initialised and the order saved in its new state.
bool IssueOrder(TOrderContext& context);

// The "Выдать" command: asks first for an order marked completed; tells the user when it is done.
bool RunIssueCommand(TOrderContext& context);
