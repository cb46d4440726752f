// The calibration order on a simulated recorder and a real embedded database: the carrier left
// recording a calibration run under the calibration order's header, registers 7 and 10, the
// database marks; and every way it stops, with the kind, code and text of each message.
#include "cars/calibration_order.h"

#include "current_db.h"
#include "device_operations.h"
#include "sim_readback.h"

#include "link_codes.h"

#include "core/recorder/date_time.h"
#include "core/recorder/serial_number.h"

#include <cstring>

namespace {

const QString kCalibratedCar = "А123ВС";
const QString kCalibratedRecorder = "1.01.0001.9-0000001.2"; // the simulator's own
const QString kClearQuestion = "Носитель содержит задание! Инициализация носителя уничтожит все данные. Продолжить?";
const QString kOrderQuestion = "Выдать задание на градуировку датчиков?";
const QString kPrintQuestion = "Задание на градуировку выдано. Печатать бланк градуировки?";
const QString kNotIssued = "E1117: Ошибка выдачи задания!";
// The register group 7 ... 10 goes out as one write command a register.
constexpr int kWritesPerGroup = 4;

// Follows a device command as the progress window would; a test may step in when one starts or
// when it has ended.
class SteppingProgress : public ProgressHost {
public:
    void follow(ProgressSource& source, const QString& caption) override
    {
        if (onStart)
            onStart(caption, source);
        while (source.busy())
            QThread::msleep(2);
        if (onEnd)
            onEnd(caption);
    }
    std::function<void(const QString&, ProgressSource&)> onStart;
    std::function<void(const QString&)> onEnd;
};

// Runs a step of the test when a question is asked, before it is answered.
class SteppingUser : public ScriptedInteraction {
public:
    bool askYesNoDefaultNo(const QString& t, const QString& c, QuestionIcon icon) override
    {
        if (onClearQuestion)
            onClearQuestion();
        return ScriptedInteraction::askYesNoDefaultNo(t, c, icon);
    }
    std::function<void()> onClearQuestion;
};

using Message = std::pair<QString, QString>; // kind, text

class CalibrationOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.started());
        QString error;
        ASSERT_TRUE(CreateDatabase(dir.file("Kem_M.fdb"), "SYSDBA", "plumbline", error)) << error.toStdString();
        ASSERT_TRUE(data.Open(dir.file("Kem_M.fdb")));
        UpgradeSchema(data);
        ASSERT_TRUE(data.Exec("INSERT INTO T_Cars (CarNumber) VALUES (?)", {kCalibratedCar}));
        ASSERT_TRUE(data.Exec("INSERT INTO T_Registrators (RegSerNum, CarNumber, Calibrated) VALUES (?, ?, 1)",
                              {kCalibratedRecorder, kCalibratedCar}));
        ASSERT_TRUE(data.Commit());
        dm.StartLink(sim.path());
        ASSERT_TRUE(WaitFor([&] { return dm.Connected(); }, 5000));
        ui.clear();
    }

    TCalibrationOrderContext context()
    {
        TCalibrationOrderContext c{data, &device, {}, {}, {}, {}};
        c.SuspendPolling = [this] { ++suspended; };
        c.ResumePolling = [this] { ++resumed; };
        c.ShowIssueDate = [this](const QDate& day) { shownDate = day; };
        c.PrintBlank = [this](const QString& car, const QString& type) { printed << car << type; };
        return c;
    }
    std::vector<Message> messages() const
    {
        std::vector<Message> out;
        for (const auto& m : ui.messages())
            out.emplace_back(m.kind, m.text);
        return out;
    }
    TDbRow recorderRow()
    {
        data.Commit();
        std::optional<TDbRow> r;
        EXPECT_TRUE(data.SelectOne("SELECT * FROM T_Registrators", {}, r));
        return r.value_or(TDbRow{});
    }

    TestDir dir;
    SimProcess sim;
    SteppingUser ui;
    TData data{ui};
    TKemCommDM dm;
    SteppingProgress progress;
    DeviceOperations device{dm, progress};
    int suspended = 0, resumed = 0;
    QDate shownDate;
    QStringList printed;
};

} // namespace

