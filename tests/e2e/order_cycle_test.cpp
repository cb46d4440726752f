// The order's whole road over the simulated recorder, through kemsys-cli: a new order is issued onto
// the carrier, the simulator drives a trip, the device request finds the order, the read stores it
// with the trip's figures, and closing completes it. Then the paths where the carrier, the recorder
// or the user stop it, each leaving the stored order as it was.
#include "calibration_order_header.h"
#include "e2e_trip.h"
#include "scripted_interaction.h"
#include "sim_readback.h"
#include "temp_dir.h"

#include "car_store.h"
#include "data.h"
#include "order_store.h"
#include "recorder_store.h"

#include "core/recorder/order_header.h"
#include "core/recorder/serial_number.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

const QString kErrorPrefix = QStringLiteral("error: ");
const QString kWarningPrefix = QStringLiteral("warning: ");

class OrderCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.started());
        ASSERT_TRUE(sim.command("clear").startsWith("ok"));
        QString errors;
        ASSERT_EQ(RunProgram("kemsys-cli", {"db", "create", db}, nullptr, &errors), 0) << qPrintable(errors);
        seedCarAndRecorder();
    }

    // A two-tank car with speed and tachometer sensors, its recorder with both tank tables.
    void seedCarAndRecorder()
    {
        ScriptedInteraction ui;
        TData data(ui);
        ASSERT_TRUE(data.Open(db));
        ASSERT_TRUE(data.RunOperation({"E", "E"}, [&] {
            return TCarStore(data).insert({{"CarNumber", kCar},
                                           {"InUse", 1},
                                           {"CarTank1Vol", 250},
                                           {"CarTank2Vol", 200},
                                           {"CarMinRPM", 400},
                                           {"CarMaxIdleRPM", 900},
                                           {"CarMaxRPM", 3000},
                                           {"CarBestRPM", 1600},
                                           {"CarUPower", 2400},
                                           {"CarIncCriterion", 10},
                                           {"CarDecCriterion", 10},
                                           {"CarSpeedType", 1},
                                           {"CarSpeedK", 3000.0},
                                           {"CarTachType", 1},
                                           {"CarTachK", 2.0},
                                           {"CarFuelMeasureType", 0},
                                           {"DInput3Type", 1},
                                           {"DInput4Type", 1}}) &&
                   TRecorderStore(data).insert({{"RegSerNum", kRecorder},
                                                {"CarNumber", kCar},
                                                {"Tank1K", TestTankTable(250)},
                                                {"Tank2K", TestTankTable(200)}});
        }));
        data.Close();
    }

    // kemsys-cli on this test's database and working directory; stderr into lastErrors.
    int cli(QStringList args, QJsonObject* json = nullptr)
    {
        args << "--db" << db;
        if (args[0] != "order" || (args[1] != "show" && args[1] != "new"))
            args << "--workdir" << dir.path();
        return RunProgram("kemsys-cli", args, json, &lastErrors, dir.path());
    }

    int newOrder()
    {
        QJsonObject created;
        EXPECT_EQ(cli({"order", "new", "--car", kCar, "--route", "Склад - карьер"}, &created), 0)
            << qPrintable(lastErrors);
        return created["OrderUID"].toInt();
    }

    QJsonObject stored(int order)
    {
        QJsonObject row;
        EXPECT_EQ(cli({"order", "show", QString::number(order)}, &row), 0) << qPrintable(lastErrors);
        return row;
    }

    TOrderHeader carrierHeader() { return SimCarrierHeader(sim, dir); }
    uint64_t reg(int k) { return SimRegister(sim, k); }

    bool saidError(const QString& text) const { return lastErrors.contains(kErrorPrefix + text); }
    bool saidWarning(const QString& text) const { return lastErrors.contains(kWarningPrefix + text); }

    TestDir dir;
    QString db = dir.file("Kem_M.fdb");
    SimProcess sim;
    QString lastErrors;
};

} // namespace

