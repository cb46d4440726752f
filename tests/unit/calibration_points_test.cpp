// The points of a calibration run: every record is looked at, a point's tank 2 values come from the
// type 12 record that follows it, and the reference value follows the converter setting.
#include "core/decoding/calibration_points.h"

#include <gtest/gtest.h>

namespace {

TProtokolRecord CalibrationRec(uint8_t seq, uint8_t type, std::initializer_list<std::pair<int, uint16_t>> words,
                               uint8_t b2 = 0)
{
    TProtokolRecord r;
    r.b[0] = seq;
    r.b[1] = type;
    r.b[2] = b2;
    for (auto [at, w] : words) {
        r.b[size_t(at)] = uint8_t(w & 0xFF);
        r.b[size_t(at + 1)] = uint8_t(w >> 8);
    }
    return r;
}

TProtokolRecord Point(uint8_t tag, uint16_t supply, uint16_t u, uint16_t ref, uint16_t power)
{
    TProtokolRecord r = CalibrationRec(tag, 10, {{5, u}, {7, ref}, {9, power}}, 0x80);
    r.b[3] = uint8_t(supply & 0xFF);
    r.b[4] = uint8_t(supply >> 8);
    return r;
}

TProtokolRecord Tank2(uint16_t supply, uint16_t u, uint16_t ref)
{
    return CalibrationRec(1, 12, {{3, supply}, {5, u}, {7, ref}});
}

} // namespace

TEST(CalibrationPoints, FirstRecordPointAndItsTank2Values)
{
    const TCalibrationRun run =
        DecodeCalibrationPoints({Point(5, 30000, 1000, 800, 65535), Tank2(30000, 2000, 1600)}, true);
    ASSERT_EQ(run.Tank1.size(), 1u);
    ASSERT_EQ(run.Tank2.size(), 1u);
    EXPECT_EQ(double(run.Tank1[0].U), 1000);
    EXPECT_EQ(double(run.Tank1[0].U_REF), 800);
    EXPECT_DOUBLE_EQ(double(run.Tank1[0].U_POWER), 40.0);
    EXPECT_DOUBLE_EQ(double(run.Tank2[0].U_POWER), 40.0);
    EXPECT_EQ(double(run.Tank2[0].U), 2000);
    EXPECT_EQ(double(run.Tank2[0].U_REF), 1600);
    EXPECT_EQ(double(run.Tank1[0].VAL), 0);
}

TEST(CalibrationPoints, Tank2RecordsTakeEffectOnlyOnceAfterATaggedPoint)
{
    struct Case {
        const char* name;
        TProtokolRecords records;
        std::vector<double> tank2U;
    };
    const Case cases[] = {
        {"a point with tag 0", {Point(0, 0, 100, 0, 0), Tank2(0, 900, 0)}, {0}},
        {"a second type 12 is ignored", {Point(3, 0, 100, 0, 0), Tank2(0, 900, 0), Tank2(0, 700, 0)}, {900}},
        {"a type 12 before any point", {Tank2(0, 900, 0), Point(3, 0, 100, 0, 0)}, {0}},
        {"type 10 without the point bit", {CalibrationRec(3, 10, {{5, 100}}), Tank2(0, 900, 0)}, {}},
        {"two points",
         {Point(1, 0, 100, 0, 0), Tank2(0, 900, 0), Point(2, 0, 200, 0, 0), Tank2(0, 950, 0)},
         {900, 950}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCalibrationRun run = DecodeCalibrationPoints(c.records, true);
        ASSERT_EQ(run.Tank2.size(), c.tank2U.size());
        for (size_t i = 0; i < c.tank2U.size(); ++i)
            EXPECT_EQ(double(run.Tank2[i].U), c.tank2U[i]);
    }
}

TEST(CalibrationPoints, ReferenceFollowsTheConverter)
{
    TProtokolRecord header = CalibrationRec(1, 18, {});
    header.b[5] = 4; // a 10 V reference scale
    struct Case {
        const char* name;
        TProtokolRecords records;
        bool useDiffInADC;
        double expected;
    };
    const Case cases[] = {
        {"differential converter", {Point(1, 5000, 1000, 800, 0)}, true, 800},
        {"differential, 10 V scale after the header", {header, Point(1, 5000, 1000, 800, 0)}, true, 200},
        {"single-ended: supply less the reading", {Point(1, 5000, 1000, 800, 0)}, false, 4000},
        {"single-ended may be negative", {Point(1, 500, 1000, 800, 0)}, false, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCalibrationRun run = DecodeCalibrationPoints(c.records, c.useDiffInADC);
        ASSERT_EQ(run.Tank1.size(), 1u);
        EXPECT_EQ(double(run.Tank1[0].U_REF), c.expected);
    }
}
