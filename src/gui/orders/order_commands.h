#pragma once
// "Выдать", "Чтение" and "Выполнено" of an order window: each runs its workflow on the window's
// order with the recorder of the main window, polling switched off meanwhile.
class Interaction;
class TData;
class TfrmMain;
class TfrmOrderData;

void InstallOrderCommands(TfrmOrderData& window, TfrmMain& main, TData& data);

// Whether a read in this window may replace its order by the stored order found on the carrier.
// The window that already holds that order comes forward instead, and the user is told to read
// there; a window with unsaved changes is replaced only after its close prompt.
bool MayLoadOtherOrder(TfrmMain& main, TfrmOrderData& window, Interaction& ui, int found);