TEST_F(OrderCycle, IssueDriveRequestReadClose)
{
    const int n = newOrder();
    ASSERT_GT(n, 0);
    QJsonObject issued;
    ASSERT_EQ(cli({"order", "issue", QString::number(n), "--port", sim.path()}, &issued), 0) << qPrintable(lastErrors);
    EXPECT_EQ(issued["OrderState"].toInt(), 1);
    EXPECT_TRUE(lastErrors.contains("info: Задание на регистратор выдано"));

    // The carrier holds the sealed header of this order; the recorder is configured for the car.
    const TOrderHeader h = carrierHeader();
    EXPECT_TRUE(h.IsIntact());
    EXPECT_EQ(h.GuidText(), issued["GUID"].toString());
    EXPECT_EQ(h.CarNumber(), kCar);
    EXPECT_EQ(h.RegSerNum(), kRecorder);
    EXPECT_EQ(h.PathName(), QStringLiteral("Склад - карьер"));
    EXPECT_EQ(h.Tank1K(), TestTankTable(250));
    EXPECT_EQ(h.Tank2K(), TestTankTable(200));
    EXPECT_EQ(h.CarrierSerNum(), issued["CarrierSerNum"].toString());
    EXPECT_EQ(SerialToText(reg(7)), kRecorder);
    EXPECT_EQ(reg(8), 0u); // tachometer and speed of type 1, digital inputs 3 and 4 in use
    EXPECT_LT(reg(10), 256u);

    const QString drive = sim.command("drive " + ScenarioPath("city-day.trip"));
    ASSERT_TRUE(drive.startsWith("ok")) << qPrintable(drive);
    const QJsonObject truth = Truth(drive);

    QJsonObject request;
    ASSERT_EQ(cli({"device", "request", "--port", sim.path(), "--yes"}, &request), 0) << qPrintable(lastErrors);
    EXPECT_EQ(request["outcome"].toString(), "order found");
    EXPECT_EQ(request["OrderUID"].toInt(), n);
    EXPECT_EQ(request["Car"].toString(), kCar);

    QJsonObject read;
    ASSERT_EQ(cli({"order", "read", QString::number(n), "--port", sim.path()}, &read), 0) << qPrintable(lastErrors);
    EXPECT_TRUE(lastErrors.contains("info: Информация о задании считана"));
    EXPECT_EQ(read["OrderState"].toInt(), 3);
    EXPECT_EQ(int(read["PathReal"].toDouble()), int(truth["distance_km"].toDouble()));
    EXPECT_NEAR(read["StartFuelVol1"].toDouble(), truth["start_level1_l"].toDouble(), 1.0);
    EXPECT_NEAR(read["EndFuelVol1"].toDouble(), truth["end_level1_l"].toDouble(), 1.0);
    EXPECT_EQ(read["FuelIncCount"].toInt(), truth["refuels_l"].toArray().size());
    EXPECT_EQ(read["FuelDecCount"].toInt(), truth["drains_l"].toArray().size());
    EXPECT_NEAR(read["TotalFuelInc"].toDouble(), Sum(truth["refuels_l"].toArray()), 2.0);
    EXPECT_EQ(read["RegOffCount"].toInt(), truth["power_offs"].toInt());
    EXPECT_EQ(read["fuelEvents"].toArray().size(),
              truth["refuels_l"].toArray().size() + truth["drains_l"].toArray().size());
    const QJsonObject blobs = read["blobSizes"].toObject();
    for (const char* picture : {"FuelGraph", "PathGraph", "SpeedGraph", "TachoGraph", "DailyMoveTimeGraph"})
        EXPECT_GT(blobs[picture].toInt(), 0) << picture;
    {
        // The stored pictures are GIFs of the order window's picture size, drawn by the chart builder.
        ScriptedInteraction ui;
        TData data(ui);
        ASSERT_TRUE(data.Open(db));
        std::optional<TDbRow> row;
        ASSERT_TRUE(TOrderStore(data).find(n, row) && row);
        for (const char* picture : {"FuelGraph", "PathGraph", "SpeedGraph", "TachoGraph", "DailyMoveTimeGraph"}) {
            const QImage image = QImage::fromData(row->bytes(picture), "GIF");
            EXPECT_EQ(image.size(), QSize(600, 290)) << picture;
            if (const QString shots = qEnvironmentVariable("KEM_SCREENSHOT_DIR"); !shots.isEmpty())
                image.save(QDir(shots).filePath(QString("stored-%1.png").arg(picture)));
        }
        data.Close();
    }
    const QString dataFile = read["OrderFileName"].toString();
    ASSERT_FALSE(dataFile.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.file("Data/" + dataFile)));
    EXPECT_FALSE(QDir(dir.file("Prot")).entryList({"*.kpr"}).isEmpty());

    QJsonObject closed;
    ASSERT_EQ(cli({"order", "close", QString::number(n)}, &closed), 0) << qPrintable(lastErrors);
    EXPECT_TRUE(lastErrors.contains("info: Выбранное задание выполнено"));
    EXPECT_EQ(closed["OrderState"].toInt(), 2);
    EXPECT_EQ(closed["OrderStartDate"].toString().left(10), read["StartRecordDate"].toString().left(10));
    EXPECT_EQ(closed["OrderEndDate"].toString().left(10), read["EndRecordDate"].toString().left(10));
}

