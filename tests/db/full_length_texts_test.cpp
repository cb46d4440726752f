// Filters and look-ups with texts as long as their columns allow (an 8-character Cyrillic car
// number, a 32-character type, a 64-character driver) and longer, on the real engine: the engine
// types a bare parameter as the column it is compared with, so a "%...%" pattern or a too long
// key must not be refused as a truncation.
#include "browsing/period_orders_query.h"
#include "car_store.h"
#include "db_fixture.h"
#include "order_rows_fixture.h"
#include "recorder_store.h"
#include "refdata/car_ref_store.h"
#include "schema_upgrade.h"
#include "workflows/browsing/orders_list.h"

namespace {

const QString kCar = QStringLiteral("А123ВС77");
const QString kSerial = QStringLiteral("1.01.0001.9-0000001.2");
const QString kType = QString(32, QChar(0x0416));   // "ЖЖЖ..." as long as TypeName allows
const QString kDriver = QString(64, QChar(0x0429)); // as long as Driver1Name allows

class FullLengthTextsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        UpgradeSchema(open(path));
        ASSERT_TRUE(data->Exec("INSERT INTO T_Cars (CarNumber, InUse) VALUES (?, 1)", {kCar}));
        ASSERT_TRUE(data->Exec("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES (?, ?)", {kSerial, kCar}));
        OrderRow r;
        r.orderStart = r.recordStart = At("10.03.2024 08:00");
        r.orderEnd = r.recordEnd = At("11.03.2024 08:00");
        r.car = kCar;
        r.pathName = "trip";
        InsertOrders(*data, {r});
        ASSERT_TRUE(data->Exec("UPDATE T_Orders SET CarTypeName = ?, Driver1Name = ?", {kType, kDriver}));
        ASSERT_TRUE(data->Commit());
        ui.clear(); // the upgrade's report
    }
    int listed(const TOrderFilterInput& input)
    {
        const auto filter = MakeOrderFilter(input, ui);
        EXPECT_TRUE(filter);
        if (!filter)
            return -1;
        TOrdersList list(*data, ui);
        list.SetFilter(*filter);
        return int(list.Rows().size());
    }
};

} // namespace

TEST_F(FullLengthTextsTest, OrdersFilterTakesWholeColumnLongTexts)
{
    const struct {
        const char* name;
        TOrderFilterInput input;
        int rows;
    } cases[] = {
        {"whole car number", {kCar}, 1},
        {"car number in lower case", {kCar.toLower()}, 1},
        {"longer than any car number", {kCar + "9"}, 0},
        {"whole car type", {"", kType}, 1},
        {"whole driver", {"", "", kDriver}, 1},
        {"all three", {kCar, kType, kDriver}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(c.input), c.rows);
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('\n').toStdString();
}

TEST_F(FullLengthTextsTest, PeriodDataTakesAWholeCarNumber)
{
    for (const QString& car : {kCar, kCar.left(6), kCar + "9"}) {
        SCOPED_TRACE(car.toStdString());
        std::vector<PeriodOrder> orders;
        ASSERT_TRUE(LoadPeriodOrders(*data, QDate(2024, 3, 1), QDate(2024, 3, 31), car, orders))
            << data->LastErrorText().toStdString();
        EXPECT_EQ(orders.size(), car.size() <= 8 ? 1u : 0u);
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('\n').toStdString();
}

// The stores find the car and its recorder by the whole number; a longer number is no car
// rather than a failed statement.
TEST_F(FullLengthTextsTest, StoresLookUpCarsAndRecordersByWholeAndOverlongNumbers)
{
    std::optional<TDbRow> row;
    ASSERT_TRUE(TCarStore(*data).find(kCar, row));
    EXPECT_TRUE(row);
    ASSERT_TRUE(TCarStore(*data).find(kCar + "9", row)) << data->LastErrorText().toStdString();
    EXPECT_FALSE(row);
    ASSERT_TRUE(TRecorderStore(*data).findByCar(kCar, row));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("RegSerNum").trimmed(), kSerial);
    ASSERT_TRUE(TRecorderStore(*data).findByCar(kCar + "9", row)) << data->LastErrorText().toStdString();
    EXPECT_FALSE(row);

    TCarRefStore cars(*data);
    EXPECT_EQ(cars.CarExists(kCar), TCarRefStore::Exists::Yes);
    ASSERT_TRUE(cars.Car(kCar));
    const auto recorder = cars.RecorderOfCar(kCar);
    ASSERT_TRUE(recorder);
    EXPECT_EQ(recorder->serial, kSerial);
    EXPECT_EQ(cars.Recorder(kSerial).carNumber, kCar);
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('\n').toStdString();
}
