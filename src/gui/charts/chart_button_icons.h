#pragma once
// The chart window's tool-bar pictures for the buttons without captions: each chart button gets a
// short sign of its own ("Б1" for tank 1), so the buttons stay told apart at 22 × 22 pixels.
#include <QIcon>

// The icon of the chart button of that object name (tbtnChartSpeedTime, ...); a plain frame for a
// name it does not know.
QIcon ChartButtonIcon(const char* buttonName);
