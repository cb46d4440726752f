// The recorder's older record format: an analog record (tank 1 sensor, second channel, board
// voltage) and a motion record (four pulse counts picked by the car's sensor types), each opening
// its sample by the sequence byte like the three-part measurement.
#include "decoder_fixture.h"

#include <gtest/gtest.h>

namespace {

// Analog record: word (3, 4) tank 1 code S1, word (5, 6) second channel S2, word (9, 10) board.
TProtokolRecord Analog(uint8_t seq, int s1, int s2, int board = kEngineOn)
{
    return Rec(seq, protokol::rtOldAnalog, {{3, s1}, {5, s2}, {9, board}});
}

// Motion record with four distinct pulse counts at words (3, 4), (5, 6), (7, 8), (9, 10).
TProtokolRecord Motion(uint8_t seq, int w3 = 1000, int w5 = 2000, int w7 = 3000, int w9 = 4000)
{
    return Rec(seq, protokol::rtOldMotion, {{3, w3}, {5, w5}, {7, w7}, {9, w9}});
}

constexpr int k10V = 16384; // 10.0 V: above the 9 V a sensor can give

} // namespace

TEST(OlderRecords, AnalogTankReadingByMeasurementType)
{
    TDecodeCar base = car();
    base.CarFuelMeasureRObr = 100;
    base.CarTank1Vol = 120;
    struct Case {
        const char* name;
        int type; // CarFuelMeasureType
        int s1, s2;
        int32_t tank1; // of the second sample; the first reads 4000
    };
    const Case cases[] = {
        {"voltage: code through the table", 0, 5000, 0, 5000},
        {"voltage: above 9 V keeps the previous", 0, k10V, 0, 4000},
        {"channels 0.006 V apart: invalid", 0, 5000, 5010, 4000},
        {"channels 0.011 V apart: valid", 0, 5000, 5018, 5000},
        // R = |S1 * RObr / (S2 - S1)| = 5000 * 100 / 10000 = 50 ohms = 50 l.
        {"current: resistance through the table", 1, 5000, 15000, 5000},
        {"current with the motion-only bit", 0x81, 5000, 15000, 5000},
        // S2 below S1: the difference wraps around as an unsigned 32-bit value, R is tiny.
        {"current: S2 below S1", 1, 5000, 4000, 0},
        {"other type: the code itself", 2, 3000, 0, 3000},
        {"other type: limited to the tank", 2, 14000, 0, 12000},
    };
    for (const Case& c : cases) {
        TDecodeCar cr = base;
        cr.CarFuelMeasureType = c.type;
        TProtokolRecords r{ClockRec(10, 0, 0), Analog(1, 4000, 0), Analog(2, c.s1, c.s2)};
        if (c.type & 1) // the first reading by current: 4000 * 100 / 10000 = 40 ohms, 40 l
            r[1] = Analog(1, 4000, 14000);
        const Decoded d = decode(r, cr);
        ASSERT_EQ(d.s.size(), 2u) << c.name;
        EXPECT_EQ(d.s[0].Tank1, 4000) << c.name;
        EXPECT_EQ(d.s[1].Tank1, c.tank1) << c.name;
        for (const TKDDSample& s : d.s) {
            EXPECT_EQ(s.Tank2, 0) << c.name;
            EXPECT_EQ(s.UBoard, 1831) << c.name;
            EXPECT_EQ(s.Flags & (sfData | sfNew | sfEngine), uint32_t(sfData | sfNew | sfEngine)) << c.name;
        }
    }
}

TEST(OlderRecords, AnalogEngineOffKeepsTheLastLevelAndEndsTheRun)
{
    TProtokolRecords r{ClockRec(10, 0, 0), Analog(1, 4000, 0), Analog(2, 7000, 0, kEngineOff), Analog(3, 6000, 0)};
    const Decoded d = decode(r);
    ASSERT_EQ(d.s.size(), 3u);
    EXPECT_EQ(d.s[1].Tank1, 4000); // no reading while the engine is off
    EXPECT_EQ(d.s[1].UBoard, 610);
    EXPECT_EQ(d.s[1].Flags & sfEngine, 0u);
    EXPECT_EQ(d.s[2].Tank1, 6000);
    EXPECT_EQ(d.s[0].Flags & (sfSegStart | sfSegEnd), uint32_t(sfSegStart | sfSegEnd));
    EXPECT_EQ(d.s[1].Flags & (sfSegStart | sfSegEnd), 0u);
    EXPECT_TRUE(d.s[2].Flags & sfSegStart);
}

TEST(OlderRecords, MotionPulsesPickedBySensorTypes)
{
    // CarSpeedK 1000: PathStep = p metres, Speed = Round(p * 60 / 1000); CarTachK 1: RPM = t.
    struct Case {
        int speedType, tachType;
        uint16_t pathStep, speed, rpm;
    };
    const Case cases[] = {
        {1, 1, 3000, 180, 4000}, // speed from word (7, 8), tachometer from word (9, 10)
        {2, 2, 2000, 120, 1000}, // speed from word (5, 6), tachometer from word (3, 4)
        {3, 3, 0, 0, 0},         // an unknown non-zero type counts no pulses
        {0, 0, 0, 0, 0},         // no sensor
        {1, 2, 3000, 180, 1000},
    };
    for (const Case& c : cases) {
        TDecodeCar cr = car();
        cr.CarSpeedType = c.speedType;
        cr.CarSpeedK = 1000;
        cr.CarTachType = c.tachType;
        cr.CarMaxRPM = 5000;
        const Decoded d = decode({ClockRec(10, 0, 0), Motion(1), Motion(2)}, cr);
        ASSERT_EQ(d.s.size(), 2u) << c.speedType << "/" << c.tachType;
        const TKDDSample& s = d.s[1];
        EXPECT_EQ(s.PathStep, c.pathStep) << c.speedType;
        EXPECT_EQ(s.Path, 2u * c.pathStep) << c.speedType;
        EXPECT_EQ(s.Speed, c.speed) << c.speedType;
        EXPECT_EQ(s.RPM, c.rpm) << c.tachType;
        EXPECT_EQ(bool(s.Flags & sfMoving), c.speed > 0) << c.speedType;
        EXPECT_EQ(bool(s.Flags & sfTurning), c.rpm > 400) << c.tachType;
        EXPECT_EQ(s.Flags & (sfData | sfNew | sfEngine), uint32_t(sfData | sfNew)) << c.speedType;
    }
}

TEST(OlderRecords, AnalogAndMotionOfOneMinuteFillOneSample)
{
    TDecodeCar cr = car();
    cr.CarSpeedK = 1000;
    TProtokolRecords r{ClockRec(10, 0, 0), Analog(1, 4000, 0), Motion(1), Analog(2, 4500, 0), Motion(2)};
    r.insert(r.begin(), Motion(7)); // before the first clock: skipped
    const Decoded d = decode(r, cr);
    ASSERT_EQ(d.s.size(), 2u);
    EXPECT_EQ(d.s[0].Tank1, 4000);
    EXPECT_EQ(d.s[0].PathStep, 3000);
    EXPECT_EQ(d.s[1].Tank1, 4500);
    EXPECT_EQ(d.s[1].Path, 6000u);
    EXPECT_EQ(d.s[1].Flags & (sfData | sfEngine | sfMoving), uint32_t(sfData | sfEngine | sfMoving));
    EXPECT_DOUBLE_EQ(d.end, at(10, 2, 0));
}
