#include "carrier_preparation.h"

#include "device_operations.h"

#include "core/decoding/protokol_record.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/order_header.h"
#include "core/recorder/recorder_codes.h"

namespace {
constexpr int kRounds = 3;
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
    const DeviceOutcome written =
        device.WritePages(header.data(), 0, protokol::kHeaderPages, QStringLiteral("Запись заголовка"));
    if (!written)
        ReportAbortOr(written, ui, messages.writeFailed);
    return bool(written);
}

DeviceOutcome ReadHeaderPages(DeviceOperations& device, Interaction& ui, TOrderHeader& header)
{
    const PagesRead read = device.ReadPages(0, protokol::kHeaderPages, QStringLiteral("Чтение заголовка"));
    if (read)
        header.Assign(read.pages.data(), hdr::kSize);
    else
        ReportAbortOr(read.outcome, ui, QStringLiteral("E1307: Ошибка чтения заголовка данных носителя!"));
    return read.outcome;
}

bool WriteRegisters(DeviceOperations& device, const TRecorderRegisters& table)
{
    const unsigned groups = rgA;
    return bool(device.Manager().WriteRegisterGroup(table, groups & rgA, groups & rgB, groups & rgC));
}
