#pragma once
// Whether an order's state offers issuing, reading or closing: the window's buttons and the
// command line follow the same state row.
#include <QString>

enum class TOrderCommand { Issue, Read, Complete };

struct TOrderCommandVerdict {
    bool ok = false;
    QString reason; // why the command is not offered (empty when it is)
};

TOrderCommandVerdict OrderCommandAllowed(int state, TOrderCommand command);
