#include "order_state.h"

TOrderStateRow OrderStateRow(int state)
{
    switch (state) {
    case osCreated: return {QStringLiteral("Создано"), 0x0000FF, true, true, false, false, false};
    case osIssued: return {QStringLiteral("Выдано"), 0xFF0000, false, false, true, false, false};
    case osCompleted: return {QStringLiteral("Выполнено"), 0x008000, false, false, false, false, true};
    case osRead: return {QStringLiteral("Считано"), 0xCD7B3F, false, false, true, true, false};
    default: return {};
    }
}