TEST_F(OrderCycle, UnknownCarAndRecorderAreAddedAndTheOrderCreatedFromTheHeader)
{
    TOrderHeader h = TestTripHeader();
    h.SetRegSerNum(kRecorder);
    h.SetCarrierSerNum(kCarrier);
    h.SetGuid(QUuid::createUuid());
    h.SetPathName("Трасса");
    h.Seal();
    // The seeded recorder belongs to another car: take it out of the database first.
    {
        ScriptedInteraction ui;
        TData data(ui);
        ASSERT_TRUE(data.Open(db));
        ASSERT_TRUE(data.RunOperation({"E", "E"}, [&] { return TRecorderStore(data).remove(kRecorder); }));
        data.Close();
    }
    ASSERT_TRUE(sim.load(dir.file("header.bin"), h.data(), hdr::kSize, 0));
    ASSERT_TRUE(sim.command("drive " + ScenarioPath("highway.trip")).startsWith("ok"));

    QJsonObject request;
    ASSERT_EQ(cli({"device", "request", "--port", sim.path(), "--yes"}, &request), 0) << qPrintable(lastErrors);
    EXPECT_EQ(request["outcome"].toString(), "order created");
    const int n = request["OrderUID"].toInt();
    ASSERT_GT(n, 0);
    const QJsonObject order = stored(n);
    EXPECT_EQ(order["OrderState"].toInt(), 1);
    EXPECT_EQ(order["GUID"].toString(), h.GuidText());
    EXPECT_EQ(order["PathName"].toString(), QStringLiteral("Трасса"));

    ScriptedInteraction ui;
    TData data(ui);
    ASSERT_TRUE(data.Open(db));
    std::optional<TDbRow> car, recorder;
    ASSERT_TRUE(TCarStore(data).find(h.CarNumber(), car));
    ASSERT_TRUE(car.has_value());
    EXPECT_EQ(car->integer("CarTank1Vol"), 250);
    EXPECT_DOUBLE_EQ(car->real("CarSpeedK"), 3000.0);
    ASSERT_TRUE(TRecorderStore(data).find(kRecorder, recorder));
    ASSERT_TRUE(recorder.has_value());
    EXPECT_EQ(recorder->text("CarNumber"), h.CarNumber());
    EXPECT_EQ(recorder->bytes("Tank1K"), h.Tank1K());
    EXPECT_EQ(recorder->bytes("Tank2K"), h.Tank2K());
    data.Close();

    // The order made from the header reads back like an issued one.
    QJsonObject read;
    ASSERT_EQ(cli({"order", "read", QString::number(n), "--port", sim.path()}, &read), 0) << qPrintable(lastErrors);
    EXPECT_EQ(read["OrderState"].toInt(), 3);
    EXPECT_GT(read["PathReal"].toDouble(), 0);
}

// Each case leaves order n as it was stored after "order new" or after the issue.
TEST_F(OrderCycle, StoppedReadsAndIssuesChangeNoOrder)
{
    const int n = newOrder();
    ASSERT_EQ(cli({"order", "issue", QString::number(n), "--port", sim.path()}), 0) << qPrintable(lastErrors);
    ASSERT_TRUE(sim.command("drive " + ScenarioPath("city-day.trip")).startsWith("ok"));
    const QJsonObject before = stored(n);

    struct Case {
        const char* name;
        QStringList simCommands;
        QStringList args;
        QString error, warning;
    };
    const Case cases[] = {
        {"a carrier with a trip is not cleared on No", {}, {"order", "issue", QString::number(n), "--no"}, {}, {}},
        {"another recorder's carrier",
         {"reg 7 " + QString::number(SerialFromBody(0x123456))},
         {"order", "read", QString::number(n)},
         "E1727: Нарушена целостность данных! Несоответствие серийного номера регистратора!",
         {}},
        {"a carrier other than the issued one, declined",
         {"reg 7 " + QString::number(TextToSerial(kRecorder)), "reg 0 " + QString::number(SerialFromBody(0x777))},
         {"order", "read", QString::number(n), "--no"},
         "E1737: Ошибка при чтении данных!",
         {}},
        {"an empty carrier",
         {"clear"},
         {"order", "read", QString::number(n)},
         {},
         "Носитель пуст! Нет данных для чтения"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& command : c.simCommands)
            ASSERT_TRUE(sim.command(command).startsWith("ok"));
        QStringList args = c.args;
        args << "--port" << sim.path();
        EXPECT_NE(cli(args), 0);
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(saidError(c.error)) << qPrintable(lastErrors);
        }
        if (!c.warning.isEmpty()) {
            EXPECT_TRUE(saidWarning(c.warning)) << qPrintable(lastErrors);
            EXPECT_FALSE(lastErrors.contains("E1737")); // the warning was the whole message
        }
        EXPECT_EQ(stored(n), before);
    }
}

