// The tank chart of the calibration window: which points are drawn, where, with which label and
// colour, for voltage and current measurement.
#include "core/calibration/grad_chart.h"
#include "core/calibration/grad_csv.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TGrad Table(std::initializer_list<std::pair<double, double>> keyAndLitres)
{
    TGrad t;
    for (auto [k, v] : keyAndLitres)
        t.push_back({k, v, 24, k, k, 0});
    return t;
}

QStringList Labels(const TGradChart& c)
{
    QStringList out;
    for (const auto& p : c.points)
        out << p.label + (p.extension ? " red" : " blue");
    return out;
}

TEST(GradChart, VoltageChartRunsOnToAFullAndAnEmptyTank)
{
    // Falling volumes over rising codes, the empty point left out: the start runs up to a full tank,
    // the end down to an empty one.
    const TGrad t = Table({{65535.0 / 40 * 2, 80}, {65535.0 / 40 * 3, -1}, {65535.0 / 40 * 4, 40}});
    const TGradChart c = BuildGradChart(t, {0, false, 100}, ',');
    EXPECT_EQ(c.axisTitle, "Напряжение, В");
    EXPECT_EQ(c.tankVolume, 100);
    EXPECT_EQ(Labels(c),
              (QStringList{"100,0 (1,00 В) red", "80,0 (2,00 В) blue", "40,0 (4,00 В) blue", "0,0 (6,00 В) red"}));
}

TEST(GradChart, CurrentMeasurementDrawsOhmsAndOtherTypesNothing)
{
    const TGrad t = Table({{10, 20}, {50, 60}});
    // The start line would cross a zero resistance before an empty tank: it stops there.
    const TGradChart ohms = BuildGradChart(t, {0x81, false, 100}, '.');
    EXPECT_EQ(ohms.axisTitle, "Сопротивление датчика, Ом");
    EXPECT_EQ(Labels(ohms), (QStringList{"0 (0.00 Ом) red", "10.0 (0.00 Ом) red", "20.0 (10.00 Ом) blue",
                                         "60.0 (50.00 Ом) blue", "100.0 (90.00 Ом) red"}));
    EXPECT_TRUE(BuildGradChart(t, {2, false, 100}, '.').points.empty());
    EXPECT_TRUE(BuildGradChart(t, {0, false, 0}, '.').points.empty());
}

TEST(GradChart, DrawsAtMostTheFirstTwentyPoints)
{
    TGrad t;
    for (int i = 0; i < 25; ++i)
        t.push_back({1000.0L * (i + 1), 4.0L * i, 24, 0, 0, 0});
    size_t blue = 0;
    for (const auto& p : BuildGradChart(t, {0, false, 1000}, '.').points)
        blue += !p.extension;
    EXPECT_EQ(blue, 20u);
}

TEST(GradCsv, WrittenTablesReadBackWithFullPrecision)
{
    const TGrad t = {{1234, 10.125, 27.4, 1, 2, 13107}, {2345, -1, 8.9, 3, 4, 13000}};
    const QByteArray csv = GradToCsv(t);
    EXPECT_TRUE(csv.startsWith("VAL,U,U_POWER,U_REF\n10.125,1234,27.4,13107\n"));
    const TGradCsv back = GradFromCsv(csv);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    ASSERT_EQ(back.points.size(), 2u);
    EXPECT_EQ(double(back.points[0].U_POWER), 27.4);
    EXPECT_EQ(back.points[1].VAL, -1);
    EXPECT_EQ(back.points[1].U_REDUCED, 0); // derived values are the car's business
}

TEST(GradCsv, MalformedSheetsNameTheirLine)
{
    QByteArray tooMany = "VAL,U,U_POWER,U_REF\n";
    for (int i = 0; i < 21; ++i)
        tooMany += "1,2,3,4\n";
    const struct {
        QByteArray text;
        int line;
    } cases[] = {
        {"", 1},
        {"U,VAL,U_POWER,U_REF\n1,2,3,4\n", 1},
        {"VAL,U,U_POWER,U_REF\r\n1,2,3,4\r\n,5,6\r\n", 3},
        {"VAL,U,U_POWER,U_REF\n1,2,3,4\n1,2,inf,4\n", 3},
        {"VAL,U,U_POWER,U_REF\n1;2;3;4\n1,2,3,\n", 3},
        {tooMany, 22},
    };
    for (const auto& c : cases) {
        const TGradCsv r = GradFromCsv(c.text);
        EXPECT_EQ(r.errorLine, c.line) << c.text.toStdString();
        EXPECT_TRUE(r.points.empty());
        EXPECT_FALSE(r.error.isEmpty());
    }
    EXPECT_TRUE(GradFromCsv("\"VAL\";\"U\";\"U_POWER\";\"U_REF\"\r\n1,5;2;3;4\r\n").ok() == false);
    EXPECT_EQ(GradFromCsv("val, u, u_power, u_ref\n\n1,2,3,4\n\n").points.size(), 1u);
}

// Sheets whose every cell reads but that no reading could be converted through: a read with such a
// table would lose the refuels without a word. Each is refused at the line that makes it so.
TEST(GradCsv, MeaninglessTablesAreRefusedAtTheirLine)
{
    const QByteArray head = "VAL,U,U_POWER,U_REF\n";
    const struct {
        const char* name;
        QByteArray body;
        int line; // 0: accepted
        const char* about;
    } cases[] = {
        {"no points", "", 1, "ни одной точки"},
        {"every VAL empty", ",100,12,1\n,200,12,1\n\n,300,12,1\n", 5, "VAL"},
        {"every VAL negative", "-1,100,12,1\n-5,200,12,1\n", 3, "VAL"},
        {"every code equal", "0,1000,12,1\n40,1000,12.5,1\n80,1000,13,1\n", 4, "1000"},
        {"1e300 litres", "0,100,12,1\n1e300,200,12,1\n", 3, "1e300"},
        {"litres past any tank", "0,100,12,1\n70000,200,12,1\n", 3, "70000"},
        {"infinite litres", "0,100,12,1\ninf,200,12,1\n", 3, "inf"},
        {"not a number", "nan,100,12,1\n", 2, "nan"},
        {"code past the converter", "0,100,12,1\n10,65536,12,1\n", 3, "65536"},
        {"negative code", "0,-3,12,1\n10,100,12,1\n", 2, "-3"},
        // Sound tables, at the edges of the rule.
        {"one point with litres among empty ones", ",100,12,1\n50,200,12,1\n", 0, ""},
        {"one point", "50,200,12,1\n", 0, ""},
        {"two codes equal, a third apart", "0,100,12,1\n10,100,12,1\n20,300,12,1\n", 0, ""},
        {"the largest tank", "0,0,12,1\n65535,65535,12,1\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TGradCsv r = GradFromCsv(head + c.body);
        EXPECT_EQ(r.errorLine, c.line) << r.error.toStdString();
        if (c.line != 0) {
            EXPECT_TRUE(r.points.empty());
            EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.about))) << r.error.toStdString();
        }
    }
}

} // namespace
