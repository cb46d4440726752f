#include "workstation_services.h"

#include "core/files/protocol_file.h"
#include "core/settings/config.h"
#include "data.h"
#include "db_module.h"
#include "device/device_link.h"
#include "device/frm_device_info.h"
#include "gui/browsing/browsing_windows.h"
#include "gui/charts/chart_picture.h"
#include "gui/charts/chart_windows.h"
#include "gui/reports/report_windows.h"
#include "logging_transport.h"
#include "orders/data_file_cleanup.h"
#include "orders/order_windows.h"
#include "period/period_windows.h"
#include "refdata/ref_windows.h"
#include "shell/main_window.h"
#include "shell/program_language.h"

#include <QApplication>

StartupServices WorkstationServices(Interaction& ui)
{
    StartupServices s;
    // s.createReportModule = ...;   report data module
    s.openDatabase = [&ui] { OpenDatabaseAtStartup(ui); }; // database module (throws on failure)
    s.startLink = StartDeviceLink;                         // communication manager on the given port
    s.cleanOldProtocols = [] {                             // protocol files past their storage period
        CleanOldProtocolFiles(AppConfig().ProtPath, AppConfig().PeriodSaveProt);
        LoggingTransport::CleanOldLogs(AppConfig().ProtPath, AppConfig().PeriodSaveProt);
        if (HasAppData()) // data files that no order row names
            CleanOrphanDataFiles(AppData(), AppConfig().DataPath);
    };
    s.attachWindows = [](TfrmMain& main) {
        if (!HasAppData())
            return;
        RegisterReferenceWindows(main, AppData());
        RegisterOrderWindows(main, AppData());
        RegisterDeviceInfoWindow(main, AppData());
        RegisterPeriodWindows(main, AppData());
        RegisterBrowsingWindows(main, AppData());
        RegisterChartWindows(main);
        RegisterOptionsDialog(main, AppData());
        RegisterReportWindows(main, AppData());
    };
    return s;
}

void PrepareWorkstationApplication(QApplication& app)
{
    InstallProgramLanguage(app);
    InstallOrderPicturePainter();
}
