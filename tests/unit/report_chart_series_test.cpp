// The report pictures' values and colours: the order report's five charts, the movement report's four
// (speed as stored, temperature as the signed byte + 50), and the period report's chart kinds with the
// rules in which they differ from the chart window's.
#include "core/charts/chart_kinds.h"
#include "core/charts/period_chart_series.h"
#include "core/charts/report_chart_series.h"
#include "core/recorder/date_time.h"
#include "minute.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 C = sfData | sfNew; // a complete measurement
constexpr quint32 kEngine = C | sfEngine;

struct ReportSample {
    quint32 flags = C;
    qint32 tank1 = 0, tank2 = 0;
    quint16 speed = 0, rpm = 0;
    quint32 path = 0;
    qint8 temp = 0;
    quint8 inputs = 0;
    quint16 count3 = 0;
};

const double kReportStart = DaysFromDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));

TChartData data(const std::vector<ReportSample>& samples, bool tank2 = true)
{
    TChartData d;
    d.firstTime = kReportStart;
    d.tank2 = tank2;
    d.tank1Vol = 100;
    d.tank2Vol = 50;
    d.maxIdleRPM = 900;
    for (const ReportSample& s : samples) {
        TKDDSample x;
        x.Flags = s.flags;
        x.Tank1 = s.tank1;
        x.Tank2 = s.tank2;
        x.Speed = s.speed;
        x.RPM = s.rpm;
        x.Path = s.path;
        x.Temp = s.temp;
        x.Inputs = s.inputs;
        x.Count3 = s.count3;
        d.samples.push_back(x);
    }
    return d;
}

// Samples covering every colour rule.
TChartData mixed()
{
    return data({
        {kEngine, 1000, 500, 60, 1500, 1000, 40},                // complete, engine on
        {C, 1100, 500, 30, 1200, 2000, -10},                     // complete, engine off
        {sfNew | sfEngine, 1200, 500, 20, 1300, 3000, 20},       // incomplete
        {kEngine | sfIncStart, 3000, 500, 0, 800, 3000, 30},     // refuel
        {kEngine | sfInc | sfDec, 3100, 500, 0, 800, 3000, 30},  // drain wins over refuel
        {sfNew | sfEngine | sfInc, 3200, 500, 0, 800, 3000, 30}, // no data inside a refuel
    });
}

} // namespace

void PrintTo(TPointColour c, std::ostream* os)
{
    *os << int(c);
}

TEST(FiscalChartSeries, ValuesAndColoursOfEachPicture)
{
    const TChartData d = mixed();
    const struct {
        const char* name;
        std::vector<double> y;
        std::vector<TPointColour> colour;
    } cases[] = {
        {"PictureFT", {15, 16, 17, 35, 36, 37}, {pcBlue, pcGrey, pcYellow, pcGreen, pcRed, pcYellow}},
        {"PictureST", {60, 30, 20, 0, 0, 0}, {pcBlue, pcBlue, pcGrey, pcBlue, pcBlue, pcGrey}},
        {"PictureRPM", {1500, 1200, 0, 800, 800, 0}, {pcBlue, pcBlue, pcGrey, pcBlue, pcBlue, pcGrey}},
        {"PictureLT", {1, 2, 2, 3, 3, 3}, std::vector<TPointColour>(6, pcBlue)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = FiscalChartSeries(c.name, d);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->y, c.y);
        EXPECT_EQ(s->colour, c.colour);
        EXPECT_TRUE(s->title.isEmpty()); // the report prints its own captions
        EXPECT_DOUBLE_EQ(s->x[1], kReportStart + kMinute);
        EXPECT_DOUBLE_EQ(s->bottom.max, kReportStart + 5 * kMinute);
    }
    // One tank: the fuel is tank 1 alone.
    EXPECT_EQ(FiscalChartSeries("PictureFT", data({{kEngine, 1000, 500}}, false))->y, std::vector<double>{10});
    // The idle line is olive, at the file's maximum idle RPM, inside the axis.
    const auto rpm = FiscalChartSeries("PictureRPM", d);
    EXPECT_EQ(rpm->idleLine, 900);
    EXPECT_EQ(rpm->idleColour, pcOlive);
    EXPECT_NEAR(rpm->left->max, 1650, 1e-9);
    EXPECT_FALSE(FiscalChartSeries("PictureOB", d));
    EXPECT_FALSE(FiscalChartSeries("", d));
}

