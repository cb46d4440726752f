// Every way issuing and reading an order stop on the recorder's or the database's side: the
// simulator refuses a command, falls silent or is aborted, the database loses a row or refuses a
// statement or a commit; each with its messages (kind, code and text) and the order left behind.
#include "orders/issue_order.h"
#include "orders/read_order.h"

#include "device_workflow_fixture.h"
#include "protocol_builder.h"

#include "core/calibration/grad_blob.h"
#include "core/files/protocol_file.h"
#include "core/recorder/serial_number.h"
#include "core/settings/config.h"
#include "link_codes.h"

namespace {

using Messages = std::vector<std::pair<QString, QString>>; // kind, text

class OrderDevicePathsTest : public DeviceWorkflowsTest {
protected:
    Messages messages() const
    {
        Messages out;
        for (const auto& m : ui.messages())
            if (m.kind != "plain")
                out.emplace_back(m.kind, m.text);
        return out;
    }
    // The simulator without faults, connected, its carrier empty; the recorder row of car А1 as
    // the fixture made it; the order "Создано".
    void resetCase()
    {
        restoreLink();
        if (carrierSerial_.isEmpty())
            carrierSerial_ = sim.command("reg 0").section(' ', 1, 1);
        for (const QString& reset :
             {QString("faults-off"), QString("silent off"), QString("clear"), "reg 0 " + carrierSerial_})
            ASSERT_TRUE(sim.command(reset).startsWith("ok")) << qPrintable(reset);
        ASSERT_TRUE(WaitFor([&] { return dm.Connected(); }, 10000));
        ASSERT_TRUE(data->Exec("DELETE FROM T_Registrators"));
        ASSERT_TRUE(data->Exec("INSERT INTO T_Registrators (RegSerNum, CarNumber, Tank1K) VALUES (?, 'А1', ?)",
                               {kDeviceRecorder, TankTable()}));
        ASSERT_TRUE(data->Exec("UPDATE T_Cars SET CarTypeRef = NULL"));
        ASSERT_TRUE(data->Commit());
        progress.onStart = {};
        onSuspend = {};
        order.SetOrderState(osCreated);
        ASSERT_TRUE(SaveOrder(order, *storage));
        suspended = resumed = 0;
        ui.clear();
    }
    void sql(const QString& statement)
    {
        ASSERT_TRUE(data->Exec(statement)) << qPrintable(statement);
        ASSERT_TRUE(data->Commit());
    }
    QString simCode(int code) { return QString::number(code); }
    // A tank table of 100 litres for the recorder, so that the decoding needs no fallback.
    static QByteArray TankTable()
    {
        TGrad t;
        for (int i = 0; i <= 10; ++i) {
            TGradPoint p;
            p.U = 600 + i * 1300;
            p.VAL = 10.0 * i;
            t.push_back(p);
        }
        return GradToHeaderTable(t);
    }

    QString carrierSerial_; // register 0 as the simulator starts
};

const QString kWriteInfoFailed = "Ошибка при записи информации о носителе! Попробуйте повторить операцию";

} // namespace

