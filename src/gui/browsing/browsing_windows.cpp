#include "browsing_windows.h"

#include "frm_orders.h"
#include "orders/order_windows.h"
#include "shell/main_window.h"

void RegisterBrowsingWindows(TfrmMain& main, TData& data)
{
    TData* d = &data;
    TfrmMain* m = &main;
    main.registerWindowCommand("actionOrdersTable", [d, m] {
        TfrmOrders::Hooks hooks;
        hooks.openOrder = [d, m](int uid) { OpenStoredOrder(*m, *d, uid); };
        hooks.newOrder = [d, m] { OpenNewOrder(*m, *d); };
        hooks.showChild = [m](QWidget* w) { m->addChildWindow(w); };
        return new TfrmOrders(*d, m->interaction(), std::move(hooks));
    });
}
