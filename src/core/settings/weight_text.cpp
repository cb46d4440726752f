#include "core/settings/weight_text.h"

#include "core/fuel/decimal_text.h"

#include <cmath>

namespace {
QString fixed(double value, int decimals)
{
    return FixedText(value, decimals, QLatin1Char('.'));
}

int integerDigits(const QString& fixedText)
{
    const QString whole = fixedText.section('.', 0, 0).remove('-');
    return int(whole.size());
}
} // namespace

QString WeightText(double weight, QChar decimalSeparator)
{
    if (!std::isfinite(weight))
        return QString::number(weight);
    int decimals = weight < 0 ? 1 : 2;
    QString text = fixed(weight, decimals);
    // Fewer decimals while the digits exceed three; rounding may add an integer digit (99.96 -> 100).
    while (decimals > 0 && integerDigits(text) + decimals > 3)
        text = fixed(weight, --decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == "-0")
        text = "0";
    text.replace('.', decimalSeparator);
    return text;
}

std::optional<double> ParseWeight(const QString& text)
{
    QString t = text.trimmed();
    const qsizetype comma = t.indexOf(',');
    if (comma >= 0)
        t[comma] = '.';
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