TEST(FiscalChartSeries, DayMoveCountsMovingTimeOfEachCalendarDay)
{
    // 23:58, 23:59 moving, 00:00 moving (counted in the first day's bar), 00:01 moving, 00:02 incomplete.
    TChartData d = data({{C, 0, 0, 10}, {C, 0, 0, 10}, {C, 0, 0, 10}, {C, 0, 0, 10}, {sfNew, 0, 0, 10}});
    d.firstTime = DaysFromDateTime(QDateTime(QDate(2024, 3, 1), QTime(23, 58)));
    const auto s = FiscalChartSeries("PictureDayMove", d);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->bars.size(), 2u);
    EXPECT_EQ(s->bars[0].label, "01.03.2024");
    EXPECT_EQ(s->bars[1].label, "02.03.2024");
    EXPECT_DOUBLE_EQ(s->bars[0].seconds, 180);
    EXPECT_DOUBLE_EQ(s->bars[1].seconds, 60);
    EXPECT_DOUBLE_EQ(s->bars[0].x, DaysFromDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
    EXPECT_EQ(s->barColour, pcRed);
}

TEST(MovementChartSeries, SpeedAsStoredSignedTemperatureAndIgnitionArrows)
{
    TChartData d = mixed();
    d.samples[1].Flags |= sfSegStart;
    d.samples[4].Flags |= sfSegEnd;
    const double d0 = kReportStart - 0.4, d1 = kReportStart + 0.5;
    const struct {
        const char* name;
        std::vector<double> y;
    } cases[] = {
        {"PictureFT", {60, 30, 20, 0, 0, 0}}, // km/h as stored: 60 km/h is drawn as 60, not 216
        {"PictureOB", {1500, 1200, 1300, 800, 800, 800}},
        {"Pictemp", {90, 40, 70, 80, 80, 80}}, // −10 °C − 50 is stored as the byte 0xC4, read signed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = MovementChartSeries(c.name, d, d0, d1);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->y, c.y);
        EXPECT_EQ(s->colour, std::vector<TPointColour>(6, pcBlue));
        EXPECT_EQ(s->bottom, (TAxisRange{d0, d1}));
        EXPECT_TRUE(s->tickLabels);
    }
    const auto power = MovementChartSeries("PicPower", d, d0, d1);
    ASSERT_TRUE(power);
    ASSERT_EQ(power->arrows.size(), 2u);
    EXPECT_DOUBLE_EQ(power->arrows[0].x, kReportStart + kMinute);
    EXPECT_EQ(power->arrows[0].from, 0);
    EXPECT_EQ(power->arrows[0].to, 1);
    EXPECT_DOUBLE_EQ(power->arrows[1].x, kReportStart + 4 * kMinute);
    EXPECT_EQ(power->arrows[1].from, 1);
    EXPECT_EQ(power->arrows[1].to, 0);
    EXPECT_EQ(power->arrowColour, pcDarkGreen);
    EXPECT_FALSE(power->tickLabels);
    EXPECT_TRUE(power->y.empty());
    EXPECT_FALSE(MovementChartSeries("PictureST", d, d0, d1));
}

