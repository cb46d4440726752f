// The workstation: start sequence, then the main window's event loop until it closes.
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
#include "shell/qt_interaction.h"
#include "shell/startup.h"
#include "shell/termination_signals.h"

#include <QApplication>
#include <QScreen>

namespace {

// The modules that live for the whole run. Each part plugs in here.
StartupServices makeServices(Interaction& ui)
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

// Ends the run after SIGTERM or SIGINT once every operation under way has unwound: the open
// transaction is rolled back and the database closed before the windows go.
void closeDatabaseAfterSignal()
{
    if (HasAppData())
        AppData().Close();
}

} // namespace

int main(int argc, char** argv)
{
    PresentRussianDesktop();
    QApplication app(argc, argv);
    InstallProgramLanguage(app);
    InstallOrderPicturePainter();
    TerminationSignals termination;
    termination.install();
    TData::SetAttachObserver([&termination] { termination.install(); });
    // exit(), not quit(): it also ends the nested loops of the start sequence's message boxes.
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [] { QApplication::exit(0); });
    QtInteraction ui;
    const StartupServices services = makeServices(ui);
    std::unique_ptr<TfrmMain> main = RunStartSequence(QApplication::arguments().mid(1), ui, services);
    if (termination.received()) {
        closeDatabaseAfterSignal();
        return 0;
    }
    if (!main)
        return 1;
    // Fill the screen also where no window manager maximises the window.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    const int rc = app.exec();
    if (!termination.received())
        return rc;
    closeDatabaseAfterSignal();
    return 0;
}
