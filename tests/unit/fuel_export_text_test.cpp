// The lines of the fuel export file.
#include "core/export/fuel_export_text.h"
#include "core/recorder/cp1251.h"

#include <gtest/gtest.h>

namespace {

TEST(FuelExportText, StoredLitresInTheirShortestFormWithAPointAndNullAsNothing)
{
    const struct {
        std::optional<double> litres;
        const char* text;
    } cases[] = {{12.5, "12.5"},          {12, "12"},     {12.345, "12.345"}, {0.07, "0.07"}, {1234.567, "1234.567"},
                 {0.004, "0.004"},        {-3.5, "-3.5"}, {0, "0"},           {-0.0, "0"},    {99.999, "99.999"},
                 {1234.0 / 100, "12.34"}, // centilitres turned into litres by the order's statistics
                 {std::nullopt, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FuelLitresText(c.litres), c.text) << c.litres.value_or(-1);
}

TEST(FuelExportText, DatesWithTwoDigitDayAndMonth)
{
    EXPECT_EQ(FuelExportDateLine("НАЧ", QDateTime(QDate(2005, 2, 1), QTime(0, 0))), "НАЧ01022005;");
    EXPECT_EQ(FuelExportDateLine("КОН", QDateTime(QDate(2024, 12, 31), QTime(23, 59))), "КОН31122024;");
}

TEST(FuelExportText, BlockOfOneOrderIsFiveLinesEndedByCrLf)
{
    FuelExportOrder o;
    o.orderStartDate = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    o.orderEndDate = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
    o.carNumber = "А123ВС";
    o.fuelExpTotal = 12.5;
    const QByteArray expected = ToCp1251("НАЧ05032024;") + "\r\n" + ToCp1251("КОН10032024;") + "\r\n12.5;\r\n" +
                                QByteArray("\xC0"
                                           "123\xC2\xD1;\r\n@@@\r\n");
    EXPECT_EQ(ToCp1251(FuelExportBlock(o)), expected);
    o.fuelExpTotal.reset();
    EXPECT_TRUE(FuelExportBlock(o).contains("\r\n;\r\n"));
}

} // namespace
