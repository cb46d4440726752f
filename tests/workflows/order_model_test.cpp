// The order model without a database: what each state allows, what a new order holds, and which
// changes mark it modified.
#include "orders/order.h"
#include "orders/order_command_verdict.h"
#include "orders/order_data_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

TEST(OrderState, EachStateAllowsItsCommands)
{
    struct Case {
        int state;
        const char* label;
        uint32_t colour;
        bool editable, issue, read, complete, checked;
    };
    const Case cases[] = {
        {0, "Создано", 0x0000FF, true, true, false, false, false},
        {1, "Выдано", 0xFF0000, false, false, true, false, false},
        {2, "Выполнено", 0x008000, false, false, false, false, true},
        {3, "Считано", 0xCD7B3F, false, false, true, true, false},
        {7, "", 0, false, false, false, false, false}, // a damaged row allows nothing
        {-1, "", 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TOrder order;
        order.SetOrderState(c.state);
        const TOrderStateRow& row = order.StateRow();
        EXPECT_EQ(order.State(), c.state);
        EXPECT_EQ(row.Label, QString::fromUtf8(c.label));
        EXPECT_EQ(row.Colour, c.colour);
        EXPECT_EQ(row.Editable, c.editable);
        EXPECT_EQ(row.CanIssue, c.issue);
        EXPECT_EQ(row.CanRead, c.read);
        EXPECT_EQ(row.CanComplete, c.complete);
        EXPECT_EQ(order.Fields().OrderComplete, c.checked);
        // The command line offers what the window's buttons offer, and says why not otherwise.
        for (auto [command, enabled] :
             {std::pair{TOrderCommand::Issue, c.issue}, std::pair{TOrderCommand::Read, c.read},
              std::pair{TOrderCommand::Complete, c.complete}}) {
            const TOrderCommandVerdict verdict = OrderCommandAllowed(c.state, command);
            EXPECT_EQ(verdict.ok, enabled);
            EXPECT_EQ(verdict.reason.isEmpty(), enabled);
        }
    }
    EXPECT_EQ(OrderCommandAllowed(0, TOrderCommand::Complete).reason,
              "the order is in state 0 \"Создано\", where \"Выполнено\" is not offered");
}

TEST(OrderModel, NewOrderIsDatedNowForAWeekAndCountsAsChanged)
{
    const QDateTime now(QDate(2026, 3, 29), QTime(10, 15));
    TOrder order;
    order.SetOrderState(osRead);
    order.Samples.resize(3);
    order.Pictures[ocFuel].Gif = "GIF89a";
    order.NewOrder(now);
    const TOrderFields& f = order.Fields();
    EXPECT_TRUE(order.IsNewOrder);
    EXPECT_TRUE(order.Modified());
    EXPECT_EQ(order.State(), osCreated);
    EXPECT_EQ(order.Caption, "Новое задание");
    EXPECT_FALSE(order.OrderGuid.isNull());
    for (const QDateTime& d : {f.OrderStartDate, f.DocDate, f.CreationDate, f.LastEditDate, f.OrderCompleteDate})
        EXPECT_EQ(d, now);
    EXPECT_EQ(f.OrderEndDate, now.addDays(7));
    EXPECT_TRUE(f.CarNumber.isEmpty() && f.RegSerNum.isEmpty() && f.OrderDescLong.isEmpty());
    EXPECT_FALSE(f.OrderComplete);
    EXPECT_TRUE(order.Samples.empty());
    EXPECT_TRUE(order.Pictures[ocFuel].IsEmpty());

    TOrder other;
    other.NewOrder(now);
    EXPECT_NE(other.OrderGuid, order.OrderGuid);
}

TEST(OrderModel, ChangesMarkTheOrderModifiedAndNotify)
{
    TOrder order;
    int notified = 0;
    order.SetOnChanged([&notified] { ++notified; });
    order.SetModified(false);
    notified = 0;

    EXPECT_TRUE(order.Edit([](TOrderFields& f) { f.DocNum = "12"; }));
    EXPECT_TRUE(order.Modified());
    EXPECT_EQ(notified, 1);

    order.SetModified(false);
    notified = 0;
    EXPECT_TRUE(order.Edit([](TOrderFields& f) { f.DocNum = "12"; })); // same value: no change
    EXPECT_FALSE(order.Modified());
    EXPECT_EQ(notified, 0);

    TProtokolCalcData calc;
    calc.TotalTime = 60;
    order.SetStatistics(calc, TCalcCar{});
    EXPECT_TRUE(order.Modified());
}

TEST(OrderModel, FieldsAreKeptToTheirColumnsAndTheCarNumberToUpperCase)
{
    struct Case {
        const char* typed;
        bool accepted;
        const char* stored;
    };
    const Case cases[] = {
        {"а123вс77", true, "А123ВС77"},
        {"a123bc777x", true, "A123BC77"}, // cut to the column's 8 characters
        {"ё1", true, "Ё1"},
        {"€12", true, "€12"},
        {"中12", false, "OLD"}, // no Windows-1251 code: refused, old number kept
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TOrder order;
        order.Edit([](TOrderFields& f) { f.CarNumber = "OLD"; });
        EXPECT_EQ(order.Edit([&c](TOrderFields& f) { f.CarNumber = QString::fromUtf8(c.typed); }), c.accepted);
        EXPECT_EQ(order.Fields().CarNumber, QString::fromUtf8(c.stored));
    }

    TOrder order;
    order.Edit([](TOrderFields& f) {
        f.Drivers[3] = QString(70, 'd');
        f.CreatorName = QString(300, 'c');
        f.RegSerNum = QString(30, '1');
        f.Path = 25000;
    });
    EXPECT_EQ(order.Fields().Drivers[3].size(), 64);
    EXPECT_EQ(order.Fields().CreatorName.size(), 255);
    EXPECT_EQ(order.Fields().RegSerNum.size(), 21);
    EXPECT_EQ(order.Fields().Path, 20000);
}

TEST(OrderModel, StatisticsTheCarCannotMeasureAreKeptAsZero)
{
    TProtokolCalcData calc;
    calc.AverSpeed = 50;
    calc.PathReal = 120;
    calc.StopTime = 600;
    calc.AverGSM = 31.4;
    calc.EngineActiveTime = 3600;
    calc.AverRPM = 1500;
    calc.StartFuelVol2 = 4000;
    calc.TotalTime = 7200;
    calc.StartFuelVol1 = 5000;

    struct Case {
        int speedType, tachType, tank2;
        int32_t averSpeed, pathReal, stopTime, activeTime, averRpm, start2;
    };
    const Case cases[] = {
        {1, 1, 60, 50, 120, 600, 3600, 1500, 4000},
        {0, 1, 60, 0, 0, 0, 3600, 1500, 4000},
        {1, 0, 60, 50, 120, 600, 0, 0, 4000},
        {1, 1, 0, 50, 120, 600, 3600, 1500, 0},
    };
    for (const Case& c : cases) {
        TCalcCar car;
        car.CarSpeedType = c.speedType;
        car.CarTachType = c.tachType;
        car.CarTank2Vol = c.tank2;
        TOrder order;
        order.SetStatistics(calc, car);
        const TProtokolCalcData& s = order.Calc();
        EXPECT_EQ(s.AverSpeed, c.averSpeed);
        EXPECT_EQ(s.PathReal, c.pathReal);
        EXPECT_EQ(s.StopTime, c.stopTime);
        EXPECT_EQ(s.AverGSM == 0, c.speedType == 0);
        EXPECT_EQ(s.EngineActiveTime, c.activeTime);
        EXPECT_EQ(s.AverRPM, c.averRpm);
        EXPECT_EQ(s.StartFuelVol2, c.start2);
        EXPECT_EQ(s.TotalTime, 7200);
        EXPECT_EQ(s.StartFuelVol1, 5000);
    }
}

TEST(OrderDataFile, TheNameAsItStandsFirstThenItsLastPartInTheDataDirectory)
{
    TestDir dir;
    const QString data = dir.file("Data");
    const QString elsewhere = dir.file("elsewhere.kdd");
    ASSERT_TRUE(WriteFile(elsewhere, "x"));
    struct Case {
        QString stored;
        QString path;
    };
    const Case cases[] = {
        {"A1_0301.kdd", data + "/A1_0301.kdd"},
        {"D:\\KEM\\Data\\A1_0301.kdd", data + "/A1_0301.kdd"},
        {" " + elsewhere + " ", elsewhere},        // a file that exists, as it stands
        {dir.file("gone/x.kdd"), data + "/x.kdd"}, // a path that names no file
        {dir.path(), ""},                          // a directory is no file, and its last part is empty
        {"no-such-directory/B2.kdd", data + "/B2.kdd"},
        {"", ""},
        {"C:\\KEM\\", ""},
        {"..", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderDataFilePath(data, c.stored), c.path) << c.stored.toStdString();
}
