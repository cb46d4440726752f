#include "carrier_preparation.h"

#include "device_operations.h"

#include "core/decoding/protokol_record.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/order_header.h"

namespace {
constexpr int kModeData = 2;
constexpr int kModeEmpty = 4;
constexpr int kRounds = 3;

void ReportAbortOr(DeviceOperations& device, Interaction& ui, const QString& failure)
{
    if (device.Manager().LastError() == 2)
        ui.warning(QStringLiteral("Прервано пользователем!"));
    else
        ui.error(failure);
}
} // namespace

bool PrepareEmptyCarrier(DeviceOperations& device, Interaction& ui, const TCarrierMessages& messages)
{
    for (int round = 0; round < kRounds; ++round) {
        if (!device.RefreshDeviceState()) {
            ui.error(messages.pollFailed);
            return false;
        }
        const int mode = device.Manager().Status().Mode;
        if (mode == kModeEmpty)
            return true;
        if (mode == kModeData) {
            if (!ui.askYesNoDefaultNo(
                    QStringLiteral(
                        "Носитель содержит задание! Инициализация носителя уничтожит все данные. Продолжить?"),
                    {}, Interaction::QuestionIcon::Warning))
                return false;
            device.ClearCarrierWithProgress();
        }
    }
    ui.error(messages.wrongState);
    return false;
}

bool WriteHeaderPages(DeviceOperations& device, const TOrderHeader& header, Interaction& ui,
                      const TCarrierMessages& messages)
{
    if (device.WritePages(header.data(), 0, protokol::kHeaderPages, QStringLiteral("Запись заголовка")))
        return true;
    ReportAbortOr(device, ui, messages.writeFailed);
    return false;
}

bool ReadHeaderPages(DeviceOperations& device, Interaction& ui, TOrderHeader& header)
{
    if (device.ReadPages(0, protokol::kHeaderPages, QStringLiteral("Чтение заголовка"))) {
        header.Assign(device.Manager().PageBuffer().data(), hdr::kSize);
        return true;
    }
    ReportAbortOr(device, ui, QStringLiteral("E1307: Ошибка чтения заголовка данных носителя!"));
    return false;
}

bool WriteRegisters(DeviceOperations& device, const TRecorderRegisters& table)
{
    TKemCommDM& dm = device.Manager();
    return dm.WriteRegisterGroup(table, true, false, false) && dm.LastError() == 0;
}
