#pragma once
// Opening the chart window: from a data file image kept in memory or from a data file, with or
// without the order window that asked for it; and the order window's chart button.
#include "frm_kdd_charts.h"

#include <QByteArray>
#include <QString>

class TfrmMain;

struct TChartSource {
    const QByteArray* stream = nullptr; // the order window's in-memory image, if it holds one
    QString fileName;                   // else the data file
};

// The data of a source: E2003 (error) when the image holds fewer samples than it claims (the window
// works on what is there), E2002 when a data file cannot be read whole or laid open (nothing is
// loaded). A missing file loads nothing and says which file it missed (warning).
std::optional<TChartData> LoadChartData(const TChartSource& source, Interaction& ui);

// A new chart window over the source (not yet placed in a frame).
TfrmKDDCharts* ShowChartWindow(const TChartSource& source, std::optional<TChartOrder> order, Interaction& ui);

// The order window's chart button opens a chart window over its order.
void RegisterChartWindows(TfrmMain& main);
