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

QString FuelLitresText(std::optional<double> litres)
{
    if (!litres || !std::isfinite(*litres))
        return {};
    if (*litres == 0)
        return QStringLiteral("0"); // never "-0"
    // QString::number formats with a point whatever the locale is.
    return QString::number(*litres, 'g', 15);
}

QString FuelExportBlock(const FuelExportOrder& order)
{
    return line(FuelExportDateLine(QStringLiteral("НАЧ"), order.orderStartDate)) +
           line(FuelExportDateLine(QStringLiteral("КОН"), order.orderEndDate)) +
           line(FuelLitresText(order.fuelExpTotal) + ";") + line(order.carNumber + ";") +
           line(QLatin1String(kFuelExportSeparator));
}
