#include "core/recorder/ref_text.h"

#include "core/settings/program_locale.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace reftext {

namespace {

QString CommaToPoint(QString text)
{
    const int comma = text.indexOf(',');
    if (comma >= 0)
        text[comma] = '.';
    return text.trimmed();
}

std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

std::optional<double> Decimal(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(CommaToPoint(text), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double DecimalOrZero(const QString& text)
{
    return Decimal(text).value_or(0.0);
}

std::optional<int> Centivolts(const QString& text)
{
    const auto v = Decimal(text);
    if (!v || std::fabs(*v) > 2.0e7)
        return std::nullopt;
    return static_cast<int>(std::llround(*v * 100.0));
}

std::optional<int> VersionFromText(const QString& text)
{
    const QString t = CommaToPoint(text);
    if (t.isEmpty())
        return 0;
    const int point = t.indexOf('.');
    const auto x = WholeNumber(point < 0 ? t : t.left(point));
    if (!x)
        return std::nullopt;
    int minor = 0;
    if (point >= 0 && point + 1 < t.size()) {
        QString y = t.mid(point + 1, 2);
        if (y.size() == 1)
            y += '0';
        const auto m = WholeNumber(y);
        if (!m || y.startsWith('-') || y.startsWith('+'))
            return std::nullopt;
        minor = *m;
    }
    // A version too large for the column is no version.
    const qint64 version = qint64(*x) * 100 + minor;
    if (version > std::numeric_limits<int>::max() || version < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(version);
}

QString VersionToText(int version)
{
    return QString("%1.%2").arg(version / 100).arg(version % 100, 2, 10, QChar('0'));
}

QString FormatFixed(double value, int decimals)
{
    return DisplayLocale().toString(value, 'f', decimals);
}

QString FormatPlain(double value)
{
    return DisplayLocale().toString(value, 'g', 15);
}

} // namespace reftext
