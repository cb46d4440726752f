#include "shown_number.h"

#include "core/recorder/ref_text.h"

#include <QLineEdit>
#include <QTableWidgetItem>
#include <QVariant>

namespace shown {

namespace {

const char* const kValue = "shownValue";
const char* const kText = "shownText";
constexpr int kValueRole = Qt::UserRole + 1;
constexpr int kTextRole = Qt::UserRole + 2;

std::optional<double> Kept(const QVariant& value, const QVariant& text, const QString& now)
{
    if (!value.isValid() || text.toString() != now)
        return std::nullopt;
    return value.toDouble();
}

} // namespace

void SetNumber(QLineEdit* field, double value, const QString& text)
{
    if (!field->property(kText).isValid())
        // Typing over the text, even the same digits again, makes the typed number count.
        QObject::connect(field, &QLineEdit::textEdited, field, [field] { field->setProperty(kValue, QVariant()); });
    field->setText(text);
    field->setProperty(kValue, value);
    field->setProperty(kText, text);
}

void SetNumber(QTableWidgetItem* cell, double value, const QString& text)
{
    cell->setText(text);
    cell->setData(kValueRole, value);
    cell->setData(kTextRole, text);
}

std::optional<double> Untouched(const QLineEdit* field)
{
    return Kept(field->property(kValue), field->property(kText), field->text());
}

std::optional<double> Untouched(const QTableWidgetItem* cell)
{
    return Kept(cell->data(kValueRole), cell->data(kTextRole), cell->text());
}

double DecimalOrZero(const QLineEdit* field)
{
    return Decimal(field).value_or(0.0);
}

double DecimalOrZero(const QTableWidgetItem* cell)
{
    if (!cell)
        return 0;
    return Untouched(cell).value_or(reftext::DecimalOrZero(cell->text()));
}

std::optional<double> Decimal(const QLineEdit* field)
{
    if (const auto kept = Untouched(field))
        return kept;
    return reftext::Decimal(field->text());
}

} // namespace shown
