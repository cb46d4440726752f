#pragma once
// Order windows in the main frame: "Новое задание" opens a new one each time; a stored order is
// shown by the one window that holds it.
class QWidget;
class TData;
class TfrmMain;
class TfrmOrderData;

void RegisterOrderWindows(TfrmMain& main, TData& data);

// A new order window with a new order, as a child window of the frame.
TfrmOrderData* OpenNewOrder(TfrmMain& main, TData& data);

// The window showing the stored order: the open window that holds it is brought forward (not
// loaded again); otherwise a new window loads it. Null when the order cannot be loaded.
TfrmOrderData* OpenStoredOrder(TfrmMain& main, TData& data, int orderNumber);

// Loads the stored order again into its window (after a workflow changed the row). A window with
// unsaved changes asks first, as on closing; false when the user keeps the window as it is.
bool ReloadStoredOrder(TfrmOrderData& window);

// The open window holding that stored order, or null.
TfrmOrderData* FindOrderWindow(TfrmMain& main, int orderNumber);
