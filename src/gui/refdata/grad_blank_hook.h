#pragma once
// The calibration blank of a car: the reports print it for the car number and the type name. The
// cars window's "  Печать  бланка  " and the Yes to "Задание на градуировку выдано. Печатать бланк
// градуировки?" both call this one hook; until the reports set it, the button stays disabled and
// the answer prints nothing.
#include <QString>
#include <functional>

using TGradBlankPrinter = std::function<void(const QString& carNumber, const QString& carTypeName)>;

TGradBlankPrinter& GradBlankPrinter();
