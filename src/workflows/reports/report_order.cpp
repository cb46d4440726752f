#include "report_order.h"

#include "core/interfaces/interaction.h"
#include "order_store.h"
#include "orders/order_data_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kNoOrder = QStringLiteral("E1901: Задание не найдено в базе данных!");
const QString kNoFile = QStringLiteral("E1902: Не найден файл протокола!");
const QString kShortRead = QStringLiteral("E1903: Ошибка чтения файла!");

// The whole file, or nothing (with E1903 first when fewer bytes came than the file holds).
std::optional<QByteArray> readDataFile(const QString& path, Interaction& ui, bool checkShortRead)
{
    QFile file(path);
    if (path.isEmpty() || QFileInfo(path).isDir() || file.size() > kdd::kMaxFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    QByteArray image = file.readAll();
    if (image.size() < size) {
        if (checkShortRead)
            ui.error(kShortRead);
        return std::nullopt;
    }
    return image;
}

} // namespace

std::optional<TReportOrder> LoadReportOrder(TData& data, int orderNumber, const QString& dataPath, Interaction& ui,
                                            bool checkShortRead)
{
    std::optional<TDbRow> row;
    TOrderStore(data).find(orderNumber, row);
    if (!row || row->values().isEmpty()) {
        ui.error(kNoOrder);
        return std::nullopt;
    }
    TReportOrder order;
    order.row = *row;
    order.dataFile = OrderDataFilePath(dataPath, row->text("OrderFileName"));
    const auto image = readDataFile(order.dataFile, ui, checkShortRead);
    if (!image || !order.file.LoadImage(*image)) {
        ui.error(kNoFile);
        return std::nullopt;
    }
    order.image = *image;
    return order;
}
