// kemsys-cli device state --port P [--timeout S]
// kemsys-cli device read --port P --out FILE.kpr [--timeout S] [--yes|--no]
#include "cli_device_session.h"
#include "cli_registry.h"
#include "core/files/protocol_file.h"
#include "core/files/zip_entry.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/date_time.h"
#include "core/recorder/recorder_codes.h"
#include "core/recorder/serial_number.h"
#include "device_operations.h"
#include "flash_chip.h"
#include "recorder_clock.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

// Checked before the carrier is read, so that a wrong path does not cost a whole read.
bool CanWrite(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.isFile() && file.isWritable();
    const QFileInfo dir(file.absolutePath());
    return dir.isDir() && dir.isWritable();
}

QString Hex64(uint64_t v)
{
    return "0x" + QString::number(v, 16).toUpper().rightJustified(16, '0');
}

QJsonObject StatusJson(const TRecorderStatus& s)
{
    return {{"Flags", s.Flags},
            {"Mode", s.Mode},
            {"Mode1", s.Mode1},
            {"Mode2", s.Mode2},
            {"Mode3", s.Mode3},
            {"Mode4", s.Mode4},
            {"Flag0", s.Flag0},
            {"CalibrationCarrier", s.CalibrationCarrier},
            {"CarrierOverflow", s.CarrierOverflow},
            {"Value", s.Value}};
}

QJsonObject SerialJson(uint64_t v)
{
    return {{"value", Hex64(v)}, {"text", SerialToText(v)}, {"valid", SerialIsValid(0, v)}};
}

int RunState(const CliArgs& args, Interaction&)
{
    const QString port = args.option("--port");
    int timeoutMs = 0;
    if (port.isEmpty() || !CliTimeoutOption(args, timeoutMs))
        return CliUsage(args);
    CliDeviceSession session(port);
    if (!session.connect(timeoutMs))
        return 1;
    TKemCommDM& dm = session.dm();
    const TKemProtoRegStateEx ex = dm.StateEx();
    const TRecorderRegisters regs = dm.Registers();
    QJsonArray registers;
    for (int k = 0; k < 11; ++k)
        registers.append(Hex64(regs[k]));
    const RecordingPosition pos = DecodeRecordingPosition(regs[regs::RecordingPosition]);
    const QDateTime clock = ex.DeviceTime > 0 ? DateTimeFromDays(ex.DeviceTime) : QDateTime();
    PrintJson({{"port", dm.Link().CurrentPortName()},
               {"status", StatusJson(dm.Status())},
               {"registers", registers},
               {"recordingPosition", QJsonObject{{"page", pos.page}, {"records", pos.records}}},
               {"flash", QJsonObject{{"type", ex.FlashType},
                                     {"name", ex.FlashName},
                                     {"known", ex.FlashKnown},
                                     {"size", qint64(ex.FlashSize)},
                                     {"pageSize", qint64(ex.PageSize)}}},
               {"clock", clock.isValid() ? clock.toString(Qt::ISODate) : QString()},
               {"deviceTime", ex.DeviceTime},
               {"carrierSerial", SerialJson(ex.CarrierSerial)},
               {"recorderSerial", SerialJson(regs[regs::RecorderSerial])}});
    return 0;
}

int RunRead(const CliArgs& args, Interaction& ui)
{
    const QString port = args.option("--port");
    const QString out = args.option("--out");
    int timeoutMs = 0;
    if (port.isEmpty() || out.isEmpty() || !CliTimeoutOption(args, timeoutMs))
        return CliUsage(args);
    if (!CanWrite(out))
        return CliFail("cannot write " + out);
    CliDeviceSession session(port);
    if (!session.connect(timeoutMs))
        return 1;
    TKemCommDM& dm = session.dm();
    const int mode = dm.Status().Mode;
    if (mode == cmEmpty)
        return CliFail(QStringLiteral("Носитель пуст! Нет данных для чтения"));
    if (mode != cmData)
        return CliFail(QStringLiteral("Ошибочное состояние носителя!"));

    DeviceOperations& ops = session.ops();
    const PagesRead read = ops.ReadPages(0, protokol::kHeaderPages, QStringLiteral("Чтение заголовка"));
    if (!read)
        return CliFail(read.outcome.aborted() ? QStringLiteral("Прервано пользователем!")
                                              : QStringLiteral("E1307: Ошибка чтения заголовка данных носителя!"));
    TOrderHeader header;
    header.Assign(read.pages.data(), hdr::kSize);
    const bool intact = header.IsIntact();
    if (!intact && !ui.askYesNo(QStringLiteral("Нарушена целостность данных! Все равно продолжить?"), {},
                                Interaction::QuestionIcon::Warning))
        return 1;

    TProtokolRecords records;
    const RecordingPosition pos = DecodeRecordingPosition(dm.Registers()[regs::RecordingPosition]);
    if (ops.ReadProtocol(pos, ui, records) != DeviceOperations::ProtocolRead)
        return 1;
    if (!zipentry::WriteFileEntry(out, kpr::kEntryName, BuildProtocolEntry(records, header, kpr::kOrder)))
        return CliFail("cannot write " + out);
    QString carrier, recorder;
    ops.CarrierSerialText(carrier);
    ops.RecorderSerialText(recorder);
    PrintJson({{"out", out},
               {"records", qint64(records.size())},
               {"pages", pos.page - protokol::kFirstProtocolPage + 1},
               {"carNumber", header.CarNumber()},
               {"headerIntact", intact},
               {"carrierOverflow", dm.Status().CarrierOverflow != 0},
               {"carrierSerial", carrier},
               {"recorderSerial", recorder}});
    return 0;
}

const CliCommand regState("device state", "device state --port P [--timeout S]        recorder state as JSON", RunState,
                          {"--port", "--timeout"});
const CliCommand
    regRead("device read",
            "device read --port P --out FILE.kpr [--timeout S] [--yes|--no]  read the protocol into a file", RunRead,
            {"--port", "--out", "--timeout"});

} // namespace
