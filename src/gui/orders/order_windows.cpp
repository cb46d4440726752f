#include "order_windows.h"
#include "shell/child_frame.h"

#include "frm_order_data.h"
#include "order_commands.h"
#include "shell/main_window.h"

#include "core/settings/config.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TfrmOrderData* OpenNewOrder(TfrmMain& main, TData& data)
{
    auto* window = new TfrmOrderData(data, AppConfig().DataPath);
    InstallOrderCommands(*window, main, data);
    window->NewOrder();
    main.addChildWindow(window);
    return window;
}

TfrmOrderData* FindOrderWindow(TfrmMain& main, int orderNumber)
{
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
        auto* w = qobject_cast<TfrmOrderData*>(sub->widget());
        if (w && !w->order().IsNewOrder && w->order().OrderNumber == orderNumber)
            return w;
    }
    return nullptr;
}

TfrmOrderData* OpenStoredOrder(TfrmMain& main, TData& data, int orderNumber)
{
    if (TfrmOrderData* open = FindOrderWindow(main, orderNumber)) {
        BringChildForward(open);
        return open;
    }
    auto* window = new TfrmOrderData(data, AppConfig().DataPath);
    InstallOrderCommands(*window, main, data);
    if (!window->LoadOrder(orderNumber)) {
        delete window;
        return nullptr;
    }
    main.addChildWindow(window);
    return window;
}

bool ReloadStoredOrder(TfrmOrderData& window)
{
    if (!window.MayClose())
        return false;
    return window.LoadOrder(window.order().OrderNumber);
}

void RegisterOrderWindows(TfrmMain& main, TData& data)
{
    TfrmMain* m = &main;
    TData* d = &data;
    main.registerCommand("actionOrdersNew", [m, d] { OpenNewOrder(*m, *d); });
}
