#pragma once
// The chart pictures and the windows need a QApplication (offscreen), made once for the benchmark
// program, with the chart builder installed as the order workflows' painter, as the programs do.
#include "gui/charts/chart_picture.h"

#include <QApplication>

// Without an application the benchmark is skipped.
inline bool GuiReady()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "kem-bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        InstallOrderPicturePainter();
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
