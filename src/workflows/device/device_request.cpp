#include "device_request.h"

#include "carrier_preparation.h"
#include "data.h"
#include "device_operations.h"
#include "recorder_store.h"
#include "refdata/record_import.h"

#include "core/decoding/protocol_read.h"
#include "core/files/protocol_file.h"
#include "core/files/work_dirs.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/recorder_codes.h"
#include "workflows/orders/order_from_header.h"

namespace {

const QString kAskDamaged = QStringLiteral("Нарушена целостность данных! Все равно продолжить?");
const QString kEmpty = QStringLiteral("Носитель пуст! Нет данных для чтения");

QString Hex2(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, '0');
}

QString ShortDate(const QDateTime& d)
{
    return d.isValid() ? d.toString("dd.MM.yy") : QString();
}

// The run's points; every calibration block goes to the calibration-values report as in decoding.
TCalibrationRun CalibrationOf(const TProtokolRecords& records, const TDecodeSettings& settings)
{
    return DecodeCalibrationPoints(records, settings.UseDiffInADC, settings.OnCalibration);
}

// Busy while the request runs; idle again however it ends.
class BusyScope {
public:
    explicit BusyScope(TDeviceRequestHost& host) : host_(host) { host_.SetBusy(true); }
    ~BusyScope() { host_.SetBusy(false); }

private:
    TDeviceRequestHost& host_;
};

} // namespace

struct TDeviceRequest::ReadMessages {
    QString poll, empty, reset, state, recorder, emptyProtocol, read;
    bool emptyProtocolIsWarning;
};

void TDeviceRequest::Show()
{
    host_.ShowFields(fields_);
}

bool TDeviceRequest::PollForRequest(bool& empty)
{
    empty = false;
    TKemCommDM& dm = device_->Manager();
    for (int poll = 0; poll < 3; ++poll) {
        if (!device_->RefreshDeviceState() || dm.ConnectPending()) {
            data_.ui().error(QStringLiteral("E1301: Ошибка опроса состояния носителя!"));
            return false;
        }
        const int mode = dm.Status().Mode;
        if (mode == cmData)
            return true;
        if (mode == cmEmpty) {
            data_.ui().warning(kEmpty);
            empty = true;
            return true;
        }
    }
    return true;
}

bool TDeviceRequest::HeaderAccepted(bool keepCheckValue)
{
    const bool intact = header_.IsIntact();
    if (!keepCheckValue)
        header_.SetCheckValue(0);
    return intact || data_.ui().askYesNo(kAskDamaged, {}, Interaction::QuestionIcon::Warning);
}

void TDeviceRequest::ShowRecorderRow()
{
    std::optional<TDbRow> row;
    if (!TRecorderStore(data_).find(header_.RegSerNum(), row) || !row)
        return;
    fields_.HWVersion = row->isNull("HWVersion") ? QString() : Hex2(row->integer("HWVersion"));
    fields_.Car = row->isNull("CarNumber") ? QString() : row->text("CarNumber").trimmed();
    host_.EnableCarButtons(!fields_.Car.isEmpty());
    const QDateTime install = row->value("InstallDate").toDateTime();
    fields_.InstallDate = install.isValid() && install.date().year() > 1899 ? ShortDate(install) : QString();
    Show();
}

