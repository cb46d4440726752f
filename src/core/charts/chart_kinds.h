#pragma once
// The chart kinds of the chart window: the tool-bar buttons with their captions and hints, the
// chart titles, and which buttons a data block enables.
#include "chart_data.h"

#include <QString>
#include <vector>

enum TChartKind {
    ckSpeed = 1,
    ckTank1 = 2,
    ckTank2 = 3,
    ckTanks = 4,
    ckRPM = 5,
    ckPath = 6,
    ckFlowPath = 7, // the only chart over distance
    ckPower = 8,
    ckTemper = 9,
    ckEngineTemper = 10,
    ckCount3 = 11,
    ckCount4 = 12,
    ckDigital3 = 13,
    ckDigital4 = 14,
};

struct TChartButton {
    const char* name; // tbtnChartSpeedTime, ...
    QString caption;
    QString hint;
    int kind = 0; // the kind the button adds (a counter button turns digital with the input)
    bool enabled = false;
};

// The twelve buttons in tool-bar order; without data every button is disabled.
std::vector<TChartButton> ChartButtons(const TChartData* data);

// The descriptions of the extra inputs that name the charts of kinds 9 … 14 when given.
struct TInputTitles {
    QString bak2, input6, input3, input4;
};

QString ChartTitle(int kind, const TInputTitles& titles);
QString ChartTitle(int kind, const TOrderHeader& header);

// Kinds 13 and 14 draw a stepped area; every other kind a line.
inline bool IsDigitalKind(int kind)
{
    return kind == ckDigital3 || kind == ckDigital4;
}
