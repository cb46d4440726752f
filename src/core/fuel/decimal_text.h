#pragma once
// Numbers as the windows, the event lists and the reports show them. Every text is made without
// the C library's locale, so the separator is always the one asked for.
#include <QChar>
#include <QString>

// The decimal separator of the program's locale (a comma: the program is Russian).
QChar SystemDecimalSeparator();

// A fixed number of decimals, as "%.Nf" prints it: the exact binary value rounded, a tie to the even
// neighbour (0.125 gives 0.12), with the given separator.
QString FixedText(double value, int decimals, QChar separator);

// One decimal ("%.1f"), halves rounded away from zero, with the given separator.
QString OneDecimalText(long double value, QChar separator);

// The shortest decimal text of the value (no trailing zeros, no point for whole numbers) with the
// given separator.
QString ShortestDecimalText(double value, QChar separator);
