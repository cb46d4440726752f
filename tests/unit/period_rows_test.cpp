// What the period data grid shows of an order, and its footer.
#include "core/period/period_rows.h"

#include <gtest/gtest.h>

namespace {

PeriodOrder order(double path, double fuel, double gsm)
{
    PeriodOrder o;
    o.startRecordDate = QDateTime(QDate(2024, 3, 5), QTime(8, 30));
    o.endRecordDate = QDateTime(QDate(2024, 3, 9), QTime(18, 0));
    o.carNumber = "А123ВС";
    o.pathReal = path;
    o.fuelExpTotal = fuel;
    o.averGSM = gsm;
    o.pathName = "Маршрут";
    return o;
}

TEST(PeriodRows, RowShowsTheStoredValues)
{
    const PeriodRow row = MakePeriodRow(order(123.6, 12.5, 10.1), ',');
    EXPECT_EQ(row.period, "05.03.2024-09.03.2024");
    EXPECT_EQ(row.carNumber, "А123ВС");
    EXPECT_EQ(row.pathKm, 124);
    EXPECT_EQ(row.fuelLitres, 13);
    EXPECT_DOUBLE_EQ(row.averGSM, 10.1);
    EXPECT_EQ(row.averGSMText, "10,1");
    EXPECT_EQ(row.pathName, "Маршрут");
}

TEST(PeriodRows, AverageConsumptionFollowsTheMask)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{12, "12"}, {12.345, "12,35"}, {7.1, "7,1"},     {0.5, ",5"},
                 {0, ""},    {0.001, ""},       {-1.25, "-1,25"}, {1234567.891, "1234567,89"}};
    for (const auto& c : cases)
        EXPECT_EQ(OptionalDigitsText(c.value, ','), QString::fromUtf8(c.text)) << c.value;
}

TEST(PeriodRows, FooterSumsTheWholeNumbersShownAndAveragesTheConsumption)
{
    // Each row shows 1 litre and 1 km; the footer adds what is shown (2), not the rounded sum of 1.2.
    const std::vector<PeriodRow> rows = {MakePeriodRow(order(0.6, 0.6, 10), '.'),
                                         MakePeriodRow(order(0.6, 0.6, 15), '.')};
    const PeriodFooter f = MakePeriodFooter(rows, '.');
    EXPECT_EQ(f.caption, "ИТОГО:");
    EXPECT_EQ(f.pathKm, 2);
    EXPECT_EQ(f.fuelLitres, 2);
    EXPECT_DOUBLE_EQ(f.averGSM, 12.5);
    EXPECT_EQ(f.averGSMText, "12.5");

    const PeriodFooter empty = MakePeriodFooter({}, '.');
    EXPECT_EQ(empty.pathKm, 0);
    EXPECT_EQ(empty.fuelLitres, 0);
    EXPECT_EQ(empty.averGSMText, "");
}

} // namespace
