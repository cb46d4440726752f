// The order's five charts as the chart builder draws them: titles, colours, the fixed fuel axis, the
// tachogram's CarBestRPM line inside its axis, and the daily movement on a time-of-day axis.
#include "core/charts/day_move_series.h"
#include "core/charts/order_chart_series.h"

#include <gtest/gtest.h>

namespace {

TOrderChartData twoDays()
{
    TOrderChartData c;
    for (int i = 0; i < 3; ++i) {
        const double x = 46083.5 + i / 1440.0;
        c.Fuel.push_back({x, 100.0 - i});
        c.Path.push_back({x, i * 0.5});
        c.Speed.push_back({x, 30.0 * i});
        c.RPM.push_back({x, 1000.0 + 100 * i});
    }
    c.FuelAxisMax = 550;
    c.BestRPM = 1500;
    c.DayMove = {{46083.0 + 1 / 86400.0, QDate(2026, 3, 2), "02.03.2026", 400},
                 {46084.0 + 1 / 86400.0, QDate(2026, 3, 3), "03.03.2026", 75}};
    return c;
}

} // namespace

TEST(OrderChartSeries, TitlesAxesAndLines)
{
    const auto s = OrderChartSeries(twoDays());
    const struct {
        TOrderChartKind chart;
        const char* title;
        std::vector<double> y;
        std::optional<TAxisRange> left;
    } cases[] = {
        {ocsFuel, "Объем топлива / Время", {100, 99, 98}, TAxisRange{0, 550}},
        {ocsPath, "Пройденный путь / Время", {0, 0.5, 1}, std::nullopt},
        {ocsSpeed, "Скорость / Время", {0, 30, 60}, std::nullopt},
        // The best-RPM line lies above every sample: the axis holds it.
        {ocsRPM, "Частота двигателя / Время", {1000, 1100, 1200}, TAxisRange{0, 1650}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const TChartSeries& x = s[c.chart];
        EXPECT_EQ(x.title, QString(c.title));
        EXPECT_EQ(x.y, c.y);
        EXPECT_EQ(x.colour, std::vector<TPointColour>(3, pcBlue));
        ASSERT_EQ(x.left.has_value(), c.left.has_value());
        if (c.left) {
            EXPECT_NEAR(x.left->max, c.left->max, 1e-9);
        }
        EXPECT_DOUBLE_EQ(x.bottom.min, 46083.5);
        EXPECT_DOUBLE_EQ(x.bottom.max, 46083.5 + 2 / 1440.0);
        EXPECT_EQ(x.idleLine.has_value(), c.chart == ocsRPM);
    }
    EXPECT_EQ(*s[ocsRPM].idleLine, 1500);
    EXPECT_EQ(s[ocsRPM].idleColour, pcYellow);

    // Without a tank volume the fuel axis scales itself.
    TOrderChartData noTank = twoDays();
    noTank.FuelAxisMax = 0;
    EXPECT_FALSE(OrderChartSeries(noTank)[ocsFuel].left);
    // No samples: no lines (no picture), but the day of the start still has its bar.
    const auto empty = OrderChartSeries(BuildOrderCharts({}, TCalcCar{}, 46083.25));
    EXPECT_TRUE(empty[ocsFuel].empty());
    EXPECT_FALSE(empty[ocsDayMove].empty());
}

TEST(OrderChartSeries, DailyMovementBarsOnATimeOfDayAxis)
{
    const TChartSeries s = OrderChartSeries(twoDays())[ocsDayMove];
    EXPECT_EQ(s.title, "Суточная работа двигателя");
    ASSERT_EQ(s.bars.size(), 2u);
    EXPECT_EQ(s.bars[0].label, "02.03.2026");
    EXPECT_EQ(s.bars[1].label, "03.03.2026");
    EXPECT_DOUBLE_EQ(s.bars[0].seconds, 400 * 60);
    EXPECT_DOUBLE_EQ(s.bars[1].seconds, 75 * 60);
    EXPECT_DOUBLE_EQ(s.bars[0].x, 46083.0 + 1 / 86400.0);
    EXPECT_EQ(s.barColour, pcRed);
    EXPECT_TRUE(s.y.empty());
    // Half a day of room either side of the bars.
    EXPECT_DOUBLE_EQ(s.bottom.min, s.bars[0].x - 0.5);
    EXPECT_DOUBLE_EQ(s.bottom.max, s.bars[1].x + 0.5);

    // The value axis is whole hours a little above the longest day, at most a full day.
    const struct {
        int minutes;
        double top;
    } axes[] = {{0, 3600}, {30, 3600}, {400, 8 * 3600}, {1300, 24 * 3600}, {1440, 24 * 3600}};
    for (const auto& a : axes) {
        const TChartSeries d = DayMoveSeries({{46083, QDate(2026, 3, 2), "02.03.2026", a.minutes}}, pcRed);
        ASSERT_TRUE(d.left) << a.minutes;
        EXPECT_EQ(d.left->max, a.top) << a.minutes;
    }
}
