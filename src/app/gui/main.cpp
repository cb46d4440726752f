// The workstation: start sequence, then the main window's event loop until it closes.
#include "data.h"
#include "db_module.h"
#include "shell/main_window.h"
#include "shell/program_language.h"
#include "shell/qt_interaction.h"
#include "shell/termination_signals.h"
#include "shell/workstation_services.h"

#include <QApplication>
#include <QScreen>

namespace {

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
    PrepareWorkstationApplication(app);
    TerminationSignals termination;
    termination.install();
    TData::SetAttachObserver([&termination] { termination.install(); });
    // exit(), not quit(): it also ends the nested loops of the start sequence's message boxes.
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [] { QApplication::exit(0); });
    QtInteraction ui;
    const StartupServices services = WorkstationServices(ui);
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
