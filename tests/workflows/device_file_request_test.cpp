// The request from a protocol file on a real database whose statements or commits fail on purpose:
// the carrier, car and recorder checks with every message they own (CheckCarrier with E1304 and
// E1305, E1319 ... E1325), what each leaves in the database and how far the request goes; and the
// order made from the file when no issued order is found, stored or not as the user answers.
#include "current_db.h"
#include "recording_request_host.h"

#include "core/calibration/grad_blob.h"
#include "core/files/protocol_file.h"
#include "trip/trip_generator.h"
#include "trip_file.h"

#include <QDir>
#include <QFile>
#include <array>
#include <gtest/gtest.h>

namespace {

const QString kCar = QStringLiteral("Т001ТТ");
const QString kOtherCar = QStringLiteral("О002ОО");
const QString kRecorder = QStringLiteral("1.01.0001.9-0000001.2");
const QString kCarrier = QStringLiteral("1.02.0304.E-0000012.1");

QString Added(const char* code)
{
    return QString::fromUtf8(code) +
           QStringLiteral(": Ошибка при добавлении: Информация не добавлена! Попробуйте повторить операцию");
}

const QString kAskCarrier = QStringLiteral("Носитель не найден в базе данных! Добавить?");
const QString kAskCar = QStringLiteral("Данный автомобиль \"Т001ТТ\" не найден в базе данных! Добавить в базу данных?");
const QString kAskRecorder =
    QStringLiteral("Данный регистратор \"1.01.0001.9-0000001.2\" не найден в базе данных! Добавить в базу данных?");
const QString kAskBind = QStringLiteral("Данный регистратор \"1.01.0001.9-0000001.2\" не привязан к автомобилю "
                                        "\"Т001ТТ\"! Изменить привязку регистратора?");
const QString kAskOrder =
    QStringLiteral("Не найдено выданное задание для данного регистратора!\r\nДобавить задание в базу данных?");

class DeviceFileRequestTest : public CurrentDbTest {
public:
    // The cases' set-ups reach these through the fixture.
    using CurrentDbTest::sql;

    // An order's protocol file for the car, its recorder and the carrier, holding records (none by
    // default: the checks before the order need none).
    QString protocolFile(const TProtokolRecords& records = TProtokolRecords(3))
    {
        TOrderHeader h;
        h.SetRecordType(hdr::RecordTypeValue);
        h.SetCarNumber(kCar);
        h.SetRegSerNum(kRecorder);
        h.SetCarrierSerNum(kCarrier);
        h.Seal();
        QString path;
        EXPECT_TRUE(SaveProtocolFile(records, h, dir_.path(), kpr::kOrder, &path));
        return path;
    }
    // Statements changing the table fail while the new row matches the condition.
    void refuseRow(const QString& table, const QString& condition)
    {
        sql("CREATE EXCEPTION E_BAD_ROW 'row refused'");
        sql("CREATE TRIGGER T_BAD_ROW FOR " + table + " BEFORE INSERT OR UPDATE AS BEGIN IF (" + condition +
            ") THEN EXCEPTION E_BAD_ROW; END");
    }
    // Every commit fails while a row of the table matches the condition.
    void refuseCommit(const QString& table, const QString& condition)
    {
        sql("CREATE EXCEPTION E_REFUSED 'commit refused'");
        sql("CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 FROM " + table + " WHERE " +
            condition + ")) THEN EXCEPTION E_REFUSED; END");
    }
    // A new database for the next case.
    void fresh()
    {
        data_.reset();
        QFile::remove(dir_.file("Kem_M.fdb"));
        CurrentDbTest::SetUp();
    }
    // The messages without the statement texts: "kind: text".
    QStringList shown() const
    {
        QStringList out;
        for (const auto& m : ui_.messages())
            if (m.kind != "plain")
                out << m.kind + ": " + m.text;
        return out;
    }
};

} // namespace

