// The one table of the statistics fields: unique control names, each window's own caption, a
// misspelled name refused, and the order window's values filled from every row.
#include "core/fuel/statistics_fields.h"
#include "core/fuel/statistics_view.h"

#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(StatisticsFields, NamesAreUniqueAndAMisspellingIsRefused)
{
    QSet<QString> names;
    for (const TStatisticField& f : StatisticFields()) {
        EXPECT_FALSE(names.contains(f.Name)) << f.Name;
        names.insert(f.Name);
        EXPECT_EQ(&StatisticField(f.Name), &f);
        EXPECT_EQ(f.Member == nullptr, QLatin1String(f.Name) == "edtAverGSM") << f.Name;
    }
    EXPECT_EQ(names.size(), 24);
    EXPECT_THROW(StatisticField("edtAverSpeeed"), std::invalid_argument);
    EXPECT_THROW(StatisticField(""), std::invalid_argument);
}

TEST(StatisticsFields, EachWindowKeepsItsOwnCaption)
{
    EXPECT_STREQ(StatisticField("edtAverRPM").OrderCaption, "Средние обороты двиг. (при работе) (об./мин):");
    EXPECT_STREQ(StatisticField("edtAverRPM").ChartCaption, "Ср. обороты двиг. (при работе) (об./мин):");
    EXPECT_STREQ(StatisticField("edtStartFuelVol2").OrderCaption, "на начало регистрации (л):");
    EXPECT_STREQ(StatisticField("edtStartFuelVol2").ChartCaption, "на начало (л):");
    EXPECT_STREQ(StatisticField("edtRegOffCount").OrderCaption, "Количество отключений:");
    EXPECT_STREQ(StatisticField("edtRegOffCount").ChartCaption, "Количество отключений\nрегистратора или носителя:");
}

TEST(StatisticsFields, TheViewFillsEveryFieldInTableOrder)
{
    TProtokolCalcData c;
    c.AverSpeed = 1;
    c.RegOffCount = 2;
    c.AverGSM = 3.3L;
    TCalcCar car;
    car.CarSpeedType = 1;
    const TStatisticsView view = ShowStatistics(c, car, '.');
    ASSERT_EQ(view.Fields.size(), StatisticFields().size());
    for (size_t i = 0; i < view.Fields.size(); ++i)
        EXPECT_EQ(view.Fields[i].Name, StatisticFields()[i].Name);
    EXPECT_EQ(view.Field("edtAverSpeed")->Text, "1");
    EXPECT_EQ(view.Field("edtRegOffCount")->Text, "2");
    EXPECT_EQ(view.Field("edtAverGSM")->Text, "3.3");
}
