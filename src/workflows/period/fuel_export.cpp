#include "fuel_export.h"

#include "browsing/fuel_export_query.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/cp1251.h"

#include "core/files/whole_file.h"

namespace {

QString unfitText(const FuelExportOrder& o)
{
    return QStringLiteral("Задание %1: гос.номер \"%2\" содержит символы, которых нет в кодировке Windows-1251; "
                          "в файл они записаны знаком \"?\".")
        .arg(o.orderUid)
        .arg(o.carNumber);
}

} // namespace

bool BuildFuelExport(TData& data, const QDate& from, const QDate& to, QByteArray& bytes, QStringList& unfit)
{
    bytes.clear();
    unfit.clear();
    std::vector<FuelExportOrder> orders;
    if (!LoadFuelExportOrders(data, from, to, orders))
        return false;
    QString text = QLatin1String(kFuelExportSeparator) + QLatin1String(kFuelExportLineEnd);
    for (const FuelExportOrder& order : orders) {
        if (!FitsCp1251(order.carNumber))
            unfit << unfitText(order);
        text += FuelExportBlock(order);
    }
    bytes = ToCp1251(text);
    return true;
}

QString FuelExportDoneText(const QString& path)
{
    return QStringLiteral("Экспорт топлива выполнен.\nФайл: %1").arg(path);
}

bool ExportFuel(TData& data, const QDate& from, const QDate& to, const QString& path, Interaction& ui)
{
    QByteArray bytes;
    QStringList unfit;
    if (!BuildFuelExport(data, from, to, bytes, unfit)) {
        ui.error(QStringLiteral("Экспорт топлива не выполнен: ошибка чтения заданий из базы данных. "
                                "Файл \"%1\" не изменен.")
                     .arg(path));
        return false;
    }
    QString reason;
    if (!wholefile::Replace(path, bytes, &reason)) {
        ui.error(QStringLiteral("Экспорт топлива не выполнен: ошибка записи файла \"%1\" (%2). Файл не изменен.")
                     .arg(path, reason));
        return false;
    }
    for (const QString& text : unfit)
        ui.warning(text);
    ui.information(FuelExportDoneText(path));
    return true;
}
