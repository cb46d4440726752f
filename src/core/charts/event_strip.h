#pragma once
// The strip above the charts: refuels at height 2, drains at height 1, switch-offs at height 3, and
// the explanation a refuel or drain gives when the pointer rests on it.
#include "chart_data.h"

#include <QString>
#include <vector>

struct TStripEvent {
    size_t sample = 0; // the sample that starts the event
    double x = 0;      // its time
};

struct TEventStrip {
    std::vector<TStripEvent> refuels, drains, switchOffs;
};

TEventStrip BuildEventStrip(const TChartData& data);

// The refuel or drain starting at that sample: its start and end, the litres and the levels before
// and after. Empty when the sample starts neither.
QString FuelEventExplanation(const TChartData& data, size_t sample, QChar decimalSeparator);