TEST_F(OrderCycle, ReadOfAnotherStoredOrdersCarrierIsRefused)
{
    const int first = newOrder();
    const int second = newOrder();
    // Both are issued (reading is offered only then); the carrier holds the first.
    ASSERT_EQ(cli({"order", "issue", QString::number(second), "--port", sim.path(), "--yes"}), 0)
        << qPrintable(lastErrors);
    ASSERT_EQ(cli({"order", "issue", QString::number(first), "--port", sim.path(), "--yes"}), 0)
        << qPrintable(lastErrors);
    ASSERT_TRUE(sim.command("drive " + ScenarioPath("highway.trip")).startsWith("ok"));
    const QJsonObject before = stored(second);
    EXPECT_NE(cli({"order", "read", QString::number(second), "--port", sim.path()}), 0);
    EXPECT_TRUE(lastErrors.contains(QString("stored order %1, not to order %2").arg(first).arg(second)))
        << qPrintable(lastErrors);
    EXPECT_EQ(stored(second), before);
    EXPECT_EQ(stored(first)["OrderState"].toInt(), 1);
}

TEST_F(OrderCycle, DamagedHeaderIsHandedOnOnlyWhenTheUserAgrees)
{
    const int n = newOrder();
    ASSERT_EQ(cli({"order", "issue", QString::number(n), "--port", sim.path()}), 0) << qPrintable(lastErrors);
    ASSERT_TRUE(sim.command("drive " + ScenarioPath("highway.trip")).startsWith("ok"));
    TOrderHeader h = carrierHeader();
    h.SetCheckValue(h.CheckValue() ^ 1);
    ASSERT_TRUE(sim.load(dir.file("damaged.bin"), h.data(), hdr::kSize, 0));

    QJsonObject request;
    EXPECT_NE(cli({"device", "request", "--port", sim.path(), "--no"}, &request), 0);
    EXPECT_TRUE(lastErrors.contains("question: Нарушена целостность данных! Все равно продолжить? -> no"));
    EXPECT_EQ(request["outcome"].toString(), "stopped");
    ASSERT_EQ(cli({"device", "request", "--port", sim.path(), "--yes"}, &request), 0) << qPrintable(lastErrors);
    EXPECT_EQ(request["outcome"].toString(), "order found");
    EXPECT_EQ(request["OrderUID"].toInt(), n);
}

// What the device request says for each kind of carrier the simulator can hold.
TEST_F(OrderCycle, DeviceRequestTellsWhatTheCarrierHolds)
{
    const TOrderHeader calibrationOrder = CalibrationOrderHeader(kCar, kRecorder, kCarrier);
    ASSERT_TRUE(WriteFile(dir.file("calibration.bin"), calibrationOrder.ToByteArray()));

    struct Case {
        const char* name;
        QStringList simCommands;
        QString outcome;
        QString warning;
    };
    const Case cases[] = {
        {"an empty carrier", {"clear"}, "empty carrier", "Носитель пуст! Нет данных для чтения"},
        {"a calibration run",
         {"clear", "load " + dir.file("calibration.bin") + " 0", "calibrate " + ScenarioPath("two-tank.calib")},
         "calibration",
         {}},
        {"a carrier that filled up",
         {"clear", "load " + dir.file("calibration.bin") + " 0", "calibrate " + ScenarioPath("two-tank.calib"),
          "overflow on"},
         "calibration",
         "Носитель переполнился! Регистрация данных была прекращена раньше снятия носителя"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& command : c.simCommands)
            ASSERT_TRUE(sim.command(command).startsWith("ok")) << qPrintable(command);
        QJsonObject request;
        EXPECT_EQ(cli({"device", "request", "--port", sim.path(), "--no"}, &request), 0) << qPrintable(lastErrors);
        EXPECT_EQ(request["outcome"].toString(), c.outcome);
        EXPECT_EQ(request["CarrierSerNum"].toString(), kCarrier);
        if (!c.warning.isEmpty()) {
            EXPECT_TRUE(saidWarning(c.warning)) << qPrintable(lastErrors);
        }
        if (c.outcome == "calibration") {
            const QJsonObject run = request["calibration"].toObject();
            EXPECT_EQ(run["car"].toString(), kCar);
            EXPECT_EQ(run["tank1"].toArray().size(), 10);
            EXPECT_EQ(run["tank2"].toArray().size(), 10);
            EXPECT_EQ(run["tank1"].toArray()[0].toObject()["U"].toInt(), 800);
            EXPECT_EQ(run["tank2"].toArray()[0].toObject()["U"].toInt(), 400);
        }
    }
}

