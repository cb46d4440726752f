// What each chart kind draws: values, colours, fixed axes, the distance chart's points, the digital
// inputs' change points, the held sensor values; the event strip with its explanations; the export
// of the visible period; and the data block taken from a data file image.
#include "core/charts/chart_kinds.h"
#include "core/charts/chart_series.h"
#include "core/charts/event_strip.h"
#include "core/charts/period_csv.h"
#include "core/files/kdd_file.h"
#include "core/recorder/date_time.h"

#include <gtest/gtest.h>

namespace {

struct S {
    quint32 flags = sfData | sfNew;
    qint32 tank1 = 0, tank2 = 0;
    quint32 path = 0;
    quint16 speed = 0;
    quint8 inputs = 0;
    quint16 count3 = 0;
    qint8 temp = 0;
};

TChartData chartData(const std::vector<S>& samples, bool tank2 = false)
{
    TChartData d;
    d.firstTime = DaysFromDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    d.tank1Vol = 300;
    d.tank2Vol = tank2 ? 101 : 0;
    d.tank2 = tank2;
    d.speed = true;
    for (const S& s : samples) {
        TKDDSample x;
        x.Flags = s.flags;
        x.Tank1 = s.tank1;
        x.Tank2 = s.tank2;
        x.Path = s.path;
        x.Speed = s.speed;
        x.Inputs = s.inputs;
        x.Count3 = s.count3;
        x.Temp = s.temp;
        d.samples.push_back(x);
    }
    return d;
}

constexpr quint32 E = sfData | sfNew | sfEngine;

TEST(ChartSeries, FuelColoursFollowEngineEventsAndMissingData)
{
    const TChartData d = chartData({
        {E},                        // first sample: grey although the engine runs
        {E},                        // blue
        {sfData | sfNew},           // engine off: grey
        {E | sfIncStart},           // refuel: green
        {E | sfInc | sfDec},        // red wins over green
        {sfNew | sfEngine | sfInc}, // no data: yellow even inside a refuel
        {E | sfDecStart},           // drain: red
    });
    for (int kind : {ckTank1, ckTanks}) {
        const TChartSeries s = BuildChartSeries(kind, d);
        EXPECT_EQ(s.colour, (std::vector<TPointColour>{pcGrey, pcBlue, pcGrey, pcGreen, pcRed, pcYellow, pcRed}));
    }
}

TEST(ChartSeries, ValuesAndFixedAxesOfTheKinds)
{
    const TChartData one = chartData({{E, 1234, 500}, {E, 2000, 250}});
    const TChartData two = chartData({{E, 1234, 500}, {E, 2000, 250}}, true);
    const struct {
        const char* name;
        const TChartData& data;
        int kind;
        std::vector<double> y;
        std::optional<TAxisRange> left;
    } cases[] = {
        {"tank 1", one, ckTank1, {12.34, 20}, TAxisRange{0, 330}},
        {"tank 2 absent draws nothing", one, ckTank2, {}, TAxisRange{0, 0}},
        {"tank 2", two, ckTank2, {5, 2.5}, TAxisRange{0, 111}}, // 101 × 1.1 = 111.1
        {"both tanks", two, ckTanks, {17.34, 22.5}, TAxisRange{0, 441}},
        {"one tank total", one, ckTanks, {12.34, 20}, TAxisRange{0, 330}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TChartSeries s = BuildChartSeries(c.kind, c.data);
        ASSERT_EQ(s.y.size(), c.y.size());
        for (size_t i = 0; i < c.y.size(); ++i)
            EXPECT_DOUBLE_EQ(s.y[i], c.y[i]);
        EXPECT_EQ(s.left, c.left);
    }
    EXPECT_FALSE(BuildChartSeries(ckSpeed, one).left); // automatic
}

TEST(ChartSeries, DistanceChartAddsAPointOnlyWhenTheDistanceChanges)
{
    const TChartData d = chartData({
        {E, 5000, 0, 0},
        {E, 4990, 0, 1000},
        {E, 4980, 0, 1000},      // standing: no point
        {sfData, 4970, 0, 3000}, // incomplete measurement: not counted
        {E, 4950, 0, 2500},
        {E, -300, 0, 2600}, // a level below zero counts as empty
    });
    const TChartSeries s = BuildChartSeries(ckFlowPath, d);
    EXPECT_TRUE(s.distanceX);
    EXPECT_EQ(s.x, (std::vector<double>{1, 2.5, 2.6}));
    EXPECT_EQ(s.y, (std::vector<double>{49, 49, 0}));
    EXPECT_EQ(s.bottom, (TAxisRange{0, 2.6}));
}

TEST(ChartSeries, DigitalInputsAreChangePointsOfTheirBit)
{
    const TChartData d = chartData({{E, 0, 0, 0, 0, 0x40}, {E, 0, 0, 0, 0, 0x40}, {E, 0, 0, 0, 0, 0x80}, {E}});
    const TChartSeries in3 = BuildChartSeries(ckDigital3, d);
    EXPECT_EQ(in3.areaY, (std::vector<double>{1, 0}));
    EXPECT_EQ(in3.areaX, (std::vector<double>{d.SampleTime(0), d.SampleTime(2)}));
    EXPECT_TRUE(in3.x.empty());
    EXPECT_EQ(in3.left, (TAxisRange{0, 2}));
    const TChartData never = chartData({{E}, {E}});
    EXPECT_TRUE(BuildChartSeries(ckDigital4, never).areaX.empty());
}

TEST(ChartSeries, CountersDivideByTheirParameterOrDrawRawCounts)
{
    TChartData d = chartData({{E, 0, 0, 0, 0, 0, 30}});
    EXPECT_EQ(BuildChartSeries(ckCount3, d).y, std::vector<double>{30});
    d.header.SetDInput3Param(2.5L);
    EXPECT_EQ(BuildChartSeries(ckCount3, d).y, std::vector<double>{12});
}

TEST(ChartSeries, SensorsHoldTheirLastValueOutsideBlueSamples)
{
    const TChartData d = chartData({{E, 0, 0, 0, 0, 0, 0, 40},
                                    {E, 0, 0, 0, 0, 0, 0, 41},
                                    {sfNew | sfEngine, 0, 0, 0, 0, 0, 0, 99},
                                    {E, 0, 0, 0, 0, 0, 0, -10}});
    const TChartSeries s = BuildChartSeries(ckEngineTemper, d);
    EXPECT_EQ(s.y, (std::vector<double>{0, 91, 91, 40}));
    EXPECT_EQ(s.colour, (std::vector<TPointColour>{pcGrey, pcBlue, pcYellow, pcBlue}));
}

TEST(ChartSeries, PathChartKeepsTheLastCompleteDistance)
{
    const TChartData d = chartData({{sfData, 0, 0, 900}, {E, 0, 0, 1200, 30}, {sfData, 0, 0, 1800}});
    const TChartSeries s = BuildChartSeries(ckPath, d);
    EXPECT_EQ(s.y, (std::vector<double>{0, 1.2, 1.2}));
    EXPECT_EQ(s.colour, (std::vector<TPointColour>{pcBlue, pcRed, pcBlue}));
}

TEST(EventStrip, EventsAndTheirExplanations)
{
    const TChartData d = chartData({{E, 2000},
                                    {E | sfIncStart, 2000},
                                    {E | sfInc, 4000},
                                    {E | sfInc, 6550},
                                    {E | sfPowerOff, 6550},
                                    {E | sfDecStart, 6550},
                                    {E | sfDec, 3000}});
    const TEventStrip strip = BuildEventStrip(d);
    ASSERT_EQ(strip.refuels.size(), 1u);
    EXPECT_EQ(strip.refuels[0].sample, 1u);
    ASSERT_EQ(strip.drains.size(), 1u);
    EXPECT_DOUBLE_EQ(strip.drains[0].x, d.SampleTime(5));
    ASSERT_EQ(strip.switchOffs.size(), 1u);
    EXPECT_EQ(FuelEventExplanation(d, 1, ','),
              "Заправка\nначало: 01.03.2024 10:01\nконец: 01.03.2024 10:03\nзаправлено: 45,5 л\n"
              "уровень до: 20,0 л, после: 65,5 л");
    EXPECT_EQ(FuelEventExplanation(d, 5, '.'),
              "Слив\nначало: 01.03.2024 10:05\nконец: 01.03.2024 10:06\nслито: 35.5 л\n"
              "уровень до: 65.5 л, после: 30.0 л");
    EXPECT_EQ(FuelEventExplanation(d, 0, '.'), "");
}

TEST(PeriodCsv, VisibleSamplesWithAHeaderRow)
{
    TChartData d = chartData({{E, 1000, 0, 0, 10}, {E, 950, 0, 0, 20}, {E, 900, 0, 0, 30}});
    const TAxisRange period{d.SampleTime(1), d.SampleTime(2)};
    EXPECT_EQ(PeriodCsv(d, {ckSpeed, ckTank1}, period, ','), "\xEF\xBB\xBF"
                                                             "Время;Скорость (км/час);Объем бака 1 (л)\r\n"
                                                             "01.03.2024 10:01:00;20;9,5\r\n"
                                                             "01.03.2024 10:02:00;30;9\r\n");
}

TEST(ChartData, ImageKeepsCountersAndInputsAndOnlyWholeSamples)
{
    TKDDData samples(3);
    samples[2].Count3 = 7;
    samples[2].Count4 = 8;
    samples[2].Inputs = 0xC0;
    TOrderHeader h;
    h.SetCarTank1Vol(300);
    h.Seal();
    const QDateTime start(QDate(2024, 3, 1), QTime(10, 0));
    const QByteArray image = BuildDataFileImage(h, samples, start, start.addSecs(120));
    auto d = ChartDataFromImage(image);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->samples.size(), 3u);
    EXPECT_EQ(d->samples[2].Count3, 7);
    EXPECT_EQ(d->samples[2].Count4, 8);
    EXPECT_EQ(d->samples[2].Inputs, 0xC0);
    EXPECT_EQ(DateTimeFromDays(d->LastSampleTime()), start.addSecs(120));
    EXPECT_FALSE(d->Truncated());

    d = ChartDataFromImage(image.left(image.size() - 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->samples.size(), 2u);
    EXPECT_EQ(d->claimedCount, 3u);
    EXPECT_TRUE(d->Truncated());
    EXPECT_FALSE(ChartDataFromImage(image.left(200)));
}

} // namespace