TEST_F(OrderDevicePathsTest, IssueStopsAtEachStepWithItsMessage)
{
    // Reading any car type fails (a column that cannot be computed); only a car with a type reads one.
    prepare(path, {"ALTER TABLE T_CarTypes ADD UNREADABLE COMPUTED BY (1 / (UID - UID))",
                   "INSERT INTO T_CarTypes (UID, TypeName) VALUES (9, 'Тягач')",
                   "INSERT INTO T_Carriers (SerNum, InUse) VALUES ('1.02.0304.E-0000012.1', 1)"});
    struct Case {
        const char* name;
        QStringList simCommands;
        std::function<void()> step; // before the issue
        Messages expected;
        bool issued = false;
    };
    const Case cases[] = {
        {"the state fetch fails", {"silent on"}, {}, {{"error", "E1708: Ошибка опроса состояния носителя!"}}},
        {"the recorder field is no serial number",
         {},
         [this] { sql("UPDATE T_Registrators SET RegSerNum = '1.01.0001.9-0000001.3'"); },
         {{"error", "E1711: Ошибочный серийный номер регистратора!"}}},
        {"the recorder's row is gone after the save",
         {},
         [this] { onSuspend = [this] { sql("DELETE FROM T_Registrators"); }; },
         {{"error", "E1712: Не найдена информация об автомобиле или регистраторе!"}}},
        {"the car type cannot be read",
         {},
         [this] { sql("UPDATE T_Cars SET CarTypeRef = 9 WHERE CarNumber = 'А1'"); },
         {{"error", "E1713: Ошибка чтения информации об автомобиле, типе автомобиля или регистраторе!"}}},
        {"the recorder refuses its registers",
         {"refuse " + simCode(kemlink::cmdWriteRegister)},
         {},
         {{"error", "E1714: Ошибка конфигурирования портов регистратора!"}}},
        {"the recorder refuses the header",
         {"refuse " + simCode(kemlink::cmdWritePageStart)},
         {},
         {{"error", "E1715: Ошибка записи заголовка данных носителя!"}}},
        {"the header write is aborted",
         {"late 100000 5"},
         [this] { progress.onStart = [](const QString&, ProgressSource& s) { s.requestAbort(); }; },
         {{"warning", "Прервано пользователем!"}}},
        {"the recorder refuses the clock",
         {"refuse " + simCode(kemlink::cmdSetClock)},
         {},
         {{"error", "E1717: Ошибка установки времени!"}}},
        {"the recorder refuses the recording mode",
         {"refuse " + simCode(kemlink::cmdSetMode)},
         {},
         {{"error", "E1718: Ошибка установки режима работы носителя!"}}},
        {"the carrier's write date is not committed: issued all the same",
         {},
         [this] {
             sql("CREATE EXCEPTION E_REFUSED 'commit refused'");
             sql("CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 FROM T_Carriers WHERE "
                 "LastOrderWriteDate IS NOT NULL)) THEN EXCEPTION E_REFUSED; END");
         },
         {{"error", "E1720: " + kWriteInfoFailed}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCase();
        for (const QString& command : c.simCommands)
            ASSERT_TRUE(sim.command(command).startsWith("ok")) << qPrintable(command);
        if (c.step)
            c.step();
        ui.clear();
        TOrderContext ctx = context();
        EXPECT_EQ(IssueOrder(ctx), c.issued);
        EXPECT_EQ(messages(), c.expected);
        EXPECT_EQ(suspended, 1);
        EXPECT_EQ(resumed, 1);
        EXPECT_EQ(order.State(), c.issued ? int(osIssued) : int(osCreated));
        EXPECT_EQ(storedState(), c.issued ? int(osIssued) : int(osCreated));
    }
}

namespace {

// A short trip: twenty minutes on the road, then five at idle.
const char* const kShortTrip = "start 2026-12-11 08:00\ntank1 80\ndrive 20 40 10\nidle 5 2\n";

// Records the decoder makes no sample of: measurements without any clock record.
TProtokolRecords RecordsWithoutSamples()
{
    return {Rec(1, protokol::rtPart1, {{3, 20000}}), Rec(1, protokol::rtPart2, {{3, 20000}}),
            Rec(1, protokol::rtPart3, {{3, 1}})};
}

} // namespace

TEST_F(OrderDevicePathsTest, ReadStopsAtEachStepWithItsMessage)
{
    const QString trip = dir.file("short.trip");
    ASSERT_TRUE(WriteFile(trip, kShortTrip));
    const QString junk = dir.file("junk.kpr");
    ASSERT_TRUE(WriteFile(junk, "not a zip archive"));
    TOrderHeader header;
    header.SetCarNumber("А1");
    header.SetRegSerNum(kDeviceRecorder);
    QString noSamples;
    ASSERT_TRUE(SaveProtocolFile(RecordsWithoutSamples(), header, dir.path(), kpr::kOrder, &noSamples));
    prepare(path, {"INSERT INTO T_Carriers (SerNum, InUse) VALUES ('1.02.0304.E-0000012.1', 1)"});
    const QString otherCarrier = QString("reg 0 %1").arg(SerialFromBody(4711));
    const QString read = "Информация о задании считана";
    const QString failed = "E1737: Ошибка при чтении данных!";
    const QString otherQuestion =
        "Данный носитель не соответствует носителю, на который выдавалось задание! Продолжить?";

    struct Case {
        const char* name;
        bool issue; // the order is issued to the carrier first, and the short trip driven
        QStringList simCommands;
        std::function<void()> step; // before the read
        Messages expected;
        bool done = false;
    };
    const Case cases[] = {
        {"the state fetch fails", false, {"silent on"}, {}, {{"error", "E1721: Ошибка опроса состояния носителя!"}}},
        {"a faulty carrier that cannot be reset",
         false,
         {"mode 1", "refuse " + simCode(kemlink::cmdClearCarrier) + " 3"},
         {},
         {{"error", "E1722: Ошибка сброса носителя!"},
          {"error", "E1722: Ошибка сброса носителя!"},
          {"error", "E1722: Ошибка сброса носителя!"},
          {"error", "E1723: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"}}},
        {"the recorder is pulled before its serial number is read",
         true,
         {},
         [this] { loseLinkAfterRefresh(); },
         {{"error", "E1725: Ошибка чтения серийного номера регистратора!"}}},
        {"the header cannot be read",
         true,
         {"refuse " + simCode(kemlink::cmdReadPage) + " 1000"},
         {},
         {{"error", "E1307: Ошибка чтения заголовка данных носителя!"}, {"error", failed}}},
        {"another carrier, declined",
         true,
         {otherCarrier},
         [this] { ui.queueNo(); },
         {{"yesno", otherQuestion}, {"error", failed}}},
        {"another carrier, accepted",
         true,
         {otherCarrier},
         [this] { ui.queueYes(); },
         {{"yesno", otherQuestion}, {"information", read}},
         true},
        {"a protocol without samples",
         true,
         {},
         [this] {
             const TProtokolRecords records = RecordsWithoutSamples();
             ASSERT_TRUE(sim.load(dir.file("protocol.bin"), records.data(),
                                  qint64(records.size() * sizeof(TProtokolRecord)), protokol::kFirstProtocolPage));
             ASSERT_TRUE(sim.command(QString("position %1 %2").arg(protokol::kFirstProtocolPage).arg(records.size()))
                             .startsWith("ok"));
         },
         {{"error", "E1757: Ошибка обработки протокола!"}}},
        {"the read date is refused: read all the same",
         true,
         {},
         [this] {
             sql("CREATE EXCEPTION E_BAD_ROW 'row refused'");
             sql("CREATE TRIGGER T_BAD_ROW FOR T_Carriers BEFORE UPDATE AS BEGIN EXCEPTION E_BAD_ROW; END");
         },
         {{"error", "E1732: " + kWriteInfoFailed}, {"information", read}},
         true},
        {"the read date is not committed: read all the same",
         true,
         {},
         [this] {
             sql("DROP TRIGGER T_BAD_ROW");
             sql("CREATE EXCEPTION E_REFUSED 'commit refused'");
             sql("CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 FROM T_Carriers WHERE "
                 "LastOrderReadDate IS NOT NULL)) THEN EXCEPTION E_REFUSED; END");
         },
         {{"error", "E1733: " + kWriteInfoFailed}, {"information", read}},
         true},
        {"no protocol file",
         false,
         {},
         [&] {
             order.FileMode = true;
             order.ProtocolFileName = dir.file("missing.kpr");
         },
         {{"error", "E1748: Файл протокола не найден!"}}},
        {"a protocol file without samples",
         false,
         {},
         [&] {
             order.FileMode = true;
             order.ProtocolFileName = noSamples;
         },
         {{"error", "E1755: Ошибка обработки протокола!"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCase();
        order.FileMode = false;
        if (c.issue) {
            TOrderContext issue = context();
            ASSERT_TRUE(IssueOrder(issue)) << qPrintable(ui.texts().join('\n'));
            const QString drive = sim.command("drive " + trip);
            ASSERT_TRUE(drive.startsWith("ok")) << qPrintable(drive);
        }
        for (const QString& command : c.simCommands)
            ASSERT_TRUE(sim.command(command).startsWith("ok")) << qPrintable(command);
        if (c.step)
            c.step();
        ui.clear();
        const int state = order.State();
        const QByteArray before = order.OrderHeader.ToByteArray();
        TOrderContext ctx = context();
        EXPECT_EQ(RunReadCommand(ctx), c.done);
        EXPECT_EQ(messages(), c.expected);
        EXPECT_EQ(order.State(), c.done ? int(osRead) : state);
        if (!c.done) {
            EXPECT_EQ(order.OrderHeader.ToByteArray(), before); // a stopped read leaves the order as it was
        }
        EXPECT_EQ(resumed, suspended);
    }

    // A protocol file that is none: the loader's own message, then E1749 and E1737.
    resetCase();
    order.FileMode = true;
    order.ProtocolFileName = junk;
    TOrderContext ctx = context();
    EXPECT_FALSE(RunReadCommand(ctx));
    const QStringList errors = ui.textsOf("error");
    ASSERT_GE(errors.size(), 2);
    EXPECT_EQ(errors.mid(errors.size() - 2), (QStringList{"E1749: Ошибка чтения данных!!", failed}));
    order.FileMode = false;
}
