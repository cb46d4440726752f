#pragma once
// The weights of the averaging filter as the options dialog's grid shows and reads them.
#include <QChar>
#include <QString>
#include <optional>

// At most two decimals (one for a negative weight) and at most three digits in all, halves rounded
// to the even neighbour, trailing zeros and a bare separator dropped: 1, 0,3, 0,05, 12,3, 123, -0,2.
QString WeightText(double weight, QChar decimalSeparator);
// A typed weight: the first comma counts as the decimal point; nothing when the text is not a number.
std::optional<double> ParseWeight(const QString& text);
