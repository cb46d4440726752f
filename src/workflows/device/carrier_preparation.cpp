#include "carrier_preparation.h"

#include "device_operations.h"

#include "core/decoding/protokol_record.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/order_header.h"
#include "core/recorder/recorder_codes.h"

namespace {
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
        if (mode == cmEmpty)
            return true;
        if (mode == cmData) {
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
    const unsigned groups = rgA;
    return dm.WriteRegisterGroup(table, groups & rgA, groups & rgB, groups & rgC) && dm.LastError() == 0;
}