TRequestOutcome TDeviceRequest::HandOverOrder(bool fileMode, const QString& path)
{
    std::optional<TDbRow> row;
    const bool looked = data_.SelectOne("SELECT * FROM T_Orders WHERE RegSerNum = ? AND CarNumber = ? AND GUID = ?",
                                        {header_.RegSerNum(), header_.CarNumber().trimmed(), header_.GuidText()}, row);
    if (looked && row) {
        const int number = row->integer("OrderUID");
        if (!host_.OpenStoredOrder(number, fileMode, path))
            return TRequestOutcome::Failed;
        orderNumber_ = number;
        return TRequestOutcome::OrderLoaded;
    }
    const Interaction::Answer answer = data_.ui().askYesNoCancel(
        QStringLiteral("Не найдено выданное задание для данного регистратора!\r\nДобавить задание в базу данных?"), {},
        Interaction::QuestionIcon::Warning);
    if (answer == Interaction::Answer::Cancel)
        return TRequestOutcome::OrderNotAdded;
    const bool save = answer == Interaction::Answer::Yes;
    TOrderContext* window = host_.NewOrderWindow(fileMode, path);
    if (!window)
        return TRequestOutcome::Stopped;
    const bool opened =
        fileMode ? OpenProtocolFileAsOrder(*window, path, save) : OpenHeaderAsOrder(*window, header_, save);
    if (!opened)
        return TRequestOutcome::Failed;
    orderNumber_ = save ? window->Order.OrderNumber : 0;
    return TRequestOutcome::OrderCreated;
}

void TDeviceRequest::Begin()
{
    orderNumber_ = 0;
    host_.EnableCarButtons(false);
    host_.EnableTechnologicalRead(false);
    fields_ = {};
}

TRequestOutcome TDeviceRequest::RequestCarrier()
{
    if (!device_)
        return TRequestOutcome::Failed;
    TDeviceWorkflowLock lock;
    Begin();
    BusyScope busy(host_);
    bool empty = false;
    if (!PollForRequest(empty))
        return TRequestOutcome::Failed;
    TKemCommDM& dm = device_->Manager();
    if (dm.Status().CarrierOverflow)
        data_.ui().warning(
            QStringLiteral("Носитель переполнился! Регистрация данных была прекращена раньше снятия носителя"));
    device_->CarrierSerialText(fields_.CarrierSerNum);
    // The state the link reports carries no software version.
    fields_.SWVersion = Hex2(0);
    Show();
    host_.EnableTechnologicalRead(true);
    if (!CheckCarrier(data_, fields_.CarrierSerNum))
        return TRequestOutcome::Stopped;
    const int mode = dm.Status().Mode;
    if (mode != cmData && mode != cmEmpty) {
        data_.ui().error(QStringLiteral("E1306: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"));
        return TRequestOutcome::Failed;
    }
    if (empty)
        return TRequestOutcome::EmptyCarrier;
    if (!ReadHeaderPages(*device_, data_.ui(), header_))
        return TRequestOutcome::Failed;
    if (!device_->RecorderSerialText(fields_.RegSerNum)) {
        data_.ui().error(QStringLiteral("E1308: Ошибка чтения серийного номера регистратора!"));
        return TRequestOutcome::Failed;
    }
    Show();
    host_.SetBusy(false);
    if (!HeaderAccepted(true))
        return TRequestOutcome::Stopped;
    header_.SetRegSerNum(fields_.RegSerNum);
    if (!AddCarFromRecord(data_, header_) || !AddRecorderFromRecord(data_, header_))
        return TRequestOutcome::Stopped;
    ShowRecorderRow();
    if (dm.Status().CalibrationCarrier) {
        if (!ReadCalibrationFromCarrier())
            return TRequestOutcome::Failed;
        host_.ShowCalibration(fields_.Car, calibration_);
        return TRequestOutcome::Calibration;
    }
    return HandOverOrder(false, {});
}

TRequestOutcome TDeviceRequest::RequestFromFile(const QString& path)
{
    TDeviceWorkflowLock lock;
    Begin();
    {
        BusyScope busy(host_);
        if (!LoadProtocolFile(path, &header_, &records_, data_.ui()))
            return TRequestOutcome::Failed;
        fields_.CarrierSerNum = header_.CarrierSerNum();
        fields_.SWVersion = Hex2(header_.SWVersion() & 0xFF);
        CheckCarrier(data_, fields_.CarrierSerNum);
        fields_.RegSerNum = header_.RegSerNum();
        fields_.Car = header_.CarNumber();
        fields_.InstallDate = ShortDate(header_.InstallDate());
        Show();
    }
    if (!HeaderAccepted(false))
        return TRequestOutcome::Stopped;
    header_.SetRegSerNum(fields_.RegSerNum.left(21));
    if (!EnsureCarFromHeader(data_, header_) || !EnsureRecorderFromHeader(data_, header_))
        return TRequestOutcome::Stopped;
    if (header_.Kind() == kOrderKindCalibration) {
        calibration_ = CalibrationOf(records_, settings_.Decode);
        host_.ShowCalibration(fields_.Car, calibration_);
        return TRequestOutcome::Calibration;
    }
    return HandOverOrder(true, path);
}

