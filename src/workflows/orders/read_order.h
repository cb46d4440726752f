#pragma once
// Reading a used carrier, or a protocol file saved from one, back into the order.
#include "order_context.h"

// Result codes of the reads.
enum TReadResult : int { rrDone = 0, rrFailed = 1, rrStopped = 2, rrStoppedWithMessage = 3 };

// Both reads change the order only when they succeed: a stopped read leaves it as it was.
// The header and the protocol from the recorder, the stored order loaded when the carrier holds
// one (after MayLoadOtherOrder agreed, asked before the protocol is read), then processing and
// the carrier's read date.
int ReadOrderFromCarrier(TOrderContext& context);
// The same from Order.ProtocolFileName; no device is touched.
int ReadOrderFromFile(TOrderContext& context);

// The "Чтение" command: the read by the order's mode and the message of its outcome. True when
// the order was read.
bool RunReadCommand(TOrderContext& context);
