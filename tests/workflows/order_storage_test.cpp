// Storing and loading orders on real embedded databases: the questions and checks before a save,
// the row a save writes, a load that gives back the same order, and the failures that must not
// pass for success.
#include "orders/order_columns.h"
#include "orders/order_storage.h"

#include "car_store.h"
#include "db_fixture.h"
#include "order_store.h"
#include "schema_upgrade.h"
#include "small_fs.h"

#include "core/files/work_dirs.h"
#include "core/fuel/fuel_actions_blob.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kOrderRecorder = "1.23.4567.8-9012345.6";

class OrderStorageTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prepare(path,
                {"INSERT INTO T_CarTypes (UID, TypeName) VALUES (5, 'КамАЗ 5320')",
                 "INSERT INTO T_Cars (CarNumber, CarTypeRef, CarGSM, CarTank1Vol, CarTank2Vol, CarBestRPM, "
                 "CarUPower, CarIncCriterion, CarDecCriterion, CarSpeedType, CarTachType) "
                 "VALUES ('А123ВС77', 5, 31.25, 250, 0, 1800, 2400, 10, 15, 1, 1)",
                 "INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarTank2Vol) VALUES ('Б1', 100, 60)",
                 "INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES ('" + kOrderRecorder + "', 'А123ВС77')"});
        UpgradeSchema(open(path));
        ui.clear();
        QDir().mkpath(dataPath);
    }

    TOrderStorage storage() { return TOrderStorage{*data, dataPath}; }
    bool save(TOrder& order)
    {
        TOrderStorage s = storage();
        return SaveOrder(order, s);
    }
    bool load(TOrder& order, int n)
    {
        TOrderStorage s = storage();
        return LoadOrder(order, n, s);
    }
    TOrder newOrder(const QString& car = "А123ВС77")
    {
        TOrder order;
        order.NewOrder(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
        order.Edit([&car](TOrderFields& f) {
            f.CarNumber = car;
            f.CarTypeName = "КамАЗ 5320";
            f.DocNum = "ПЛ-7";
            f.PathName = "Москва — Тверь \"М10\"";
            f.Path = 180;
            f.Drivers = {"Иванов Иван", "", "Петров", ""};
            f.CreatorName = "оператор";
            f.OrderDescLong = "первая строка\nвторая; 'кавычки'";
        });
        return order;
    }
    TDbRow row(int n)
    {
        std::optional<TDbRow> r;
        EXPECT_TRUE(TOrderStore(*data).find(n, r));
        return r.value_or(TDbRow());
    }
    int orderCount()
    {
        std::vector<TDbRow> rows;
        EXPECT_TRUE(TOrderStore(*data).list(rows));
        return int(rows.size());
    }
    void expectOnly(const QString& kind, const QStringList& texts) { EXPECT_EQ(ui.textsOf(kind), texts); }

    QString dataPath = dir.file("Data");
};