// The protocol file kept by a read stands in for the carrier: the request finds its order, a read
// from it gives the same figures, and a recorder that now sits in another car stops the request.
TEST_F(OrderCycle, ProtocolFileOfARead)
{
    const int n = newOrder();
    ASSERT_EQ(cli({"order", "issue", QString::number(n), "--port", sim.path()}), 0) << qPrintable(lastErrors);
    ASSERT_TRUE(sim.command("drive " + ScenarioPath("highway.trip")).startsWith("ok"));
    QJsonObject fromCarrier;
    ASSERT_EQ(cli({"order", "read", QString::number(n), "--port", sim.path()}, &fromCarrier), 0)
        << qPrintable(lastErrors);
    const QStringList kept = QDir(dir.file("Prot")).entryList({"*.kpr"});
    ASSERT_EQ(kept.size(), 1);
    const QString file = dir.file("Prot/" + kept[0]);

    QJsonObject request;
    ASSERT_EQ(cli({"device", "request", "--file", file, "--no"}, &request), 0) << qPrintable(lastErrors);
    EXPECT_EQ(request["outcome"].toString(), "order found");
    EXPECT_EQ(request["OrderUID"].toInt(), n);
    EXPECT_EQ(request["RegSerNum"].toString(), kRecorder);

    QJsonObject fromFile;
    ASSERT_EQ(cli({"order", "read", QString::number(n), "--file", file}, &fromFile), 0) << qPrintable(lastErrors);
    for (const char* figure : {"PathReal", "StartFuelVol1", "EndFuelVol1", "FuelIncCount", "FuelDecCount"})
        EXPECT_EQ(fromFile[figure], fromCarrier[figure]) << figure;

    {
        ScriptedInteraction ui;
        TData data(ui);
        ASSERT_TRUE(data.Open(db));
        ASSERT_TRUE(data.RunOperation({"E", "E"}, [&] {
            return TCarStore(data).insert({{"CarNumber", "Т999ТТ"}, {"InUse", 1}}) &&
                   TRecorderStore(data).update(kRecorder, {{"CarNumber", "Т999ТТ"}});
        }));
        data.Close();
    }
    EXPECT_NE(cli({"device", "request", "--file", file, "--no"}, &request), 0);
    EXPECT_TRUE(
        saidError("E1323: Данный регистратор \"1.01.0001.9-0000001.2\" уже установлен в автомобиль \"Т999ТТ\"!"))
        << qPrintable(lastErrors);
    EXPECT_EQ(request["outcome"].toString(), "stopped");
}

// A header of an order the database does not know: only Yes stores anything.
TEST_F(OrderCycle, OrderFromAnUnknownHeaderIsStoredOnlyOnYes)
{
    TOrderHeader h = TestTripHeader();
    h.SetCarNumber(kCar);
    h.SetRegSerNum(kRecorder);
    h.SetCarrierSerNum(kCarrier);
    h.SetGuid(QUuid::createUuid());
    h.Seal();
    ASSERT_TRUE(sim.load(dir.file("header.bin"), h.data(), hdr::kSize, 0));
    ASSERT_TRUE(sim.command("drive " + ScenarioPath("highway.trip")).startsWith("ok"));

    struct Case {
        const char* answer;
        QString outcome;
        int storedOrders;
    };
    const Case cases[] = {
        {"--cancel", "order not added", 0}, {"--no", "order created", 0}, {"--yes", "order created", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QJsonObject request;
        EXPECT_EQ(cli({"device", "request", "--port", sim.path(), c.answer}, &request), 0) << qPrintable(lastErrors);
        EXPECT_TRUE(lastErrors.contains(
            "question: Не найдено выданное задание для данного регистратора!\r\nДобавить задание в базу данных?"))
            << qPrintable(lastErrors);
        EXPECT_EQ(request["outcome"].toString(), c.outcome);
        QJsonObject list;
        ASSERT_EQ(RunProgram("kemsys-cli", {"order", "list", "--db", db}, &list, &lastErrors), 0);
        EXPECT_EQ(list["orders"].toArray().size(), c.storedOrders);
    }
}
