// The orders period data lists: read-back orders whose recorded span overlaps the period's
// midnights, optionally of the cars whose number contains a text.
#include "browsing/period_orders_query.h"
#include "db_fixture.h"
#include "order_rows_fixture.h"
#include "period/period_data.h"

namespace {

class PeriodOrdersTest : public DbTest {
protected:
    QStringList listed(const QString& car = {})
    {
        std::vector<PeriodOrder> orders;
        EXPECT_TRUE(LoadPeriodOrders(*data, QDate(2024, 3, 1), QDate(2024, 3, 31), car, orders));
        QStringList names;
        for (const PeriodOrder& o : orders)
            names << o.pathName;
        return names;
    }
    OrderRow row(const char* name, const char* from, const char* to, const char* car = "А123ВС", int state = 3)
    {
        OrderRow r;
        r.state = state;
        r.orderStart = At(from);
        r.orderEnd = At(to);
        r.recordStart = At(from);
        r.recordEnd = At(to);
        r.car = car;
        r.pathName = name;
        return r;
    }
};

TEST_F(PeriodOrdersTest, SelectsReadBackOrdersOverlappingThePeriodMidnights)
{
    open(path);
    InsertOrders(*data, {
                            row("holds the start", "28.02.2024 10:00", "01.03.2024 12:00"),
                            row("inside", "10.03.2024 08:00", "12.03.2024 18:00", "А123ВС", 2),
                            row("holds the stop", "30.03.2024 10:00", "02.04.2024 12:00"),
                            row("on the stop day after midnight", "31.03.2024 08:00", "31.03.2024 18:00"),
                            row("before", "20.02.2024 08:00", "29.02.2024 18:00"),
                            row("after", "01.04.2024 08:00", "03.04.2024 18:00"),
                            row("created", "10.03.2024 08:00", "12.03.2024 18:00", "А123ВС", 0),
                            row("issued", "10.03.2024 08:00", "12.03.2024 18:00", "А123ВС", 1),
                            row("exactly the start midnight", "01.03.2024", "01.03.2024"),
                        });
    // Ordered by OrderStartDate.
    EXPECT_EQ(listed(), (QStringList{"holds the start", "exactly the start midnight", "inside", "holds the stop"}));
}

TEST_F(PeriodOrdersTest, CarConditionMatchesAPartOfTheNumberLiterally)
{
    open(path);
    InsertOrders(*data, {row("a", "02.03.2024 08:00", "03.03.2024 08:00", "А123ВС"),
                         row("b", "04.03.2024 08:00", "05.03.2024 08:00", "В123ОР"),
                         row("c", "06.03.2024 08:00", "07.03.2024 08:00", "Е777КХ")});
    const struct {
        const char* car;
        QStringList names;
    } cases[] = {{"", {"a", "b", "c"}},
                 {"Все", {"a", "b", "c"}},
                 {"123", {"a", "b"}},
                 {"Е777КХ", {"c"}},
                 {"%", {}},
                 {"1_3", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(listed(QString::fromUtf8(c.car)), c.names) << c.car;
}

TEST_F(PeriodOrdersTest, RowsAndFooterAreTheStoredFigures)
{
    open(path);
    OrderRow first = row("Маршрут 1", "05.03.2024 08:00", "09.03.2024 18:00");
    first.pathReal = 123.6;
    first.fuel = 12.5;
    first.gsm = 10.125;
    OrderRow second = row("", "01.03.2024 08:00", "02.03.2024 18:00", "В777ОР");
    second.pathReal = 50;
    second.fuel = 12.3000001907349;
    second.gsm = 0.5;
    InsertOrders(*data, {first, second});

    const PeriodData d = LoadPeriodData(*data, QDate(2024, 3, 1), QDate(2024, 3, 31), "", ',');
    ASSERT_TRUE(d.loaded);
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.rows[0].period, "01.03.2024-02.03.2024");
    EXPECT_EQ(d.rows[0].carNumber, "В777ОР");
    EXPECT_EQ(d.rows[0].fuelLitres, 12);
    EXPECT_EQ(d.rows[0].averGSMText, ",5");
    EXPECT_EQ(d.rows[1].pathKm, 124);
    EXPECT_EQ(d.rows[1].fuelLitres, 13);
    EXPECT_EQ(d.rows[1].pathName, "Маршрут 1");
    EXPECT_EQ(d.footer.pathKm, 174);
    EXPECT_EQ(d.footer.fuelLitres, 25);
    EXPECT_DOUBLE_EQ(d.footer.averGSM, 5.3125);
}

TEST_F(PeriodOrdersTest, StopBeforeStartIsRefusedWithAWarning)
{
    EXPECT_FALSE(CheckPeriodRange(QDate(2024, 3, 2), QDate(2024, 3, 1), ui));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, "warning");
    EXPECT_EQ(ui.messages()[0].text, "Задан некорректный диапазон времени!");
    EXPECT_TRUE(CheckPeriodRange(QDate(2024, 3, 1), QDate(2024, 3, 1), ui));
}

TEST_F(PeriodOrdersTest, CarListIsEveryCarInNumberOrder)
{
    open(path);
    for (const char* car : {"В777ОР", "А123ВС"})
        ASSERT_TRUE(data->Exec("INSERT INTO T_Cars (CarNumber, InUse) VALUES (?, 1)", {QString::fromUtf8(car)}));
    ASSERT_TRUE(data->Commit());
    QStringList cars;
    ASSERT_TRUE(LoadCarNumbers(*data, cars));
    EXPECT_EQ(cars, (QStringList{"А123ВС", "В777ОР"}));
}

} // namespace

// A failure while the rows are fetched keeps the rows read before it: the grid shows them.
TEST_F(PeriodOrdersTest, FailureWhileReadingKeepsTheRowsReadBeforeIt)
{
    open(path);
    InsertOrders(*data, {row("first", "01.03.2024 08:00", "02.03.2024 18:00"),
                         row("", "05.03.2024 08:00", "06.03.2024 18:00", "BAD"),
                         row("third", "10.03.2024 08:00", "11.03.2024 18:00")});
    // The route of the order of car BAD cannot be computed: its fetch fails.
    ASSERT_TRUE(data->Exec("ALTER TABLE T_Orders DROP PathName"));
    ASSERT_TRUE(data->Commit());
    ASSERT_TRUE(data->Exec("ALTER TABLE T_Orders ADD PathName COMPUTED BY (CASE WHEN CarNumber = 'BAD' THEN "
                           "CAST(1 / (OrderState - OrderState) AS VARCHAR(20)) ELSE 'route' END)"));
    ASSERT_TRUE(data->Commit());
    const PeriodData d = LoadPeriodData(*data, QDate(2024, 3, 1), QDate(2024, 3, 31), "", ',');
    EXPECT_FALSE(d.loaded);
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].carNumber, "А123ВС");
    EXPECT_EQ(d.footer.pathKm, d.rows[0].pathKm);
}
