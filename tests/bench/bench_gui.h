#pragma once
// Pictures and windows need an application (offscreen), made once for the benchmark program. It is a
// QApplication, so that window benchmarks and picture benchmarks can run in any order.
#include <QApplication>

// False when another kind of application exists already; the benchmark is then skipped.
inline bool GuiReady()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "kem-bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
