#pragma once
// Storing an order in its T_Orders row and loading it back, with every question, check and
// message of the order window. Both run in the main transaction of TData and talk to the user
// through its Interaction.
#include "order.h"

class TData;

struct TOrderStorage {
    TData& Data;
    QString DataPath;   // where the data files of read orders are written
};

// Validates the order and inserts (a new order) or updates its row; true when stored. A failed
// save leaves the row as it was and the order modified; a new order stays new.
bool SaveOrder(TOrder& order, TOrderStorage& storage);

// Fills the order from the row with that number. False (E1701) when there is none.
bool LoadOrder(TOrder& order, int orderNumber, TOrderStorage& storage);