TEST_F(CalibrationOrderTest, CarrierRecordsACalibrationRunUnderItsHeader)
{
    ASSERT_TRUE(sim.command("mode 2").startsWith("ok")); // an order on the carrier: asked, then cleared
    const QString carrier = SerialToText(SimRegister(sim, 0));
    ui.queueYes(3);
    TCalibrationOrderContext c = context();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(RunCalibrationOrder(c, kCalibratedCar, kCalibratedRecorder + " ", "КАМАЗ"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    EXPECT_EQ(messages(),
              (std::vector<Message>{
                  {"yesno", kOrderQuestion}, {"yesno-default-no", kClearQuestion}, {"yesno", kPrintQuestion}}));
    EXPECT_EQ(ui.messages()[0].icon, "question");
    EXPECT_EQ(ui.messages()[1].icon, "warning");
    EXPECT_EQ(ui.messages()[2].icon, "information");
    EXPECT_EQ(shownDate, QDate::currentDate());
    EXPECT_EQ(printed, (QStringList{kCalibratedCar, "КАМАЗ"}));
    EXPECT_EQ(suspended, 1);
    EXPECT_EQ(resumed, 1);

    const QString status = sim.command("status");
    EXPECT_TRUE(status.contains("mode=2 calibration=1")) << qPrintable(status);

    // Record type 2, kind 1, the two dates, the serials and the car: nothing else.
    const TOrderHeader h = SimCarrierHeader(sim, dir);
    EXPECT_TRUE(h.IsIntact());
    EXPECT_GE(h.OrderStartDate(), before);
    EXPECT_LE(h.OrderStartDate(), after);
    TOrderHeader expected;
    expected.SetRecordType(2);
    std::memcpy(expected.data() + hdr::OrderStartDate, h.data() + hdr::OrderStartDate, 8);
    std::memcpy(expected.data() + hdr::RecorderInitDate, h.data() + hdr::OrderStartDate, 8);
    expected.SetCarNumber(kCalibratedCar);
    expected.SetRegSerNum(kCalibratedRecorder);
    expected.SetCarrierSerNum(carrier);
    expected.SetKind(1);
    expected.Seal();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(h.data()), hdr::kSize),
              QByteArray(reinterpret_cast<const char*>(expected.data()), hdr::kSize));

    EXPECT_EQ(SimRegister(sim, 7), TextToSerial(kCalibratedRecorder));
    // Register 10 holds the whole date-time double, not only its lowest byte.
    const uint64_t stamp = SimRegister(sim, 10);
    double days = 0;
    std::memcpy(&days, &stamp, sizeof days);
    const QDateTime stamped = DateTimeFromDays(days);
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, after);

    const TDbRow recorder = recorderRow();
    EXPECT_EQ(recorder.integer("Calibrated"), 0);
    EXPECT_EQ(recorder.value("CalibrationStartDate").toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    std::optional<TDbRow> car;
    ASSERT_TRUE(data.SelectOne("SELECT CarrierSerNum FROM T_Cars", {}, car));
    EXPECT_EQ(car->text("CarrierSerNum"), carrier);
}

