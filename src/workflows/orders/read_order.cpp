#include "read_order.h"

#include "order_from_header.h"
#include "order_processing.h"

#include "device/carrier_preparation.h"

#include "carrier_store.h"
#include "data.h"
#include "device_operations.h"

#include "core/files/protocol_file.h"
#include "core/files/work_dirs.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/recorder_codes.h"

#include <QFileInfo>

namespace {

const QString kOtherCarrier =
    QStringLiteral("Данный носитель не соответствует носителю, на который выдавалось задание! Продолжить?");
const QString kE1723 = QStringLiteral("E1723: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу");

// Up to three state fetches; a faulty carrier is reset between them. Result 0 when it holds data.
int CheckCarrierHoldsData(DeviceOperations& device, Interaction& ui)
{
    int mode = 0;
    for (int round = 0; round < 3; ++round) {
        if (!device.RefreshDeviceState()) {
            ui.error(QStringLiteral("E1721: Ошибка опроса состояния носителя!"));
            return rrStoppedWithMessage;
        }
        mode = device.Manager().Status().Mode;
        if (mode == cmData)
            return rrDone;
        if (mode == cmEmpty) {
            ui.warning(QStringLiteral("Носитель пуст! Нет данных для чтения"));
            return rrStoppedWithMessage;
        }
        if (!device.ResetCarrier())
            ui.error(QStringLiteral("E1722: Ошибка сброса носителя!"));
    }
    ui.error(kE1723);
    return rrStoppedWithMessage;
}

struct TCarrierIds {
    QString carrier, recorder;
};

int ReadHeader(TOrderContext& context, TCarrierIds& ids)
{
    DeviceOperations& device = *context.Device;
    Interaction& ui = context.Ui();
    if (!device.CarrierSerialText(ids.carrier)) {
        ui.error(QStringLiteral("E1724: Ошибка чтения серийного номера носителя!"));
        return rrStoppedWithMessage;
    }
    if (!device.RecorderSerialText(ids.recorder)) {
        ui.error(QStringLiteral("E1725: Ошибка чтения серийного номера регистратора!"));
        return rrStoppedWithMessage;
    }
    TOrder& order = context.Order;
    // An abort was told as a warning: no error follows it.
    if (const DeviceOutcome read = ReadHeaderPages(device, ui, order.OrderHeader); !read)
        return read.aborted() ? rrStoppedWithMessage : rrFailed;
    order.OrderCar.CarNumber = order.OrderHeader.CarNumber();
    if (order.OrderHeader.RegSerNum() != ids.recorder) {
        ui.error(QStringLiteral("E1727: Нарушена целостность данных! Несоответствие серийного номера регистратора!"));
        return rrStoppedWithMessage;
    }
    order.OrderHeader.SetRegSerNum(ids.recorder.left(21));
    return rrDone;
}

// The issued order this carrier belongs to (0: none). False: stop with result 1.
bool FindIssuedOrder(TOrderContext& context, const TCarrierIds& ids, bool mismatchAccepted, int& found)
{
    found = 0;
    const TOrderHeader& h = context.Order.OrderHeader;
    std::optional<TDbRow> row;
    if (!context.Data().SelectOne("SELECT * FROM T_Orders WHERE RegSerNum = ? AND OrderComplete = 0 AND GUID = ?",
                                  {ids.recorder, h.GuidText()}, row))
        return false;
    if (!row)
        return true;
    found = row->integer("OrderUID");
    context.Order.OrderCar.CarNumber = row->text("CarNumber");
    if (!mismatchAccepted && h.CarrierSerNum() != row->text("CarrierSerNum").trimmed())
        return context.Ui().askYesNo(kOtherCarrier, {}, Interaction::QuestionIcon::Warning);
    return true;
}

// Whether the stored order found on the carrier may replace the one being read into. Asked
// before the protocol is read, so that a refusal costs no protocol read.
bool MayLoadFoundOrder(const TOrderContext& context, int found)
{
    const TOrder& order = context.Order;
    // Its own order is reloaded as well, so that the window shows what is stored.
    if (found == order.OrderNumber && !order.IsNewOrder)
        return true;
    return context.MayLoadOtherOrder ? context.MayLoadOtherOrder(found) : !order.Modified();
}

// The stored order replaces the read one: the header keeps the car and tables it was issued with.
void LoadFoundOrder(TOrderContext& context, int found)
{
    TOrder& order = context.Order;
    TProtokolRecords records = std::move(order.Records);
    const QString car = order.OrderCar.CarNumber;
    LoadOrder(order, found, context.Storage);
    order.Records = std::move(records);
    order.OrderCar.CarNumber = car;
}

void RecordCarrierRead(TOrderContext& context, const QString& carrier)
{
    const TOpCodes codes{
        QStringLiteral("E1732: Ошибка при записи информации о носителе! Попробуйте повторить операцию"),
        QStringLiteral("E1733: Ошибка при записи информации о носителе! Попробуйте повторить операцию")};
    TCarrierStore store(context.Data());
    // A carrier the user chose not to register has no row: nothing to update is no failure.
    context.Data().RunOperation(codes, [&] {
        return store.update(carrier, {{"LastOrderReadDate", TodayAtMidnight()}});
    });
}

int ReadFromCarrier(TOrderContext& context)
{
    Interaction& ui = context.Ui();
    TOrder& order = context.Order;
    if (const int r = CheckCarrierHoldsData(*context.Device, ui); r != rrDone)
        return r;
    TCarrierIds ids;
    if (const int r = ReadHeader(context, ids); r != rrDone)
        return r;
    bool mismatchAccepted = false;
    if (order.OrderHeader.CarrierSerNum() != ids.carrier) {
        if (!ui.askYesNo(kOtherCarrier, {}, Interaction::QuestionIcon::Warning))
            return rrFailed;
        mismatchAccepted = true;
    }
    int found = 0;
    if (!FindIssuedOrder(context, ids, mismatchAccepted, found))
        return rrFailed;
    if (found != 0 && !MayLoadFoundOrder(context, found))
        return rrStoppedWithMessage;
    const RecordingPosition position =
        DecodeRecordingPosition(context.Device->Manager().Registers()[regs::RecordingPosition]);
    if (const int r = context.Device->ReadProtocol(position, ui, order.Records); r != 0)
        return r;
    const TWorkflowSettings& settings = context.Settings;
    if (settings.SaveProt && MakeWorkDirectory(settings.ProtPath, &ui))
        SaveProtocolFile(order.Records, order.OrderHeader, settings.ProtPath, kpr::kOrder);
    if (found != 0)
        LoadFoundOrder(context, found);
    order.Edit([](TOrderFields& f) { f.CarrierReadDate = TodayAtMidnight(); });
    if (!TakeOrderCar(order, context.Data(), TReadSource::Carrier))
        return rrFailed;
    if (const int r = ProcessOrder(context, TReadSource::Carrier); r != rrDone)
        return r;
    RecordCarrierRead(context, ids.carrier);
    return rrDone;
}

int ReadFromFile(TOrderContext& context)
{
    TOrder& order = context.Order;
    Interaction& ui = context.Ui();
    if (!LoadProtocolFile(order.ProtocolFileName, &order.OrderHeader, &order.Records, ui)) {
        ui.error(QStringLiteral("E1749: Ошибка чтения данных!!"));
        return rrFailed;
    }
    order.OrderCar.CarNumber = order.OrderHeader.CarNumber();
    order.Edit([](TOrderFields& f) { f.CarrierReadDate = TodayAtMidnight(); });
    if (!TakeOrderCar(order, context.Data(), TReadSource::File))
        return rrFailed;
    FillFromHeader(order, order.OrderHeader, false);
    return ProcessOrder(context, TReadSource::File);
}

// A read works on a copy of the order, which the order takes over only when the read succeeds: a
// stopped read leaves the order as it was, and a save the user asks for during the read (before
// another stored order replaces this one) stores this order, never the header of the carrier.
int ReadIntoCopy(TOrderContext& context, int (*read)(TOrderContext&))
{
    // The copy keeps the order's change callback: the window meanwhile shows its own order.
    TOrder work = context.Order;
    TOrderContext workContext{work, context.Storage,           context.Device,  {},
                              {},   context.MayLoadOtherOrder, context.Settings};
    const int r = read(workContext);
    if (r == rrDone) {
        context.Order = std::move(work);
        context.Order.SetModified(context.Order.Modified()); // shows the order taken over
    }
    return r;
}

} // namespace

int ReadOrderFromCarrier(TOrderContext& context)
{
    if (!context.Device)
        return rrFailed;
    TPollingPause pause(context);
    return ReadIntoCopy(context, ReadFromCarrier);
}

int ReadOrderFromFile(TOrderContext& context)
{
    return ReadIntoCopy(context, ReadFromFile);
}

bool RunReadCommand(TOrderContext& context)
{
    TOrder& order = context.Order;
    Interaction& ui = context.Ui();
    int r = rrFailed;
    if (order.FileMode) {
        if (!QFileInfo(order.ProtocolFileName).isFile()) {
            ui.error(QStringLiteral("E1748: Файл протокола не найден!"));
            return false;
        }
        r = ReadOrderFromFile(context);
    } else {
        r = ReadOrderFromCarrier(context);
    }
    if (r == rrDone) {
        order.SetModified(true);
        ui.information(QStringLiteral("Информация о задании считана"));
        return true;
    }
    if (r != rrStopped && r != rrStoppedWithMessage)
        ui.error(QStringLiteral("E1737: Ошибка при чтении данных!"));
    return false;
}
