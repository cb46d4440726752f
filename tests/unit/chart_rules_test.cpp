// The chart window's rules below the window: the two chartSlots, zooming, the scroll step, the period
// clipped to the data, time and distance of the distance chart, the date dialog's range.
#include "core/charts/chart_kinds.h"
#include "core/charts/chart_rules.h"
#include "core/charts/chart_slots.h"
#include "core/recorder/date_time.h"
#include "minute.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartSlots, PressesFillReplaceAndOrderTheSlots)
{
    const struct {
        const char* name;
        std::vector<int> presses;
        int upper, lower;
        bool mark;
    } cases[] = {
        {"first kind goes above", {2}, 2, -1, false},
        {"smaller kind above", {2, 1}, 1, 2, false},
        {"third replaces the older one", {2, 1, 8}, 1, 8, false},
        {"replacing the last added keeps it", {1, 2, 8}, 2, 8, false},
        {"pressing a shown kind removes it", {2, 1, 2}, 1, -1, false},
        {"removing the upper moves the lower up", {2, 5, 2}, 5, -1, false},
        {"distance chart sets the mark", {2, 7}, 2, 7, true},
        {"mark cleared when it leaves", {2, 7, 7}, 2, -1, false},
        {"mark cleared when replaced", {7, 2, 1}, 1, 2, false},
        {"all removed", {3, 3}, -1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TChartSlots chartSlots;
        for (int k : c.presses)
            chartSlots.Toggle(k);
        EXPECT_EQ(chartSlots.Upper(), c.upper);
        EXPECT_EQ(chartSlots.Lower(), c.lower);
        EXPECT_EQ(chartSlots.DistanceMark(), c.mark);
    }
}

TEST(ChartSlots, ChangesNameTheReleasedKindsAndTheChangedSlots)
{
    TChartSlots chartSlots;
    chartSlots.Add(2);
    chartSlots.Add(1);
    TSlotChange c = chartSlots.Add(8); // "Напряж." with "Бак 1" and "Скорость" shown
    EXPECT_EQ(c.released, std::vector<int>{2});
    EXPECT_FALSE(c.upperChanged);
    EXPECT_TRUE(c.lowerChanged);
    c = chartSlots.Add(8);
    EXPECT_FALSE(c.upperChanged || c.lowerChanged);
    c = chartSlots.Remove(1);
    EXPECT_TRUE(c.lowerMovedUp);
    EXPECT_EQ(c.released, std::vector<int>{1});
    EXPECT_EQ(chartSlots.Upper(), 8);
}

TEST(ChartRules, ZoomMovesBothEndsByTheShareOfTheRange)
{
    const struct {
        double percent;
        TAxisRange expected;
    } cases[] = {{125, {25, 75}}, {75, {-25, 125}}, {80, {-20, 120}}, {120, {20, 80}}, {100, {0, 100}}};
    for (const auto& c : cases)
        EXPECT_EQ(ZoomAxis({0, 100}, c.percent), c.expected) << c.percent;
}

TEST(ChartRules, ScrollStepIsAQuarterWithTheDaysLimitedToSeven)
{
    const struct {
        double visible;
        qint64 step;
    } cases[] = {
        {2 * 86400, 12 * 3600},
        {60 * 86400, 7 * 86400},
        {30.5 * 86400, 7 * 86400 + 15 * 3600}, // the hours of an over-long quarter stay
        {3600, 900},
        {10, 2}, // whole seconds
        {28 * 86400, 7 * 86400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollStepSeconds(c.visible), c.step) << c.visible;
}

TChartData series(const std::vector<std::pair<quint32, quint32>>& flagsAndPath)
{
    TChartData d;
    d.firstTime = DaysFromDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    for (auto [flags, path] : flagsAndPath) {
        TKDDSample s;
        s.Flags = flags;
        s.Path = path;
        d.samples.push_back(s);
    }
    return d;
}

TEST(ChartRules, PeriodIsClippedToTheDataOrKeptWhenOutside)
{
    const TChartData d = series({{3, 0}, {3, 0}, {3, 0}}); // 10:00 ... 10:02
    const double t0 = d.firstTime, t2 = d.firstTime + 2 * kMinute;
    const struct {
        const char* name;
        TAxisRange visible;
        std::optional<TAxisRange> clipped;
    } cases[] = {
        {"inside", {t0 + kMinute, t2}, TAxisRange{t0 + kMinute, t2}},
        {"wider", {t0 - 1, t2 + 1}, TAxisRange{t0, t2}},
        {"before", {t0 - 1, t0 - kMinute}, std::nullopt},
        {"after", {t2 + kMinute, t2 + 1}, std::nullopt},
        {"touching the end", {t2, t2 + 1}, TAxisRange{t2, t2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipToData(c.visible, d), c.clipped) << c.name;
}

TEST(ChartRules, TimeAndDistanceOfTheDistanceChart)
{
    // Path in metres; the third sample is incomplete (flags 1).
    const TChartData d = series({{3, 0}, {3, 1500}, {1, 2500}, {3, 4000}, {1, 9000}});
    const double t = d.firstTime;
    EXPECT_DOUBLE_EQ(TimeAtDistance(d, 0), t);
    EXPECT_DOUBLE_EQ(TimeAtDistance(d, 1.5), t + kMinute);
    EXPECT_DOUBLE_EQ(TimeAtDistance(d, 2), t + 2 * kMinute); // any sample counts here
    EXPECT_EQ(TimeAtDistance(d, 10), 0);
    EXPECT_EQ(DistanceAtTime(d, t - kMinute), 0);
    EXPECT_DOUBLE_EQ(DistanceAtTime(d, t), 0);
    EXPECT_DOUBLE_EQ(DistanceAtTime(d, t + 0.5 * kMinute), 1.5);
    EXPECT_DOUBLE_EQ(DistanceAtTime(d, t + 2 * kMinute), 4); // skips the incomplete sample
    EXPECT_DOUBLE_EQ(DistanceAtTime(d, t + 4 * kMinute), 9); // none complete after: the largest
}

TEST(ChartRules, DateDialogAcceptsTheDaysOfTheDataOnly)
{
    TChartData d = series({{3, 0}});
    d.samples.resize(3 * 1440); // 01.03 10:00 ... 04.03 09:59
    const struct {
        QDate day;
        bool ok;
    } cases[] = {{{2024, 2, 29}, false}, {{2024, 3, 1}, true}, {{2024, 3, 4}, true}, {{2024, 3, 5}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(DateWithinData(c.day, d), c.ok) << c.day.toString().toStdString();
    const TAxisRange r = DayRange(QDate(2024, 3, 2));
    EXPECT_EQ(DateTimeFromDays(r.min), QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    EXPECT_EQ(DateTimeFromDays(r.max), QDateTime(QDate(2024, 3, 3), QTime(12, 0)));
}

} // namespace
