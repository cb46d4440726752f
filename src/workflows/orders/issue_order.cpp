#include "issue_order.h"

#include "issue_header.h"

#include "device/carrier_preparation.h"

#include "carrier_store.h"
#include "data.h"
#include "device_operations.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/date_time.h"
#include "core/recorder/recorder_codes.h"
#include "core/recorder/serial_number.h"

namespace {

const TCarrierMessages kIssueMessages{
    QStringLiteral("E1708: Ошибка опроса состояния носителя!"),
    QStringLiteral("E1709: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"),
    QStringLiteral("E1715: Ошибка записи заголовка данных носителя!")};

bool WriteIssueRegisters(DeviceOperations& device, const TCarData& car, uint64_t recorderSerial, double now)
{
    TRecorderRegisters table = device.Manager().Registers();
    table[regs::RecorderSerial] = recorderSerial;
    table[regs::InputFlags] = InputFlagsRegister(car);
    table[regs::InitStamp] = InitStampRegister(now);
    return WriteRegisters(device, table);
}

// The carrier's write date. A carrier without a row is fine; a failure is reported and the issue
// goes on: the carrier is armed and its order must become "Выдано" to be read back.
void RecordCarrierWrite(TData& data, const QString& carrier)
{
    const TOpCodes codes{
        QStringLiteral("E1719: Ошибка при записи информации о носителе! Попробуйте повторить операцию"),
        QStringLiteral("E1720: Ошибка при записи информации о носителе! Попробуйте повторить операцию")};
    TCarrierStore store(data);
    data.RunOperation(codes, [&] { return store.update(carrier, {{"LastOrderWriteDate", TodayAtMidnight()}}); });
}

// Steps that need the recorder, after the order was saved.
bool IssueToCarrier(TOrderContext& context)
{
    TOrder& order = context.Order;
    DeviceOperations& device = *context.Device;
    Interaction& ui = context.Ui();
    if (!PrepareEmptyCarrier(device, ui, kIssueMessages))
        return false;
    QString carrier;
    if (!device.CarrierSerialText(carrier)) {
        ui.error(QStringLiteral("E1710: Ошибка чтения серийного номера носителя!"));
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    order.Edit([&](TOrderFields& f) {
        f.CarrierSerNum = carrier;
        f.CarrierInitDate = TodayAtMidnight();
        f.LastEditDate = now;
    });
    const uint64_t recorderSerial = TextToSerial(order.Fields().RegSerNum, true);
    if (recorderSerial == 0) {
        ui.error(QStringLiteral("E1711: Ошибочный серийный номер регистратора!"));
        return false;
    }
    TOrderHeader header;
    TCarData car;
    switch (FillIssueHeader(order, context.Data(), carrier, now, header, car)) {
    case THeaderFill::NoCarOrRecorder:
        ui.error(QStringLiteral("E1712: Не найдена информация об автомобиле или регистраторе!"));
        return false;
    case THeaderFill::DatabaseError:
        ui.error(QStringLiteral("E1713: Ошибка чтения информации об автомобиле, типе автомобиля или регистраторе!"));
        return false;
    case THeaderFill::Filled:
        break;
    }
    if (!WriteIssueRegisters(device, car, recorderSerial, DaysFromDateTime(now))) {
        ui.error(QStringLiteral("E1714: Ошибка конфигурирования портов регистратора!"));
        return false;
    }
    header.Seal();
    order.OrderHeader = header;
    if (!WriteHeaderPages(device, header, ui, kIssueMessages))
        return false;
    if (!device.SetDeviceClock(DaysFromDateTime(QDateTime::currentDateTime()))) {
        ui.error(QStringLiteral("E1717: Ошибка установки времени!"));
        return false;
    }
    if (!device.SetRecordingMode(rmOrder)) {
        ui.error(QStringLiteral("E1718: Ошибка установки режима работы носителя!"));
        return false;
    }
    RecordCarrierWrite(context.Data(), carrier);
    order.SetOrderState(osIssued);
    return SaveOrder(order, context.Storage);
}

} // namespace

bool IssueOrder(TOrderContext& context)
{
    TOrder& order = context.Order;
    if (order.Fields().CarNumber.isEmpty()) {
        context.Ui().error(QStringLiteral("Не выбран автомобиль!"));
        return false;
    }
    if (!context.Device)
        return false;
    if (!SaveOrder(order, context.Storage))
        return false;
    TPollingPause pause(context);
    return IssueToCarrier(context);
}

bool RunIssueCommand(TOrderContext& context)
{
    Interaction& ui = context.Ui();
    if (context.Order.Fields().OrderComplete &&
        !ui.askYesNo(
            QStringLiteral("Данное задание завершено! Вы уверены, что хотите выполнить инициализацию носителя?")))
        return false;
    if (!IssueOrder(context))
        return false;
    ui.information(QStringLiteral("Задание на регистратор выдано"));
    return true;
}
