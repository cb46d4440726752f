#pragma once
// A number shown rounded in a text field ("%.2f", "%.1f") keeps its exact value behind the text, so
// saving a field the user left alone writes back what was stored: 0.385 shown as "0.38" stays 0.385.
// A field that was edited (or set by other code) reads its text again.
#include <optional>

class QLineEdit;
class QString;
class QTableWidgetItem;

namespace shown {

void SetNumber(QLineEdit* field, double value, const QString& text);
void SetNumber(QTableWidgetItem* cell, double value, const QString& text);

// The value behind the text when it is still the shown one; nullopt once the text was changed.
std::optional<double> Untouched(const QLineEdit* field);
std::optional<double> Untouched(const QTableWidgetItem* cell);

// The untouched value, else the typed text with its first comma as a point (0 when no number).
double DecimalOrZero(const QLineEdit* field);
double DecimalOrZero(const QTableWidgetItem* cell);
// As DecimalOrZero, nullopt for a typed text that is no number.
std::optional<double> Decimal(const QLineEdit* field);

} // namespace shown
