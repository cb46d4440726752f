#pragma once
// The chart pictures need a QGuiApplication, chart widgets a QApplication: one QApplication
// (offscreen) is made for the whole benchmark program, whichever benchmark runs first.
#include <QApplication>
#include <QGuiApplication>

// Makes the application once; true when the running one is an App.
template <class App> bool ApplicationReady()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "kem-bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return qobject_cast<App*>(QCoreApplication::instance()) != nullptr;
}

// Text in the pictures needs a QGuiApplication; without one the benchmark is skipped.
inline bool GuiReady()
{
    return ApplicationReady<QGuiApplication>();
}

// Chart widgets (the report pictures) need a QApplication; without one the benchmark is skipped.
inline bool WidgetsReady()
{
    return ApplicationReady<QApplication>();
}