// Where the period report's rules equal the chart window's, the series are the same; where they
// differ, each difference is named.
TEST(PeriodChartSeries, RulesBesideTheChartWindows)
{
    const TChartData d = mixed();
    TCarData car;
    car.CarTank1Vol = 100;
    car.CarTank2Vol = 50;
    const double end = d.LastSampleTime();
    const struct {
        const char* difference;
        int kind;
        std::vector<double> y;
        std::vector<TPointColour> colour;
    } cases[] = {
        {"speed: incomplete samples grey",
         ckSpeed,
         {60, 30, 20, 0, 0, 0},
         {pcBlue, pcBlue, pcGrey, pcBlue, pcBlue, pcGrey}},
        {"fuel: blue for a complete sample, the previous one not asked; grey without engine, no yellow",
         ckTank1,
         {10, 11, 12, 30, 31, 32},
         {pcBlue, pcGrey, pcGrey, pcGreen, pcRed, pcGreen}},
        {"both tanks: colours as kind 2",
         ckTanks,
         {15, 16, 17, 35, 36, 37},
         {pcBlue, pcGrey, pcGrey, pcGreen, pcRed, pcGreen}},
        {"revolutions: 0 and grey for incomplete samples, no over-revving red",
         ckRPM,
         {1500, 1200, 0, 800, 800, 0},
         {pcBlue, pcBlue, pcGrey, pcBlue, pcBlue, pcGrey}},
        {"distance: always blue", ckPath, {1, 2, 2, 3, 3, 3}, std::vector<TPointColour>(6, pcBlue)},
        {"sensor 2: 0 where not blue, the engine of this sample alone",
         ckTemper,
         {5, 0, 0, 5, 5, 0},
         {pcBlue, pcGrey, pcYellow, pcBlue, pcBlue, pcYellow}},
        {"engine temperature: held where not blue",
         ckEngineTemper,
         {90, 90, 90, 80, 80, 80},
         {pcBlue, pcGrey, pcYellow, pcBlue, pcBlue, pcYellow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difference);
        const TChartSeries s = PeriodChartSeries(c.kind, car, d, kReportStart, end);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(s.bottom, (TAxisRange{kReportStart, end}));
        EXPECT_NE(std::make_pair(s.y, s.colour),
                  std::make_pair(BuildChartSeries(c.kind, d).y, BuildChartSeries(c.kind, d).colour));
    }
    // The board voltage follows the same rule as the window.
    EXPECT_EQ(PeriodChartSeries(ckPower, car, d, kReportStart, end).y, BuildChartSeries(ckPower, d).y);
    // Fuel axes from the car record.
    EXPECT_EQ(PeriodChartSeries(ckTank2, car, d, kReportStart, end).left, (TAxisRange{0, 55}));
    EXPECT_EQ(PeriodChartSeries(ckTanks, car, d, kReportStart, end).left, (TAxisRange{0, 165}));
    EXPECT_FALSE(PeriodChartSeries(ckSpeed, car, d, kReportStart, end).left);
}

TEST(PeriodChartSeries, PeriodDistanceInputsAndTitles)
{
    TChartData d = mixed();
    // Only the samples inside the period: 10:01 … 10:03.
    const TChartSeries part =
        PeriodChartSeries(ckSpeed, TCarData{}, d, kReportStart + kMinute, kReportStart + 3 * kMinute);
    EXPECT_EQ(part.y, (std::vector<double>{30, 20, 0}));
    EXPECT_DOUBLE_EQ(part.x.front(), kReportStart + kMinute);

    // Over distance: every complete sample, litres of both tanks unrounded, automatic axes.
    const TChartSeries flow = PeriodChartSeries(ckFlowPath, TCarData{}, d, kReportStart, d.LastSampleTime());
    EXPECT_TRUE(flow.distanceX);
    EXPECT_EQ(flow.x, (std::vector<double>{1, 2, 3, 3}));
    EXPECT_EQ(flow.y, (std::vector<double>{15, 16, 35, 36}));
    EXPECT_FALSE(flow.left);
    EXPECT_EQ(flow.bottom, (TAxisRange{1, 3}));

    // A one-tank car's second input is a temperature (× 100): it is no fuel.
    TChartData oneTank = data({{kEngine, 1000, 2500, 0, 0, 1000}, {kEngine, 900, 2600, 0, 0, 2000}}, false);
    EXPECT_EQ(PeriodChartSeries(ckFlowPath, TCarData{}, oneTank, kReportStart, oneTank.LastSampleTime()).y,
              (std::vector<double>{10, 9}));
    EXPECT_EQ(PeriodChartSeries(ckTanks, TCarData{}, oneTank, kReportStart, oneTank.LastSampleTime()).y,
              (std::vector<double>{10, 9}));

    // The counter inputs follow the car's input type: counts, on/off changes, or nothing.
    d.samples[1].Inputs = 0x40;
    d.samples[2].Inputs = 0x40;
    for (int i = 0; i < 6; ++i)
        d.samples[size_t(i)].Count3 = quint16(10 * i);
    TCarData car;
    car.DInput3Descr = "Насос";
    car.DInput3Type = 1;
    car.DInput3Param = 4;
    for (int kind : {ckCount3, ckDigital3}) {
        SCOPED_TRACE(kind);
        const TChartSeries counts = PeriodChartSeries(kind, car, d, kReportStart, d.LastSampleTime());
        EXPECT_EQ(counts.y, (std::vector<double>{0, 2.5, 5, 7.5, 10, 12.5}));
        EXPECT_EQ(counts.title, "Насос");
    }
    car.DInput3Param = 0;
    EXPECT_EQ(PeriodChartSeries(ckCount3, car, d, kReportStart, d.LastSampleTime()).y.back(), 50);
    car.DInput3Type = 2;
    const TChartSeries onOff = PeriodChartSeries(ckDigital3, car, d, kReportStart, d.LastSampleTime());
    EXPECT_TRUE(onOff.y.empty());
    EXPECT_EQ(onOff.areaX, (std::vector<double>{kReportStart + kMinute, kReportStart + 3 * kMinute}));
    EXPECT_EQ(onOff.areaY, (std::vector<double>{1, 0}));
    car.DInput3Type = 3;
    EXPECT_TRUE(PeriodChartSeries(ckCount3, car, d, kReportStart, d.LastSampleTime()).empty());

    // Titles come from the car record's descriptions.
    car.AInputBak2Descr = "Температура кузова";
    EXPECT_EQ(PeriodChartSeries(ckTemper, car, d, kReportStart, kReportStart).title, "Температура кузова");
    EXPECT_EQ(PeriodChartSeries(ckEngineTemper, car, d, kReportStart, kReportStart).title, "Датчик 6 (В) / Время");
    EXPECT_EQ(PeriodChartSeries(ckFlowPath, car, d, kReportStart, kReportStart).title,
              "Общий объем топлива (л) / Пройденное расстояние (км)");
}
