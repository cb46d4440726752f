#include "order_commands.h"
#include "shell/child_frame.h"

#include "frm_order_data.h"
#include "order_windows.h"

#include "device/device_link.h"
#include "shell/main_window.h"

#include "core/interfaces/interaction.h"
#include "core/settings/config.h"
#include "data.h"
#include "orders/close_order.h"
#include "orders/issue_order.h"
#include "orders/read_order.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Runs a workflow on the window's order and shows its pictures afterwards.
template <typename Workflow> void RunOnWindow(TfrmOrderData& window, TfrmMain& main, TData& data, Workflow workflow)
{
    TOrderStorage storage{data, AppConfig().DataPath};
    TOrderContext context{window.order(), storage, DeviceOps(), {}, {}, {}, WorkflowSettingsFrom(AppConfig())};
    context.MayLoadOtherOrder = [&main, &window, &data](int found) {
        return MayLoadOtherOrder(main, window, data.ui(), found);
    };
    workflow(context);
    window.ShowPictures();
}

} // namespace

bool MayLoadOtherOrder(TfrmMain& main, TfrmOrderData& window, Interaction& ui, int found)
{
    if (TfrmOrderData* holder = FindOrderWindow(main, found); holder && holder != &window) {
        BringChildForward(holder);
        ui.warning(QStringLiteral("Задание, выданное на этот носитель, открыто в другом окне!\r\n"
                                  "Выполните чтение в том окне."));
        return false;
    }
    return !window.order().Modified() || window.MayClose();
}

void InstallOrderCommands(TfrmOrderData& window, TfrmMain& main, TData& data)
{
    TfrmMain* m = &main;
    TData* d = &data;
    window.onIssue = [m, d](TfrmOrderData& w) { RunOnWindow(w, *m, *d, [](TOrderContext& c) { RunIssueCommand(c); }); };
    window.onRead = [m, d](TfrmOrderData& w) { RunOnWindow(w, *m, *d, [](TOrderContext& c) { RunReadCommand(c); }); };
    window.onComplete = [m, d](TfrmOrderData& w) { RunOnWindow(w, *m, *d, [](TOrderContext& c) { CloseOrder(c); }); };
}