TEST_F(CalibrationOrderTest, StopsWithItsMessages)
{
    const QString unknownRecorder = SerialToText(SerialFromBody(77));
    struct Case {
        const char* name;
        QStringList simCommands;
        std::vector<Interaction::Answer> answers;
        QString recorder;
        std::vector<Message> expected;
        bool linked = true;
        std::function<void()> step = {};
        QString car = kCalibratedCar;
    };
    using A = Interaction::Answer;
    const Case cases[] = {
        {"no to the order", {"mode 2"}, {A::No}, kCalibratedRecorder, {{"yesno", kOrderQuestion}}},
        {"no to clearing keeps the carrier",
         {"mode 2"},
         {A::Yes, A::No},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion}, {"yesno-default-no", kClearQuestion}, {"error", kNotIssued}}},
        {"a faulty carrier",
         {"mode 1"},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion},
          {"error", "E1119: Ошибочное состояние носителя!\r\nОбратитесь в сервисную службу"},
          {"error", kNotIssued}}},
        {"an invalid recorder serial",
         {},
         {A::Yes},
         "1.01.0001.9-0000001.3",
         {{"yesno", kOrderQuestion},
          {"error", "E1120: Ошибочный серийный номер регистратора!"},
          {"error", kNotIssued}}},
        {"no recorder link",
         {},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion}, {"error", kNotIssued}},
         false},
        {"the recorder refuses its registers",
         {},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion},
          {"error", "E1714: Ошибка конфигурирования портов регистратора!"},
          {"error", kNotIssued}},
         true,
         [this] { progress.onEnd = [this](const QString&) { sim.command("nak 100"); }; }},
        {"the recorder refuses the header",
         {"refuse " + QString::number(kemlink::cmdWritePageStart)},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion},
          {"error", "E1121: Ошибка записи заголовка данных носителя!"},
          {"error", kNotIssued}}},
        {"the recorder refuses the second register write",
         {"refuse " + QString::number(kemlink::cmdWriteRegister) + " 1000 " + QString::number(kWritesPerGroup)},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion},
          {"error", "E1122: Ошибка записи серийного номера регистратора!"},
          {"error", kNotIssued}}},
        {"the recorder refuses the clock",
         {"refuse " + QString::number(kemlink::cmdSetClock)},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion}, {"error", "E1124: Ошибка установки времени!"}, {"error", kNotIssued}}},
        {"the recorder refuses the recording mode",
         {"refuse " + QString::number(kemlink::cmdSetMode)},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion},
          {"error", "E1125: Ошибка установки режима работы носителя!"},
          {"error", kNotIssued}}},
        {"the header write is aborted",
         {"late 100000 5"},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion}, {"warning", "Прервано пользователем!"}, {"error", kNotIssued}},
         true,
         [this] { progress.onStart = [](const QString&, ProgressSource& s) { s.requestAbort(); }; }},
        {"a recorder without its row leaves the carrier untouched",
         {},
         {A::Yes},
         unknownRecorder,
         {{"yesno", kOrderQuestion},
          {"error", "Регистратор \"" + unknownRecorder + "\" не найден в базе данных!"},
          {"error", kNotIssued}}},
        {"a car without its row leaves the carrier untouched",
         {},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion},
          {"error", "Автомобиль \"Х999ХХ\" не найден в базе данных!"},
          {"error", kNotIssued}},
         true,
         {},
         "Х999ХХ"},
        {"the recorder is lost after the question",
         {"mode 2"},
         {A::Yes, A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion},
          {"yesno-default-no", kClearQuestion},
          {"error", "E1118: Ошибка опроса состояния носителя 1!"},
          {"error", kNotIssued}},
         true,
         [this] { ui.onClearQuestion = [this] { sim.command("silent on"); }; }},
        {"the database refuses the commit",
         {},
         {A::Yes},
         kCalibratedRecorder,
         {{"yesno", kOrderQuestion},
          {"error", "E1116: Ошибка при обновлении базы данных! Попробуйте повторить операцию"}},
         true,
         [this] {
             ASSERT_TRUE(data.Exec("CREATE EXCEPTION E_REFUSED 'commit refused'"));
             ASSERT_TRUE(data.Exec("CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 "
                                   "FROM T_Registrators WHERE Calibrated = 0)) THEN EXCEPTION E_REFUSED; END"));
             ASSERT_TRUE(data.Commit());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* reset : {"faults-off", "silent off", "clear"})
            ASSERT_TRUE(sim.command(reset).startsWith("ok"));
        ASSERT_TRUE(WaitFor([&] { return dm.Connected(); }, 10000));
        for (const QString& command : c.simCommands)
            ASSERT_TRUE(sim.command(command).startsWith("ok"));
        progress.onStart = {};
        progress.onEnd = {};
        ui.onClearQuestion = {};
        if (c.step)
            c.step();
        ui.clear();
        for (auto a : c.answers)
            ui.queueAnswer(a);
        suspended = resumed = 0;
        TCalibrationOrderContext ctx = context();
        if (!c.linked)
            ctx.Device = nullptr;
        EXPECT_FALSE(RunCalibrationOrder(ctx, c.car, c.recorder, {}));
        EXPECT_EQ(messages(), c.expected);
        if (QString(c.name).endsWith("untouched")) {
            const QString status = sim.command("status");
            EXPECT_TRUE(status.contains("mode=4 calibration=0")) << qPrintable(status);
        }
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_EQ(suspended, resumed);
        EXPECT_EQ(recorderRow().integer("Calibrated"), 1); // nothing recorded
    }
    sim.command("silent off");
}
