#include "core/fuel/decimal_text.h"

#include "core/settings/program_locale.h"

#include <charconv>
#include <cmath>

QChar SystemDecimalSeparator()
{
    const QString s = DisplayLocale().decimalPoint();
    return s.isEmpty() ? QChar('.') : s.at(0);
}

QString FixedText(double value, int decimals, QChar separator)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // to_chars prints as printf does in the C locale, whatever locale the process has.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    QString text = r.ec == std::errc() ? QString::fromLatin1(buf, r.ptr - buf) : QString::number(value, 'f', decimals);
    if (separator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

QString OneDecimalText(long double value, QChar separator)
{
    if (!(value == value))
        return QStringLiteral("0") + separator + QLatin1Char('0');
    const long double tenths = std::round(value * 10.0L);
    const bool negative = tenths < 0;
    const long double mag = negative ? -tenths : tenths;
    const long double whole = std::floor(mag / 10.0L);
    const int digit = int(mag - whole * 10.0L);
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::number(double(whole), 'f', 0);
    text += separator;
    text += QChar('0' + digit);
    return text;
}

QString ShortestDecimalText(double value, QChar separator)
{
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (separator != '.')
        s.replace('.', separator);
    return s;
}
