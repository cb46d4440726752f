#include "core/period/period_rows.h"

#include "core/fuel/decimal_text.h"

#include <cmath>

namespace {
qint64 wholeNumber(double v)
{
    return std::isfinite(v) ? std::llround(v) : 0;
}
} // namespace

QString ShortDateText(const QDateTime& value)
{
    return value.isValid() ? value.date().toString("dd.MM.yyyy") : QString();
}

QString OptionalDigitsText(double value, QChar decimalSeparator)
{
    if (!std::isfinite(value))
        return {};
    QString text = FixedText(value, 2, QLatin1Char('.'));
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // '#' places need no digit: the integer part 0 is left out.
    if (text.startsWith("0"))
        text.remove(0, 1);
    else if (text.startsWith("-0"))
        text.remove(1, 1);
    if (text == "-")
        text.clear();
    text.replace('.', decimalSeparator);
    return text;
}

PeriodRow MakePeriodRow(const PeriodOrder& order, QChar decimalSeparator)
{
    PeriodRow row;
    row.period = ShortDateText(order.startRecordDate) + "-" + ShortDateText(order.endRecordDate);
    row.carNumber = order.carNumber;
    row.pathKm = wholeNumber(order.pathReal);
    row.fuelLitres = wholeNumber(order.fuelExpTotal);
    row.averGSM = order.averGSM;
    row.averGSMText = OptionalDigitsText(order.averGSM, decimalSeparator);
    row.pathName = order.pathName;
    return row;
}

PeriodFooter MakePeriodFooter(const std::vector<PeriodRow>& rows, QChar decimalSeparator)
{
    PeriodFooter footer;
    double gsm = 0;
    for (const PeriodRow& row : rows) {
        footer.pathKm += row.pathKm;
        footer.fuelLitres += row.fuelLitres;
        gsm += row.averGSM;
    }
    if (!rows.empty()) {
        footer.averGSM = gsm / double(rows.size());
        footer.averGSMText = OptionalDigitsText(footer.averGSM, decimalSeparator);
    }
    return footer;
}
