#pragma once
// The workflow states of an order and what each allows in its window.
#include <QString>
#include <cstdint>

enum TOrderState : int { osCreated = 0, osIssued = 1, osCompleted = 2, osRead = 3 };

struct TOrderStateRow {
    QString Label;              // lblState
    uint32_t Colour = 0;        // RGB of the label
    bool Editable = false;      // the order fields
    bool CanIssue = false;      // "Выдать"
    bool CanRead = false;       // "Чтение"
    bool CanComplete = false;   // "Выполнено"
    bool CompleteChecked = false;  // the hidden check box "Выполнено"
};

// The row of a state. A number outside 0 ... 3 (a damaged row) allows nothing and shows no label.
TOrderStateRow OrderStateRow(int state);