TEST_F(OrderStorageTest, NewOrderIsInsertedAndLoadsWithTheSameFields)
{
    TOrder order = newOrder("а123вс77");
    ASSERT_TRUE(save(order)) << ui.texts().join('\n').toStdString();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(order.IsNewOrder);
    EXPECT_FALSE(order.Modified());
    ASSERT_GT(order.OrderNumber, 0);
    EXPECT_EQ(order.Fields().RegSerNum, kOrderRecorder); // taken from the recorder of the car

    const TDbRow r = row(order.OrderNumber);
    EXPECT_EQ(r.text("CarNumber"), "А123ВС77");
    EXPECT_EQ(r.text("GUID"), GuidText(order.OrderGuid));
    EXPECT_TRUE(r.text("GUID").startsWith('{'));
    EXPECT_EQ(r.text("GUID"), r.text("GUID").toUpper());
    EXPECT_EQ(r.integer("OrderState"), 0);
    EXPECT_EQ(r.value("OrderStartDate").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    EXPECT_EQ(r.value("OrderEndDate").toDateTime(), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    EXPECT_EQ(r.value("LastEditDate").toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(r.text("OrderDescLong"), "первая строка\r\nвторая; 'кавычки'\r\n");
    EXPECT_EQ(r.text("CarDescLong"), r.text("OrderDescLong"));
    EXPECT_EQ(r.integer("CarTank1Vol"), 250);
    EXPECT_EQ(r.integer("CarBestRPM"), 1800);
    EXPECT_DOUBLE_EQ(r.real("CarTypGSM"), 31.25);
    EXPECT_EQ(r.integer("CarUPower"), 2400);
    EXPECT_EQ(r.text("CarrierSerNum"), kEmptySerialText);
    EXPECT_EQ(FuelActionsFromBlob(r.bytes("FuelActions")).size(), 0u);
    EXPECT_EQ(r.bytes("FuelActions").size(), 4);
    EXPECT_TRUE(r.bytes("FuelGraph").isEmpty());
    for (const char* empty : {"LastEditName", "OrderCompleteName", "Driver4Name", "OrderFileName", "FuelGraph"})
        EXPECT_FALSE(r.isNull(empty)) << empty; // empty texts, not NULL

    TOrder loaded;
    ASSERT_TRUE(load(loaded, order.OrderNumber));
    EXPECT_EQ(loaded.Fields().CarNumber, "А123ВС77");
    EXPECT_EQ(loaded.Fields().PathName, order.Fields().PathName);
    EXPECT_EQ(loaded.Fields().Drivers, order.Fields().Drivers);
    EXPECT_EQ(loaded.Fields().OrderDescLong, order.Fields().OrderDescLong);
    EXPECT_EQ(loaded.Fields().RegSerNum, kOrderRecorder);
    EXPECT_TRUE(loaded.Fields().CarrierSerNum.isEmpty());
    EXPECT_EQ(loaded.Fields().Path, 180);
    EXPECT_EQ(loaded.OrderGuid, order.OrderGuid);
    EXPECT_EQ(loaded.OrderHeader.Guid(), order.OrderGuid);
    EXPECT_EQ(loaded.OrderHeader.CarNumber(), "А123ВС77");
    EXPECT_EQ(loaded.OrderHeader.CarSpeedType(), 1); // from the car
    EXPECT_EQ(loaded.OrderCar.CarBestRPM, 1800);
    EXPECT_EQ(loaded.State(), osCreated);
    EXPECT_FALSE(loaded.Modified());
    EXPECT_FALSE(loaded.IsNewOrder);
    EXPECT_EQ(loaded.Caption, "Задание: \"А123ВС77\" 02.03.26-09.03.26");
}

TEST_F(OrderStorageTest, QuestionsBeforeASave)
{
    struct Case {
        const char* what;
        QString car;
        std::vector<Interaction::Answer> answers;
        QStringList questions;
        bool saved;
    };
    const QString noCar = "Не указан госномер автомобиля. Все равно сохранить?";
    const QString unknown = "В базе данных отсутствует автомобиль\r\nс указаным госномером. Все равно сохранить?";
    const QString noRecorder =
        "В базе данных отсутствует информация о регистраторе на данном автомобиле\r\nВсе равно сохранить?";
    using A = Interaction::Answer;
    const Case cases[] = {
        {"known car with recorder", "А123ВС77", {}, {}, true},
        {"no car, No", "", {A::No}, {noCar}, false},
        {"no car, Yes, Yes, Yes", "", {A::Yes, A::Yes, A::Yes}, {noCar, unknown, noRecorder}, true},
        {"unknown car, No", "Х999", {A::No}, {unknown}, false},
        {"unknown car, Yes, recorder No", "Х999", {A::Yes, A::No}, {unknown, noRecorder}, false},
        {"car without recorder, No", "Б1", {A::No}, {noRecorder}, false},
        {"car without recorder, Yes", "Б1", {A::Yes}, {noRecorder}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        const int before = orderCount();
        TOrder order = newOrder(c.car);
        for (A a : c.answers)
            ui.queueAnswer(a);
        EXPECT_EQ(save(order), c.saved);
        EXPECT_EQ(ui.textsOf("yesno"), c.questions);
        EXPECT_EQ(ui.messages().size(), size_t(c.questions.size()));
        EXPECT_EQ(orderCount(), before + (c.saved ? 1 : 0));
        EXPECT_EQ(order.IsNewOrder, !c.saved);
        EXPECT_EQ(order.Modified(), !c.saved);
    }
}

TEST_F(OrderStorageTest, DatesOutOfOrderAreRefusedWithAWarning)
{
    struct Case {
        std::function<void(TOrderFields&)> change;
        QString warning;
    };
    const Case cases[] = {
        {[](TOrderFields& f) { f.OrderEndDate = f.OrderStartDate.addDays(-1); },
         "Неверно задан интервал отчетного периода!"},
        {[](TOrderFields& f) { f.CreationDate = QDateTime::currentDateTime().addDays(2); },
         "Дата последнего редактирования меньше даты создания задания!"},
        {[](TOrderFields& f) { f.OrderCompleteDate = f.CreationDate.addDays(-3); },
         "Дата выполнения задания меньше даты создания!"},
    };
    for (const Case& c : cases) {
        ui.clear();
        TOrder order = newOrder();
        order.Edit(c.change);
        EXPECT_FALSE(save(order)) << c.warning.toStdString();
        expectOnly("warning", {c.warning});
        EXPECT_TRUE(ui.textsOf("error").isEmpty());
        EXPECT_TRUE(order.IsNewOrder);
    }
    EXPECT_EQ(orderCount(), 0);

    // The same day at a later hour is not "before".
    TOrder order = newOrder();
    order.Edit([](TOrderFields& f) { f.OrderEndDate = f.OrderStartDate.addSecs(-3600); });
    EXPECT_TRUE(save(order));
}

TEST_F(OrderStorageTest, StatisticsAreStoredExactlyAndSurviveLoadAndSave)
{
    TOrder order = newOrder();
    ASSERT_TRUE(save(order)); // issued orders carry the car's values in their header
    order.SetOrderState(osRead);
    TProtokolCalcData calc;
    calc.TotalTime = 3660; // 1.0 h on screen
    calc.EngineActiveTime = 5399;
    calc.StopTime = 61;
    calc.StartFuelVol1 = 12345; // 123.45 l
    calc.EndFuelVol1 = 4;
    calc.FuelExpTotal = 12341;
    calc.AverGSM = 31.456789;
    calc.PathReal = 12;
    calc.AverSpeed = 47;
    calc.AverRPM = 1432;
    calc.RegOffCount = 2;
    calc.FuelIncCount = 1;
    calc.FuelActions = {{46083.5, 46083.52, 3000}, {46083.7, 46083.71, -1501}};
    TCalcCar car;
    car.CarSpeedType = 1;
    car.CarTachType = 1;
    order.SetStatistics(calc, car);
    order.Edit([](TOrderFields& f) {
        f.CarrierSerNum = "9.87.6543.2-1098765.4";
        f.CarrierInitDate = QDateTime(QDate(2026, 3, 2), QTime(9, 40, 12));
        f.RegStartRecordDate = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 5, 400));
        f.RegEndRecordDate = QDateTime(QDate(2026, 3, 3), QTime(18, 1, 0));
    });
    ASSERT_TRUE(save(order)) << ui.texts().join('\n').toStdString();

    const TDbRow first = row(order.OrderNumber);
    EXPECT_DOUBLE_EQ(first.real("TotalTime"), 3660);
    EXPECT_DOUBLE_EQ(first.real("EngineActiveTime"), 5399);
    EXPECT_DOUBLE_EQ(first.real("StopTime"), 61);
    EXPECT_DOUBLE_EQ(first.real("StartFuelVol1"), 123.45);
    EXPECT_DOUBLE_EQ(first.real("EndFuelVol1"), 0.04);
    EXPECT_DOUBLE_EQ(first.real("AverGSM"), 31.456789);
    EXPECT_DOUBLE_EQ(first.real("PathReal"), 12);
    EXPECT_EQ(first.integer("RegOffCount"), 2);
    EXPECT_EQ(first.value("StartRecordDate").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 0, 5)));
    EXPECT_EQ(first.value("RecorderInitDate").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    EXPECT_TRUE(first.isNull("RecorderReadDate"));
    const TFuelActions events = FuelActionsFromBlob(first.bytes("FuelActions"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].Amount, -1501);

    TOrder loaded;
    ASSERT_TRUE(load(loaded, order.OrderNumber));
    EXPECT_EQ(loaded.Calc().TotalTime, 3660);
    EXPECT_EQ(loaded.Calc().StartFuelVol1, 12345);
    EXPECT_EQ(loaded.Calc().FuelActions.size(), 2u);
    EXPECT_EQ(loaded.SeriesStart, QDateTime(QDate(2026, 3, 2), QTime(10, 0, 5)));
    EXPECT_EQ(loaded.State(), osRead);
    ASSERT_TRUE(save(loaded));

    QVariantMap after = row(order.OrderNumber).values(), before = first.values();
    // A later save empties the car description column; nothing else moves.
    EXPECT_EQ(after.take("CARDESCLONG").toString(), "");
    before.remove("CARDESCLONG");
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(OrderStorageTest, UpdateOfAMissingRowFails)
{
    TOrder order = newOrder();
    ASSERT_TRUE(save(order));
    data->Rollback(); // the deletion by another connection is then seen
    prepare(path, {QString("DELETE FROM T_Orders WHERE OrderUID = %1").arg(order.OrderNumber)});
    ui.clear();
    order.Edit([](TOrderFields& f) { f.DocNum = "8"; });
    EXPECT_FALSE(save(order));
    expectOnly("error", {"E1704: Ошибка при сохранении! Попробуйте повторить операцию"});
    EXPECT_TRUE(ui.textsOf("plain").isEmpty()); // the statement ran; it changed no row
    EXPECT_TRUE(order.Modified());
    EXPECT_EQ(orderCount(), 0);
}

TEST_F(OrderStorageTest, FailedInsertLeavesTheOrderNew)
{
    prepare(path, {"ALTER TABLE T_Orders ADD CONSTRAINT CHK_TEST_DOC CHECK (DocNum <> 'СБОЙ')"});
    TOrder order = newOrder();
    order.Edit([](TOrderFields& f) { f.DocNum = "СБОЙ"; });
    EXPECT_FALSE(save(order));
    expectOnly("error", {"E1704: Ошибка при сохранении! Попробуйте повторить операцию",
                         "E1706: Ошибка при внесении задания в базу данных! Попробуйте повторить операцию"});
    EXPECT_TRUE(order.IsNewOrder);
    EXPECT_TRUE(order.Modified());
    EXPECT_EQ(orderCount(), 0);

    ui.clear();
    order.Edit([](TOrderFields& f) { f.DocNum = "7"; });
    EXPECT_TRUE(save(order));
    EXPECT_TRUE(ui.textsOf("error").isEmpty());
    EXPECT_EQ(orderCount(), 1);
    EXPECT_FALSE(order.IsNewOrder);
}

// The insert commits, and reading any row back fails (a column that cannot be computed): the
// number the insert returned names the row, so the next save updates it instead of inserting the
// order a second time.
TEST_F(OrderStorageTest, InsertedOrderIsNotInsertedAgainWhenItCannotBeReadBack)
{
    prepare(path, {"ALTER TABLE T_Orders ADD UNREADABLE COMPUTED BY (1 / (OrderUID - OrderUID))"});
    open(path);
    TOrder order = newOrder();
    EXPECT_TRUE(save(order));
    EXPECT_TRUE(ui.textsOf("error").isEmpty()) << qPrintable(ui.texts().join('\n'));
    EXPECT_FALSE(order.IsNewOrder);
    EXPECT_GT(order.OrderNumber, 0);

    order.Edit([](TOrderFields& f) { f.DocNum = "8"; });
    save(order);
    std::optional<TDbRow> count;
    ASSERT_TRUE(
        data->SelectOne("SELECT COUNT(*) AS N FROM T_Orders WHERE GUID = ?", {GuidText(order.OrderGuid)}, count));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->integer("N"), 1);
}

TEST_F(OrderStorageTest, RefusedCommitIsNoSuccess)
{
    prepare(path, {"CREATE EXCEPTION E_REFUSED 'commit refused'",
                   "CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 FROM T_Orders "
                   "WHERE DocNum = 'НЕТ')) THEN EXCEPTION E_REFUSED; END"});
    open(path); // a new attachment runs the new trigger
    TOrder order = newOrder();
    order.Edit([](TOrderFields& f) { f.DocNum = "НЕТ"; });
    EXPECT_FALSE(save(order));
    expectOnly("error", {"E1705: Ошибка при сохранении! Попробуйте повторить операцию",
                         "E1706: Ошибка при внесении задания в базу данных! Попробуйте повторить операцию"});
    EXPECT_TRUE(order.IsNewOrder);
    EXPECT_TRUE(order.Modified());
    EXPECT_EQ(orderCount(), 0);
}

TEST_F(OrderStorageTest, DatabaseLostBeforeTheChecksGivesE1703)
{
    TOrder order = newOrder();
    data->Close();
    EXPECT_FALSE(save(order));
    expectOnly("error", {"E1703: Ошибка выполнения операции с базой данных!"});
    EXPECT_TRUE(ui.textsOf("yesno").isEmpty());
    EXPECT_TRUE(order.IsNewOrder);
}

TEST_F(OrderStorageTest, ReadOrderWritesADataFileAtEverySave)
{
    TOrder order = newOrder();
    ASSERT_TRUE(save(order));
    order.SetOrderState(osRead);
    order.OrderHeader.SetCarNumber("А123ВС77");
    order.Samples.resize(90);
    order.SeriesStart = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    order.SeriesEnd = order.SeriesStart.addSecs(90 * 60);
    ASSERT_TRUE(save(order)) << ui.texts().join('\n').toStdString();
    const QString first = order.Fields().OrderFileName;
    EXPECT_FALSE(first.contains('/'));
    EXPECT_TRUE(QFileInfo::exists(dataPath + "/" + first));
    EXPECT_EQ(row(order.OrderNumber).text("OrderFileName"), first);
    ASSERT_TRUE(save(order));
    EXPECT_NE(order.Fields().OrderFileName, first);
    EXPECT_TRUE(QFileInfo::exists(dataPath + "/" + order.Fields().OrderFileName));
}

TEST_F(OrderStorageTest, DataFileThatCannotBeWrittenFailsTheSave)
{
    TOrder order = newOrder();
    ASSERT_TRUE(save(order));
    order.SetOrderState(osRead);
    order.Samples.resize(10);
    order.Edit([](TOrderFields& f) { f.DocNum = "9"; });
    // The data directory cannot be made: a file stands where it should be.
    ASSERT_TRUE(WriteFile(dir.file("blocked"), "x"));
    dataPath = dir.file("blocked/Data");
    ui.clear();
    EXPECT_FALSE(save(order));
    expectOnly("error", {WorkDirectoryNotMadeText(dataPath), "E1702: Ошибка сохранения протокола!"});
    EXPECT_TRUE(order.Modified());
    EXPECT_EQ(row(order.OrderNumber).text("DocNum"), "ПЛ-7");
}

// A criterion of the car row outside what the header's 16 bits hold is clamped on loading, as on
// issuing: a negative one becomes 0 (never 65535), a larger one the largest.
TEST_F(OrderStorageTest, CriteriaOfTheCarAreClampedOnLoading)
{
    TOrder order = newOrder();
    ASSERT_TRUE(save(order));
    data->Rollback(); // the change by another connection is then seen
    prepare(path, {"UPDATE T_Cars SET CarIncCriterion = -1, CarDecCriterion = 70000 WHERE CarNumber = 'А123ВС77'"});
    TOrder loaded;
    ASSERT_TRUE(load(loaded, order.OrderNumber));
    EXPECT_EQ(loaded.OrderHeader.CarIncCriterion(), 0);
    EXPECT_EQ(loaded.OrderHeader.CarDecCriterion(), 65535);
    EXPECT_EQ(loaded.OrderCar.CarIncCriterion, 0);
    EXPECT_EQ(loaded.OrderCar.CarDecCriterion, 65535);
}

// A save that stores nothing leaves no data file of its own: the order names its previous file.
TEST_F(OrderStorageTest, FailedSaveRemovesTheDataFileItWrote)
{
    struct Case {
        const char* name;
        std::function<void(TOrder&)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"dates out of order",
         [](TOrder& o) { o.Edit([](TOrderFields& f) { f.OrderEndDate = f.OrderStartDate.addDays(-1); }); },
         "Неверно задан интервал отчетного периода!"},
        {"row deleted meanwhile",
         [this](TOrder& o) {
             ASSERT_TRUE(data->RunOperation({"E", "E"}, [&] { return TOrderStore(*data).remove(o.OrderNumber); }));
         },
         "E1704: Ошибка при сохранении! Попробуйте повторить операцию"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOrder order = newOrder();
        ASSERT_TRUE(save(order));
        order.SetOrderState(osRead);
        order.Samples.resize(30);
        ASSERT_TRUE(save(order)) << ui.texts().join('\n').toStdString();
        const QString stored = order.Fields().OrderFileName;
        const QStringList before = QDir(dataPath).entryList(QDir::Files);
        c.spoil(order);
        ui.clear();
        EXPECT_FALSE(save(order));
        EXPECT_TRUE(ui.texts().join('\n').contains(c.message)) << ui.texts().join('\n').toStdString();
        EXPECT_EQ(QDir(dataPath).entryList(QDir::Files), before);
        EXPECT_EQ(order.Fields().OrderFileName, stored);
        EXPECT_TRUE(order.Modified());
    }
}

// A full disk: the save fails with E1702 before anything is stored, and no short file stays.
TEST_F(OrderStorageTest, FullDiskFailsTheSaveOfARead)
{
    SmallFs fs;
    SKIP_WITHOUT_SMALL_FS(fs);
    TOrder order = newOrder();
    ASSERT_TRUE(save(order));
    ASSERT_TRUE(fs.fill(8192));
    dataPath = fs.path();
    order.SetOrderState(osRead);
    order.Samples.resize(175); // 14,216 bytes
    ui.clear();
    EXPECT_FALSE(save(order));
    expectOnly("error", {"E1702: Ошибка сохранения протокола!"});
    EXPECT_EQ(row(order.OrderNumber).integer("OrderState"), int(osCreated));
    EXPECT_TRUE(row(order.OrderNumber).text("OrderFileName").isEmpty());
    EXPECT_TRUE(order.Fields().OrderFileName.isEmpty());
    EXPECT_EQ(QDir(fs.path()).entryList({"*.kdd"}, QDir::Files), QStringList());
}

TEST_F(OrderStorageTest, LoadingAMissingOrderSaysSo)
{
    TOrder order;
    EXPECT_FALSE(load(order, 4711));
    expectOnly("error", {"E1701: Указанного задания нет в базе данных!"});
}

TEST_F(OrderStorageTest, StoredRowsOfOtherWritersLoad)
{
    // A row with a description without its last line break, a short fuel list and a second tank.
    prepare(path, {"INSERT INTO T_Orders (OrderUID, GUID, OrderState, CarNumber, CarTank2Vol, TotalTime, "
                   "StartFuelVol2, OrderDescLong, FuelActions, RecorderReadDate, RegSerNum) VALUES (7, "
                   "'{00000000-0000-0000-0000-000000000007}', 2, 'Б1', 60, 5400.5, 12.3, 'a\r\nb\nc', "
                   "x'0500000001', NULL, NULL)"});
    TOrder order;
    ASSERT_TRUE(load(order, 7));
    EXPECT_EQ(order.Fields().OrderDescLong, "a\nb\nc");
    EXPECT_TRUE(order.Calc().FuelActions.empty());
    EXPECT_EQ(order.Calc().TotalTime, 5400); // halves to even
    EXPECT_EQ(order.Calc().StartFuelVol2, 1230);
    EXPECT_EQ(order.StatisticsCar().CarTank2Vol, 60);
    EXPECT_TRUE(order.Fields().OrderComplete);
    EXPECT_FALSE(order.StateRow().Editable);
    EXPECT_FALSE(order.StateRow().CanIssue || order.StateRow().CanRead || order.StateRow().CanComplete);
    EXPECT_FALSE(order.Fields().CarrierReadDate.isValid());
    EXPECT_TRUE(order.Fields().RegSerNum.isEmpty());
}

} // namespace
