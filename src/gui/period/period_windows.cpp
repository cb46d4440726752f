#include "period_windows.h"

#include "core/settings/app_state.h"
#include "db_open.h"
#include "device/device_link.h"
#include "frm_export_fuel.h"
#include "frm_period_data.h"
#include "kem_comm_dm.h"
#include "options/frm_options.h"
#include "shell/main_window.h"

void RegisterPeriodWindows(TfrmMain& main, TData& data)
{
    TData* d = &data;
    TfrmMain* m = &main;
    main.registerWindowCommand("actionOrderPeriodData", [d, m] { return new TfrmPeriodData(*d, m->interaction()); });
    main.registerCommand("menuItemOrdersExportFuel", [d, m] { RunFuelExport(*d, m->interaction(), m); });
}

void RegisterOptionsDialog(TfrmMain& main, TData& data)
{
    TData* d = &data;
    TfrmMain* m = &main;
    main.registerWindowCommand("actionFileOptions", [d, m] {
        OptionsServices services;
        services.reopenDatabase = [d](const TConfig& config) { return ReopenDatabase(*d, config); };
        services.changePort = [](const QString& port) {
            if (TKemCommDM* dm = CommDM())
                dm->ChangePort(port);
        };
        return new TfrmOptions(AppConfig(), std::move(services), m->interaction(), AppState().DebugMode);
    });
}
