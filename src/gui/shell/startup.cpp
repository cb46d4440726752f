#include "startup.h"

#include "about_window.h"
#include "core/files/work_dirs.h"
#include "core/settings/app_state.h"
#include "core/settings/command_line.h"
#include "core/settings/config.h"
#include "main_window.h"
#include "single_instance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

void loadSettingsAndSwitches(const QStringList& arguments)
{
    SetDefaults(AppConfig());
    LoadConfig(AppConfig());
    AppState().RememberedCarrierMode = 0;
    ApplyCommandLine(ParseCommandLine(arguments));
}

// Waits without blocking the event loop, so the splash window keeps painting.
void keepSplashUntil(const QElapsedTimer& shown, int minimumMs)
{
    const qint64 left = minimumMs - shown.elapsed();
    if (left <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool openDatabase(const StartupServices& services)
{
    if (!services.openDatabase)
        return true;
    try {
        services.openDatabase();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

std::unique_ptr<TfrmMain> RunStartSequence(const QStringList& arguments, Interaction& ui,
                                           const StartupServices& services, int minimumSplashMs)
{
    QApplication::setApplicationName("Система регистрации автомобильных параметров");
    loadSettingsAndSwitches(arguments);
    auto instance = std::make_unique<SingleInstance>(AppConfig().WorkDataPath);
    if (!instance->claim()) {
        ui.warning(kAlreadyRunningMessage);
        return nullptr;
    }
    // A fresh working directory has no data and protocol directories yet; the program makes them.
    MakeWorkDirectories(AppConfig(), &ui);
    auto main = std::make_unique<TfrmMain>();
    // The directory stays claimed as long as the main window lives.
    QObject::connect(instance.get(), &SingleInstance::activationRequested, main.get(), [w = main.get()] {
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->raise();
        w->activateWindow();
    });
    instance.release()->setParent(main.get());

    TfrmAbout splash;
    if (services.createReportModule)
        services.createReportModule();
    QElapsedTimer shown;
    shown.start();
    splash.showAsSplash();
    QApplication::processEvents();

    if (!openDatabase(services)) {
        splash.hide();
        ui.plain(kDatabaseStartupError, kDatabaseStartupCaption);
        return nullptr;
    }
    if (services.startLink)
        services.startLink(*main, EffectivePortName());
    if (services.cleanOldProtocols)
        services.cleanOldProtocols();
    if (services.attachWindows)
        services.attachWindows(*main);

    keepSplashUntil(shown, minimumSplashMs);
    splash.hide();
    return main;
}
