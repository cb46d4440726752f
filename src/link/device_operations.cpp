#include "device_operations.h"

#include "core/decoding/protocol_read.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/serial_number.h"

#include <cstring>

using kemlink::kPageSize;

namespace {
const QString kNoLink = QStringLiteral("Нет связи с устройством");

DeviceOutcome NotConnected()
{
    return DeviceOutcome::Failed(kNoLink);
}
} // namespace

void ReportAbortOr(const DeviceOutcome& outcome, Interaction& ui, const QString& failure)
{
    if (outcome.aborted())
        ui.warning(QStringLiteral("Прервано пользователем!"));
    else
        ui.error(failure);
}

DeviceOutcome DeviceOperations::Follow(const QString& caption)
{
    progress_.follow(dm_.progressSource(), caption);
    return dm_.Outcome();
}

DeviceOutcome DeviceOperations::RefreshDeviceState()
{
    dm_.CheckLink();
    const DeviceOutcome outcome = dm_.Connected() ? dm_.FetchDeviceState() : NotConnected();
    if (afterRefresh_)
        afterRefresh_();
    return outcome;
}

DeviceOutcome DeviceOperations::ResetCarrier()
{
    if (!dm_.Connected())
        return NotConnected();
    dm_.StartClearCarrier();
    return Follow(QStringLiteral("Сброс носителя"));
}

DeviceOutcome DeviceOperations::ClearCarrierWithProgress()
{
    if (!dm_.Connected())
        return NotConnected();
    if (!dm_.StartRefreshAndClear())
        return dm_.Outcome();
    return Follow(QStringLiteral("Очистка носителя"));
}

bool DeviceOperations::RecorderSerialText(QString& text)
{
    text.clear();
    if (!dm_.Connected())
        return false;
    text = SerialToText(dm_.Registers()[regs::RecorderSerial]);
    return true;
}

bool DeviceOperations::CarrierSerialText(QString& text)
{
    text = SerialToText(dm_.StateEx().CarrierSerial);
    return true;
}

DeviceOutcome DeviceOperations::SetRecordingMode(int mode)
{
    if (mode != 0 && mode != 1)
        return DeviceOutcome::Failed({});
    if (!dm_.Connected())
        return NotConnected();
    return dm_.SetRecorderMode(mode == 1, false);
}

DeviceOutcome DeviceOperations::SetDeviceClock(double time)
{
    if (!dm_.Connected())
        return NotConnected();
    return dm_.SetRecorderClock(time);
}

PagesRead DeviceOperations::ReadPages(int start, int count, const QString& caption)
{
    if (!dm_.StartReadPages(start, count))
        return {dm_.Outcome(), {}};
    PagesRead read{Follow(caption), {}};
    const auto& buffer = dm_.PageBuffer();
    if (read.outcome.ok() && dm_.Transferred() != count * kPageSize)
        read.outcome = DeviceOutcome::Failed(QStringLiteral("Ошибка в параметрах чтения FLASH-памяти"));
    if (read.outcome.ok())
        read.pages.assign(buffer.begin(), buffer.end());
    return read;
}

DeviceOutcome DeviceOperations::WritePages(const uint8_t* data, int start, int count, const QString& caption)
{
    if (!dm_.StartWritePages(data, start, count))
        return dm_.Outcome();
    return Follow(caption);
}

int DeviceOperations::ReadProtocol(const RecordingPosition& position, Interaction& ui, TProtokolRecords& records)
{
    records.clear();
    const uint64_t reg5 = uint64_t(position.page) | (uint64_t(position.records) << 16);
    const TProtocolReadPlan plan = PlanProtocolRead(reg5, ui);
    if (plan.Result != prDone)
        return ProtocolCancelled;
    const PagesRead read = ReadPages(protokol::kFirstProtocolPage, int(plan.Pages), QStringLiteral("Чтение протокола"));
    if (!read) {
        ReportAbortOr(read.outcome, ui, QStringLiteral("E1736: Ошибка чтения протокола!"));
        return read.outcome.aborted() ? ProtocolCancelled : ProtocolReadError;
    }
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(read.pages.data()), qsizetype(read.pages.size()));
    records = RecordsFromPages(bytes, plan.Records);
    return ProtocolRead;
}
