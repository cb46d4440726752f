#include "calibration_order.h"

#include "device/carrier_preparation.h"
#include "device/polling_pause.h"
#include "orders/issue_header.h"

#include "data.h"
#include "device_operations.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/date_time.h"
#include "core/recorder/recorder_codes.h"
#include "core/recorder/serial_number.h"

namespace {

const TCarrierMessages kCalibrationMessages{
    QStringLiteral("E1118: Ошибка опроса состояния носителя 1!"),
    QStringLiteral("E1119: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"),
    QStringLiteral("E1121: Ошибка записи заголовка данных носителя!")};

// Register 7 the recorder, register 10 all 8 bytes of the current date-time; registers 8 and 9 go
// out as last read. The recorder is given the group twice.
bool WriteCalibrationRegisters(DeviceOperations& device, uint64_t recorderSerial, Interaction& ui)
{
    TRecorderRegisters table = device.Manager().Registers();
    table[regs::RecorderSerial] = recorderSerial;
    table[regs::InitStamp] = DateTimeRegister(DaysFromDateTime(QDateTime::currentDateTime()));
    if (!WriteRegisters(device, table)) {
        ui.error(QStringLiteral("E1714: Ошибка конфигурирования портов регистратора!"));
        return false;
    }
    if (!WriteRegisters(device, table)) {
        ui.error(QStringLiteral("E1122: Ошибка записи серийного номера регистратора!"));
        return false;
    }
    return true;
}

bool StartCalibrationRecording(DeviceOperations& device, Interaction& ui)
{
    if (!device.SetDeviceClock(DaysFromDateTime(QDateTime::currentDateTime()))) {
        ui.error(QStringLiteral("E1124: Ошибка установки времени!"));
        return false;
    }
    if (!device.SetRecordingMode(rmCalibration)) {
        ui.error(QStringLiteral("E1125: Ошибка установки режима работы носителя!"));
        return false;
    }
    return true;
}

} // namespace

TOrderHeader CalibrationOrderHeader(const QString& carNumber, const QString& recorderSerial,
                                    const QString& carrierSerial, const QDateTime& now)
{
    TOrderHeader h;
    h.SetRecordType(hdr::RecordTypeValue);
    h.SetOrderStartDate(now);
    h.SetRecorderInitDate(now);
    h.SetCarNumber(carNumber);
    h.SetRegSerNum(recorderSerial.trimmed());
    h.SetCarrierSerNum(carrierSerial.left(21));
    h.SetKind(kOrderKindCalibration);
    h.Seal();
    return h;
}

bool WriteCalibrationOrder(TCalibrationOrderContext& context, const QString& carNumber, const QString& recorderSerial,
                           QString& carrierSerial)
{
    carrierSerial.clear();
    if (!context.Device)
        return false;
    DeviceOperations& device = *context.Device;
    Interaction& ui = context.Data.ui();
    TDevicePollingPause pause(context.SuspendPolling, context.ResumePolling);
    if (!PrepareEmptyCarrier(device, ui, kCalibrationMessages))
        return false;
    if (!device.CarrierSerialText(carrierSerial)) {
        ui.error(QStringLiteral("E1137: Ошибка чтения серийного номера носителя!"));
        return false;
    }
    const TOrderHeader header =
        CalibrationOrderHeader(carNumber, recorderSerial, carrierSerial, QDateTime::currentDateTime());
    const uint64_t recorder = TextToSerial(recorderSerial.trimmed(), true);
    if (recorder == 0 || !SerialIsValid(0, recorder)) {
        ui.error(QStringLiteral("E1120: Ошибочный серийный номер регистратора!"));
        return false;
    }
    return WriteHeaderPages(device, header, ui, kCalibrationMessages) &&
           WriteCalibrationRegisters(device, recorder, ui) && StartCalibrationRecording(device, ui);
}
