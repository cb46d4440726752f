#pragma once
// "Выдать", "Чтение" and "Выполнено" of an order window: each runs its workflow on the window's
// order with the recorder of the main window, polling switched off meanwhile.
class TData;
class TfrmMain;
class TfrmOrderData;

void InstallOrderCommands(TfrmOrderData& window, TfrmMain& main, TData& data);