bool TDeviceRequest::ReadCarrierProtocol(const ReadMessages& m)
{
    Interaction& ui = data_.ui();
    TKemCommDM& dm = device_->Manager();
    int mode = 0;
    for (int poll = 0; poll < 3; ++poll) {
        if (!device_->RefreshDeviceState()) {
            ui.error(m.poll);
            return false;
        }
        mode = dm.Status().Mode;
        if (mode == cmData)
            break;
        if (mode == cmEmpty) {
            ui.warning(m.empty);
            return false;
        }
        if (mode != cmNeedsReset)
            continue;
        if (const DeviceOutcome reset = device_->ResetCarrier(); !reset) {
            ReportAbortOr(reset, ui, m.reset);
            if (reset.aborted())
                return false;
        }
    }
    if (mode != cmData) {
        ui.error(m.state);
        return false;
    }
    QString recorder;
    if (!device_->RecorderSerialText(recorder)) {
        ui.error(m.recorder);
        return false;
    }
    const TProtocolReadPlan plan =
        PlanProtocolRead(dm.Registers()[regs::RecordingPosition], ui, {m.emptyProtocol, m.emptyProtocolIsWarning});
    if (plan.Result != prDone)
        return false;
    const PagesRead read =
        device_->ReadPages(protokol::kFirstProtocolPage, int(plan.Pages), QStringLiteral("Чтение протокола"));
    if (!read) {
        ReportAbortOr(read.outcome, ui, m.read);
        return false;
    }
    const std::vector<uint8_t>& buffer = read.pages;
    records_ = RecordsFromPages(
        QByteArray::fromRawData(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size())), plan.Records);
    return true;
}

bool TDeviceRequest::ReadCalibrationFromCarrier()
{
    if (!device_)
        return false;
    static const ReadMessages m{QStringLiteral("E1310: Ошибка опроса состояния носителя!"),
                                QStringLiteral("E1311: Носитель пуст! Нет данных для чтения"),
                                QStringLiteral("E1312: Ошибка сброса носителя!"),
                                QStringLiteral("E1313: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"),
                                QStringLiteral("E1314: Ошибка чтения серийного номера регистратора!"),
                                QStringLiteral("E1316: Протокол пуст! Невозможно считать данные градуировки"),
                                QStringLiteral("E1317: Ошибка чтения протокола!"),
                                true};
    if (!ReadCarrierProtocol(m))
        return false;
    if (settings_.SaveProtGrad && MakeWorkDirectory(settings_.ProtPath, &data_.ui()))
        SaveProtocolFile(records_, header_, settings_.ProtPath, kpr::kCalibration);
    calibration_ = CalibrationOf(records_, settings_.Decode);
    return true;
}

bool TDeviceRequest::ReadProtocolForTechnologicalRead()
{
    if (!device_)
        return false;
    TDeviceWorkflowLock lock;
    static const ReadMessages m{QStringLiteral("E1326: Ошибка опроса состояния носителя!"),
                                QStringLiteral("E1327: Носитель пуст! Нет данных для чтения"),
                                QStringLiteral("E1328: Ошибка сброса носителя!"),
                                QStringLiteral("E1329: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"),
                                QStringLiteral("E1330: Ошибка чтения серийного номера регистратора!"),
                                QStringLiteral("E1334: Протокол пуст!"),
                                QStringLiteral("E1335: Ошибка чтения протокола!"),
                                false};
    return ReadCarrierProtocol(m);
}
