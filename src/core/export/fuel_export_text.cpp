#include "core/export/fuel_export_text.h"

#include <cmath>

namespace {
QString line(const QString& text)
{
    return text + QLatin1String(kFuelExportLineEnd);
}
} // namespace

QString FuelExportDateLine(const QString& prefix, const QDateTime& date)
{
    const QDate d = date.isValid() ? date.date() : QDate(1899, 12, 30);
    return prefix + QString("%1%2%3;").arg(d.day(), 2, 10, QChar('0')).arg(d.month(), 2, 10, QChar('0')).arg(d.year());
}

QString FuelLitresText(double litres)
{
    if (!std::isfinite(litres))
        return QStringLiteral("0");
    const double hundredths = std::round(litres * 100.0);
    if (hundredths == 0)
        return QStringLiteral("0"); // never "-0"
    // QString::number formats with a point whatever the locale is.
    QString text = QString::number(hundredths / 100.0, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

QString FuelExportBlock(const FuelExportOrder& order)
{
    return line(FuelExportDateLine(QStringLiteral("НАЧ"), order.orderStartDate)) +
           line(FuelExportDateLine(QStringLiteral("КОН"), order.orderEndDate)) +
           line(FuelLitresText(order.fuelExpTotal) + ";") + line(order.carNumber + ";") +
           line(QLatin1String(kFuelExportSeparator));
}
