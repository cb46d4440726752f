// The device window's carrier request and its read of a calibration run on a simulated recorder:
// every way they stop, with the kind, code and text of each message.
#include "device/device_request.h"

#include "device_workflow_fixture.h"
#include "recording_request_host.h"

#include "link_codes.h"

namespace {

using Messages = std::vector<std::pair<QString, QString>>;

const QString kCarrierQuestion = "Носитель не найден в базе данных! Добавить?";
const QString kAbortedText = "Прервано пользователем!";

QString Refuse(int command, int times = 1000)
{
    return QString("refuse %1 %2").arg(command).arg(times);
}

class DeviceCarrierRequestTest : public DeviceWorkflowsTest {
protected:
    struct Case {
        const char* name;
        QStringList simCommands;
        std::function<void()> step; // after the simulator's faults, before the request
        Messages expected;
        bool answerYes = false;
    };

    // The simulator without faults and connected, nothing hooked into the progress.
    void resetCase()
    {
        restoreLink();
        simulate({"faults-off", "silent off", "clear"});
        ASSERT_TRUE(WaitFor([&] { return dm.Connected(); }, 10000));
        progress.onStart = {};
        progress.onEnd = {};
    }
    void setUpCase(const Case& c)
    {
        resetCase();
        simulate(c.simCommands);
        if (c.step)
            c.step();
        ui.clear();
        if (c.answerYes)
            ui.queueYes();
    }
    Messages messages() const
    {
        Messages out;
        for (const auto& m : ui.messages())
            out.emplace_back(m.kind, m.text);
        return out;
    }
    void abortNextCommand()
    {
        progress.onStart = [](const QString&, ProgressSource& s) { s.requestAbort(); };
    }
};

TEST_F(DeviceCarrierRequestTest, RequestStopsWithItsMessages)
{
    const Case cases[] = {
        {"the state fetch fails", {"silent on"}, {}, {{"error", "E1301: Ошибка опроса состояния носителя!"}}},
        {"a faulty carrier",
         {"mode 1"},
         {},
         {{"yesno", kCarrierQuestion},
          {"error", "E1306: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"}}},
        {"the header cannot be read",
         {"mode 2", Refuse(kemlink::cmdReadPage)},
         {},
         {{"yesno", kCarrierQuestion}, {"error", "E1307: Ошибка чтения заголовка данных носителя!"}}},
        {"the header read is aborted",
         {"mode 2", "late 100000 5"},
         [this] { abortNextCommand(); },
         {{"yesno", kCarrierQuestion}, {"warning", kAbortedText}}},
        {"the recorder is pulled after the header",
         {"mode 2"},
         [this] { progress.onEnd = [this](const QString&) { loseLink(); }; },
         {{"yesno", kCarrierQuestion}, {"error", "E1308: Ошибка чтения серийного номера регистратора!"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpCase(c);
        RecordingRequestHost host;
        TDeviceRequest request(*data, &device, host);
        EXPECT_NE(request.RequestCarrier(), TRequestOutcome::OrderLoaded);
        EXPECT_EQ(messages(), c.expected);
        for (const auto& m : ui.messages()) {
            if (m.kind == "error") {
                EXPECT_EQ(m.button, "cancel");
            }
        }
    }
}

TEST_F(DeviceCarrierRequestTest, CalibrationReadStopsWithItsMessages)
{
    const QString reset = "E1312: Ошибка сброса носителя!";
    const Case cases[] = {
        {"the state fetch fails", {"silent on"}, {}, {{"error", "E1310: Ошибка опроса состояния носителя!"}}},
        {"an empty carrier", {"clear"}, {}, {{"warning", "E1311: Носитель пуст! Нет данных для чтения"}}},
        {"a carrier that cannot be reset",
         {"mode 3", Refuse(kemlink::cmdClearCarrier, 3)},
         {},
         {{"error", reset},
          {"error", reset},
          {"error", reset},
          {"error", "E1313: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"}}},
        {"a faulty carrier",
         {"mode 1"},
         {},
         {{"error", "E1313: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"}}},
        {"the recorder is pulled after the state fetch",
         {"mode 2", "position 130 5"},
         [this] { loseLinkAfterRefresh(); },
         {{"error", "E1314: Ошибка чтения серийного номера регистратора!"}}},
        {"no records",
         {"mode 2", "position 128 0"},
         {},
         {{"warning", "E1316: Протокол пуст! Невозможно считать данные градуировки"}}},
        {"more than 44 records in the last page, declined",
         {"mode 2", "position 129 45"},
         {},
         {{"yesno", "Нарушена целостность протокола! Протокол будет прочитан не полностью"}}},
        {"the protocol cannot be read",
         {"mode 2", "position 130 5", Refuse(kemlink::cmdReadPage)},
         {},
         {{"error", "E1317: Ошибка чтения протокола!"}}},
        {"the protocol read is aborted",
         {"mode 2", "position 130 5", "late 100000 5"},
         [this] { abortNextCommand(); },
         {{"warning", kAbortedText}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpCase(c);
        RecordingRequestHost host;
        TDeviceRequest request(*data, &device, host);
        EXPECT_FALSE(request.ReadCalibrationFromCarrier());
        EXPECT_EQ(messages(), c.expected);
    }
    // The same carrier without a fault: the run is read and kept in the protocol directory that the
    // request was given.
    setUpCase({"a calibration run", {"mode 2", "position 128 3"}, {}, {}});
    RecordingRequestHost host;
    TWorkflowSettings settings = DefaultWorkflowSettings();
    settings.ProtPath = dir.file("Prot");
    TDeviceRequest request(*data, &device, host, settings);
    EXPECT_TRUE(request.ReadCalibrationFromCarrier()) << qPrintable(ui.texts().join('\n'));
    EXPECT_EQ(request.Records().size(), 3u);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(QDir(settings.ProtPath).entryList({"*.kpg"}, QDir::Files).size(), 1);
}

} // namespace