TEST_F(DeviceFileRequestTest, EachCheckSaysWhatFailedAndStopsOrGoesOnAsItShould)
{
    using A = Interaction::Answer;
    struct Case {
        const char* name;
        std::function<void(DeviceFileRequestTest&)> setup;
        std::vector<A> answers;
        QStringList messages;
        TRequestOutcome outcome;
        std::array<int, 3> rows; // of T_Cars, T_Registrators and T_Carriers afterwards
    };
    auto carKnown = [](DeviceFileRequestTest& t) {
        t.sql("INSERT INTO T_Cars (CarNumber, InUse) VALUES (?, 1)", {kCar});
        t.sql("INSERT INTO T_Carriers (SerNum, InUse) VALUES (?, 1)", {kCarrier});
    };
    auto recorderOf = [carKnown](const QString& car) {
        return [carKnown, car](DeviceFileRequestTest& t) {
            carKnown(t);
            t.sql("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES (?, ?)", {kRecorder, car});
        };
    };
    const Case cases[] = {
        {"carrier insert fails: E1304, the request goes on",
         [](DeviceFileRequestTest& t) { t.refuseRow("T_Carriers", "1 = 1"); },
         {A::Yes, A::Cancel},
         {"yesno: " + kAskCarrier, "error: " + Added("E1304"), "yesnocancel: " + kAskCar},
         TRequestOutcome::Stopped,
         {0, 0, 0}},
        {"carrier commit fails: E1305",
         [](DeviceFileRequestTest& t) { t.refuseCommit("T_Carriers", "1 = 1"); },
         {A::Yes, A::Cancel},
         {"yesno: " + kAskCarrier, "error: " + Added("E1305"), "yesnocancel: " + kAskCar},
         TRequestOutcome::Stopped,
         {0, 0, 0}},
        {"car insert fails: E1321 stops",
         [](DeviceFileRequestTest& t) {
             t.sql("INSERT INTO T_Carriers (SerNum, InUse) VALUES (?, 1)", {kCarrier});
             t.refuseRow("T_Cars", "1 = 1");
         },
         {A::Yes},
         {"yesnocancel: " + kAskCar, "error: " + Added("E1321")},
         TRequestOutcome::Stopped,
         {0, 0, 1}},
        {"car commit fails: E1322 and the request goes on",
         [](DeviceFileRequestTest& t) {
             t.sql("INSERT INTO T_Carriers (SerNum, InUse) VALUES (?, 1)", {kCarrier});
             t.refuseCommit("T_Cars", "CarNumber = '" + kCar + "'");
         },
         {A::Yes, A::No, A::Cancel},
         {"yesnocancel: " + kAskCar, "error: " + Added("E1322"), "yesnocancel: " + kAskRecorder,
          "yesnocancel: " + kAskOrder},
         TRequestOutcome::OrderNotAdded,
         {0, 0, 1}},
        {"recorder insert fails: E1319",
         [carKnown](DeviceFileRequestTest& t) {
             carKnown(t);
             t.refuseRow("T_Registrators", "1 = 1");
         },
         {A::Yes},
         {"yesnocancel: " + kAskRecorder, "error: " + Added("E1319")},
         TRequestOutcome::Stopped,
         {1, 0, 1}},
        {"recorder commit fails: E1320",
         [carKnown](DeviceFileRequestTest& t) {
             carKnown(t);
             t.refuseCommit("T_Registrators", "1 = 1");
         },
         {A::Yes},
         {"yesnocancel: " + kAskRecorder, "error: " + Added("E1320")},
         TRequestOutcome::Stopped,
         {1, 0, 1}},
        {"recorder in another car: E1323",
         recorderOf(kOtherCar),
         {},
         {"error: E1323: Данный регистратор \"" + kRecorder + "\" уже установлен в автомобиль \"" + kOtherCar + "\"!"},
         TRequestOutcome::Stopped,
         {1, 1, 1}},
        {"rebinding fails: E1324",
         [recorderOf](DeviceFileRequestTest& t) {
             recorderOf("")(t);
             t.refuseRow("T_Registrators", "NEW.CarNumber = '" + kCar + "'");
         },
         {A::Yes},
         {"yesnocancel: " + kAskBind, "error: " + Added("E1324")},
         TRequestOutcome::Stopped,
         {1, 1, 1}},
        {"rebinding commit fails: E1325",
         [recorderOf](DeviceFileRequestTest& t) {
             recorderOf("")(t);
             t.refuseCommit("T_Registrators", "CarNumber = '" + kCar + "'");
         },
         {A::Yes},
         {"yesnocancel: " + kAskBind, "error: " + Added("E1325")},
         TRequestOutcome::Stopped,
         {1, 1, 1}},
        {"everything known: only the order question",
         recorderOf(kCar),
         {A::Cancel},
         {"yesnocancel: " + kAskOrder},
         TRequestOutcome::OrderNotAdded,
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.setup(*this);
        const QString path = protocolFile();
        ui_.clear();
        for (A a : c.answers)
            ui_.queueAnswer(a);
        RecordingRequestHost host;
        TDeviceRequest request(*data_, nullptr, host);
        EXPECT_EQ(request.RequestFromFile(path), c.outcome);
        EXPECT_EQ(shown(), c.messages);
        data_->Rollback();
        EXPECT_EQ(row("SELECT COUNT(*) AS N FROM T_Cars").integer("N"), c.rows[0]);
        EXPECT_EQ(row("SELECT COUNT(*) AS N FROM T_Registrators").integer("N"), c.rows[1]);
        EXPECT_EQ(row("SELECT COUNT(*) AS N FROM T_Carriers").integer("N"), c.rows[2]);
    }
}

// No issued order for the file: Yes makes an order of the file and stores it, No makes it without
// storing; either way the order holds the file's trip.
TEST_F(DeviceFileRequestTest, AnOrderMadeFromTheFileIsStoredOnYesOnly)
{
    TTripScenario scenario;
    QString error;
    ASSERT_TRUE(ParseTripScenario("start 2026-12-11 06:00\ntank1 200\ndrive 60 50 10\nidle 5 2\n", scenario, error))
        << qPrintable(error);
    const TProtokolRecords records = GenerateTrip(scenario, tripfile::car(), tripfile::tables()).records;
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "Yes" : "No");
        fresh();
        sql("INSERT INTO T_Carriers (SerNum, InUse) VALUES (?, 1)", {kCarrier});
        sql("INSERT INTO T_Cars (CarNumber, InUse, CarTank1Vol) VALUES (?, 1, 200)", {kCar});
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber, Tank1K) VALUES (?, ?, ?)",
            {kRecorder, kCar, GradToBlob(tripfile::tables().Tank1)});
        const QString path = protocolFile(records);
        ui_.clear();
        ui_.queueAnswer(save ? Interaction::Answer::Yes : Interaction::Answer::No);
        TOrder order;
        QDir().mkpath(dir_.file("Data"));
        TOrderStorage storage{*data_, dir_.file("Data")};
        TOrderContext context{order, storage, nullptr, {}, {}, {}};
        context.Settings.SaveProt = false;
        RecordingRequestHost host;
        host.newOrder = &context;
        TDeviceRequest request(*data_, nullptr, host);
        EXPECT_EQ(request.RequestFromFile(path), TRequestOutcome::OrderCreated);
        EXPECT_EQ(ui_.textsOf("yesnocancel"), QStringList{kAskOrder});
        EXPECT_TRUE(ui_.textsOf("error").isEmpty()) << qPrintable(ui_.texts().join('\n'));
        EXPECT_TRUE(order.FileMode);
        EXPECT_EQ(order.ProtocolFileName, path);
        EXPECT_EQ(order.Records.size(), records.size());
        EXPECT_GT(order.Samples.size(), 60u);
        EXPECT_EQ(request.OrderNumber(), save ? order.OrderNumber : 0);
        EXPECT_EQ(row("SELECT COUNT(*) AS N FROM T_Orders").integer("N"), save ? 1 : 0);
        if (save) {
            EXPECT_EQ(row("SELECT CarNumber FROM T_Orders").text("CarNumber"), kCar);
        }
    }
}
