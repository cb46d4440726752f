#pragma once
// The chart pictures need a QGuiApplication (offscreen), made once for the benchmark program.
#include <QGuiApplication>

// Text in the pictures needs a QGuiApplication; without one the benchmark is skipped.
inline bool GuiReady()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "kem-bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
