// The order workflows on a simulated recorder, in this process: the kind, code and text of every
// message on the paths where the carrier or the user stops them, and what they leave behind.
#include "orders/issue_order.h"
#include "orders/read_order.h"

#include "device_workflow_fixture.h"
#include "recording_request_host.h"

TEST_F(DeviceWorkflowsTest, ClearingQuestionDefaultsToNoAndNoKeepsTheTrip)
{
    ASSERT_TRUE(sim.command("mode 2").startsWith("ok"));
    TOrderContext c = context();
    EXPECT_FALSE(IssueOrder(c));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, "yesno-default-no");
    EXPECT_EQ(ui.messages()[0].text,
              "Носитель содержит задание! Инициализация носителя уничтожит все данные. Продолжить?");
    EXPECT_TRUE(sim.command("status").contains("mode=2")) << qPrintable(sim.command("status"));
    EXPECT_EQ(storedState(), int(osCreated));
    EXPECT_EQ(suspended, 1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(DeviceWorkflowsTest, IssueStopsWithItsMessage)
{
    struct Case {
        const char* name;
        QString simCommand;
        QString carNumber;
        QString error;
    };
    const Case cases[] = {
        {"no car", {}, "", "Не выбран автомобиль!"},
        {"a faulty carrier stays faulty", "mode 1", "А1",
         "E1709: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.simCommand.isEmpty()) {
            ASSERT_TRUE(sim.command(c.simCommand).startsWith("ok"));
        }
        order.Edit([&c](TOrderFields& f) { f.CarNumber = c.carNumber; });
        ui.clear();
        TOrderContext ctx = context();
        EXPECT_FALSE(IssueOrder(ctx));
        EXPECT_EQ(ui.textsOf("error"), QStringList{c.error});
        EXPECT_EQ(storedState(), int(osCreated));
    }
}

TEST_F(DeviceWorkflowsTest, ReadStopsWithItsMessageAndNoSecondOne)
{
    struct Case {
        const char* name;
        QStringList simCommands;
        QString kind, text;
    };
    const Case cases[] = {
        {"an empty carrier", {"clear"}, "warning", "Носитель пуст! Нет данных для чтения"},
        {"another recorder",
         {"mode 2", "reg 7 0x1010002800000023"},
         "error",
         "E1727: Нарушена целостность данных! Несоответствие серийного номера регистратора!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& command : c.simCommands)
            ASSERT_TRUE(sim.command(command).startsWith("ok"));
        ui.clear();
        const QByteArray header = order.OrderHeader.ToByteArray();
        TOrderContext ctx = context();
        EXPECT_FALSE(RunReadCommand(ctx));
        EXPECT_EQ(order.OrderHeader.ToByteArray(), header);
        ASSERT_EQ(ui.messages().size(), 1u) << qPrintable(ui.texts().join('\n'));
        EXPECT_EQ(ui.messages()[0].kind, c.kind);
        EXPECT_EQ(ui.messages()[0].text, c.text);
        EXPECT_EQ(order.State(), int(osCreated));
        EXPECT_EQ(storedState(), int(osCreated));
    }
}

// The carrier holds another stored order (of car А1) while the window holds a read order of car Б2.
// However the read ends, the window's order keeps its own header: a refused replacement leaves it
// as it was, and a save asked for before the replacement stores Б2's values, not the carrier's.
TEST_F(DeviceWorkflowsTest, ReadNeverMixesTheCarrierHeaderIntoTheWindowOrder)
{
    TOrderContext issue = context();
    ASSERT_TRUE(IssueOrder(issue));
    const int carrierOrder = order.OrderNumber;
    const QString drive = sim.command("drive " + QString(KEM_TEST_DATA) + "/scenarios/city-day.trip");
    ASSERT_TRUE(drive.startsWith("ok")) << qPrintable(drive);
    holdReadOrderOfAnotherCar();
    const int own = order.OrderNumber;
    const QByteArray header = order.OrderHeader.ToByteArray();
    const QString car = order.OrderCar.CarNumber;
    ASSERT_EQ(order.OrderHeader.CarTank1Vol(), 300);

    TOrderContext refused = context();
    refused.MayLoadOtherOrder = [](int) { return false; };
    EXPECT_FALSE(RunReadCommand(refused));
    EXPECT_EQ(order.OrderHeader.ToByteArray(), header);
    EXPECT_EQ(order.OrderNumber, own);
    EXPECT_EQ(order.OrderCar.CarNumber, car);
    EXPECT_EQ(order.Fields().DocNum, "17");

    TOrderContext saved = context();
    int asked = 0;
    saved.MayLoadOtherOrder = [&](int found) {
        ++asked;
        EXPECT_EQ(found, carrierOrder);
        return SaveOrder(order, *storage); // Yes to the close prompt of the window
    };
    RunReadCommand(saved);
    EXPECT_EQ(asked, 1);
    const TDbRow row = storedRow(own);
    EXPECT_EQ(row.text("CarNumber").trimmed(), "Б2");
    EXPECT_EQ(row.integer("CarTank1Vol"), 300);
    EXPECT_EQ(row.text("DocNum").trimmed(), "17");
    EXPECT_FALSE(row.text("OrderFileName").contains("А1")) << qPrintable(row.text("OrderFileName"));
}

// The carrier is armed once its header, clock and mode are written: a failed note of the write date
// is reported, and the order still becomes "Выдано" so that it can be read when the car returns.
TEST_F(DeviceWorkflowsTest, FailedCarrierDateAfterArmingStillIssuesTheOrder)
{
    for (const QString& statement :
         {QString("INSERT INTO T_Carriers (SerNum, InUse) VALUES ('1.02.0304.E-0000012.1', 1)"),
          QString("CREATE EXCEPTION E_REFUSED 'refused'"),
          QString("CREATE TRIGGER T_REFUSE FOR T_Carriers BEFORE UPDATE AS BEGIN EXCEPTION E_REFUSED; END")}) {
        ASSERT_TRUE(data->Exec(statement)) << qPrintable(statement);
        ASSERT_TRUE(data->Commit());
    }
    ui.clear();
    TOrderContext c = context();
    EXPECT_TRUE(IssueOrder(c));
    EXPECT_EQ(ui.textsOf("error"),
              QStringList{"E1719: Ошибка при записи информации о носителе! Попробуйте повторить операцию"});
    EXPECT_EQ(storedState(), int(osIssued));
    EXPECT_TRUE(sim.command("status").contains("mode=2")) << qPrintable(sim.command("status"));
}

// A carrier the user chose not to register has no row to note the date in: no failure.
TEST_F(DeviceWorkflowsTest, UnregisteredCarrierIsNoFailureOfTheIssue)
{
    TOrderContext c = context();
    EXPECT_TRUE(IssueOrder(c));
    EXPECT_TRUE(ui.textsOf("error").isEmpty()) << qPrintable(ui.texts().join('\n'));
    EXPECT_EQ(storedState(), int(osIssued));
}

// The recorder is unplugged in the middle of the protocol: the page read fails, the read says so
// and that it failed, and the issued order stays as stored.
TEST_F(DeviceWorkflowsTest, RecorderLostDuringTheProtocolLeavesTheIssuedOrder)
{
    TOrderContext c = context();
    ASSERT_TRUE(IssueOrder(c));
    const QString drive = sim.command("drive " + QString(KEM_TEST_DATA) + "/scenarios/city-day.trip");
    ASSERT_TRUE(drive.startsWith("ok")) << qPrintable(drive);
    ASSERT_TRUE(sim.command("unplug 20").startsWith("ok"));
    ui.clear();
    EXPECT_FALSE(RunReadCommand(c));
    EXPECT_EQ(ui.textsOf("error"),
              (QStringList{"E1736: Ошибка чтения протокола!", "E1737: Ошибка при чтении данных!"}));
    EXPECT_EQ(order.State(), int(osIssued));
    EXPECT_EQ(storedState(), int(osIssued));
    EXPECT_EQ(resumed, suspended);
}

// The technological read takes the carrier's whole protocol, raw; each way it stops has its message.
TEST_F(DeviceWorkflowsTest, TechnologicalReadTakesTheProtocolOrSaysWhyNot)
{
    struct Case {
        const char* name;
        QStringList simCommands;
        bool answerYes;
        size_t records; // read; 0: the read stops
        QString kind, text;
    };
    const Case cases[] = {
        {"pages 128 ... 130, five records in the last", {"mode 2", "position 130 5"}, false, 93, {}, {}},
        {"an empty carrier", {"clear"}, false, 0, "warning", "E1327: Носитель пуст! Нет данных для чтения"},
        {"a faulty carrier stays faulty",
         {"mode 1"},
         false,
         0,
         "error",
         "E1329: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"},
        {"no records", {"mode 2", "position 128 0"}, false, 0, "error", "E1334: Протокол пуст!"},
        {"more than 44 records in the last page, declined",
         {"mode 2", "position 129 45"},
         false,
         0,
         "yesno",
         "Нарушена целостность протокола! Протокол будет прочитан не полностью"},
        {"more than 44 records in the last page, whole pages only",
         {"mode 2", "position 129 45"},
         true,
         44,
         "yesno",
         "Нарушена целостность протокола! Протокол будет прочитан не полностью"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& command : c.simCommands)
            ASSERT_TRUE(sim.command(command).startsWith("ok")) << qPrintable(command);
        RecordingRequestHost host;
        TDeviceRequest request(*data, &device, host);
        ui.clear();
        if (c.answerYes)
            ui.queueYes();
        EXPECT_EQ(request.ReadProtocolForTechnologicalRead(), c.records > 0);
        EXPECT_EQ(request.Records().size(), c.records);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(ui.messages().empty()) << qPrintable(ui.texts().join('\n'));
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1u) << qPrintable(ui.texts().join('\n'));
        EXPECT_EQ(ui.messages()[0].kind, c.kind);
        EXPECT_EQ(ui.messages()[0].text, c.text);
        EXPECT_EQ(ui.messages()[0].icon, c.kind == "yesno" ? "warning" : "");
    }
}
