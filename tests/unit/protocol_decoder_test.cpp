#include "decoder_fixture.h"

#include <gtest/gtest.h>

TEST(ProtocolDecoder, EmptyInputsAndClocksOnly)
{
    TKDDData s(3);
    double e = 1, st = 1;
    EXPECT_FALSE(DecodeProtocol({}, car(), {}, {}, s, e, st));
    EXPECT_TRUE(s.empty());
    EXPECT_FALSE(DecodeProtocol({}, car(), {}, {}));

    const Decoded d = decode({ClockRec(10, 0, 0), ClockRec(10, 0, 30)});
    EXPECT_TRUE(d.s.empty());
    EXPECT_DOUBLE_EQ(d.start, at(10, 0, 0));
}

TEST(ProtocolDecoder, ClockGapsAppendEmptySamples)
{
    struct Case {
        const char* name;
        bool switchOff;
        int h, m, s;    // the second clock
        size_t samples; // after the one measured minute
        double end;
    };
    const Case cases[] = {
        {"270 s gap gives 4 samples", false, 10, 5, 30, 5, at(10, 5, 0)},
        {"exactly 60 s ahead: none", false, 10, 2, 0, 1, at(10, 1, 0)},
        {"switch-off and 60 s ahead: one", true, 10, 2, 0, 2, at(10, 2, 0)},
        {"backwards: none", false, 9, 0, 0, 1, at(10, 1, 0)},
    };
    for (const Case& c : cases) {
        TProtokolRecords r{ClockRec(10, 0, 0)};
        minute(r, 1, 1000);
        if (c.switchOff)
            r.push_back(Rec(1, protokol::rtSwitchOff));
        r.push_back(ClockRec(c.h, c.m, c.s));
        const Decoded d = decode(r);
        EXPECT_EQ(d.s.size(), c.samples) << c.name;
        EXPECT_DOUBLE_EQ(d.end, c.end) << c.name;
        for (size_t i = 1; i < d.s.size(); ++i)
            EXPECT_EQ(d.s[i].Flags & ~uint32_t(sfSegEnd), 0u) << c.name;
    }
}

// A car parked for weeks is a long gap, not a broken clock: every minute of it is filled and the
// measurements after it are kept. Only a clock more than 366 days ahead (a damaged year digit) is
// skipped.
TEST(ProtocolDecoder, LongParkingIsFilledAndOnlyAnAbsurdClockSkipped)
{
    constexpr int64_t kDay = 86400;
    const TProtokolSeconds t0 = *DecodeProtokolClock(ClockRec(10, 0, 0, 1, 1, 2025));
    struct Case {
        const char* name;
        int64_t ahead; // seconds of the second clock after the first
        bool filled;
    };
    const Case cases[] = {
        {"40 days parked", 40 * kDay, true},
        {"a quarter parked", 92 * kDay, true},
        {"366 days ahead of the running time", 366 * kDay + 60, true},
        {"366 days and a minute ahead", 366 * kDay + 120, false},
        {"a damaged year digit (2085)", 60 * 365 * kDay, false},
    };
    for (const Case& c : cases) {
        TProtokolRecords r{ClockRec(10, 0, 0, 1, 1, 2025)};
        minute(r, 1, 1000); // the running time is now t0 + 60 s
        TProtokolRecord later = ClockRecAt(t0 + c.ahead);
        r.push_back(later);
        minute(r, 2, 2000);
        const Decoded d = decode(r);
        const size_t gap = c.filled ? size_t((c.ahead - 60) / 60) : 0;
        ASSERT_EQ(d.s.size(), 2 + gap) << c.name;
        EXPECT_EQ(d.s.back().Tank1, 2000) << c.name;
        EXPECT_TRUE(d.s.back().Flags & sfData) << c.name;
        // The end time is the running time after the last sample: one minute a sample.
        EXPECT_DOUBLE_EQ(d.end, ProtokolSecondsToDateTime(t0 + 60 * int64_t(d.s.size()))) << c.name;
        EXPECT_FALSE(d.report.Truncated) << c.name;
    }
}

// The cap ends a gap halfway: the end time still covers every sample appended.
TEST(ProtocolDecoder, SampleCapInsideAGapKeepsTheEndTime)
{
    constexpr int64_t kDay = 86400;
    const TProtokolSeconds t0 = *DecodeProtokolClock(ClockRec(0, 0, 0, 1, 1, 2025));
    TProtokolRecords r{ClockRecAt(t0)};
    for (int64_t days : {300, 600, 900}) // 432,000 samples each gap; the third crosses the cap
        r.push_back(ClockRecAt(t0 + days * kDay));
    minute(r, 1, 1000);
    const Decoded d = decode(r);
    ASSERT_EQ(d.s.size(), kMaxProtocolSamples);
    EXPECT_TRUE(d.report.Truncated);
    EXPECT_DOUBLE_EQ(d.start, ProtokolSecondsToDateTime(t0));
    EXPECT_DOUBLE_EQ(d.end, ProtokolSecondsToDateTime(t0 + 60 * int64_t(kMaxProtocolSamples)));
}

TEST(ProtocolDecoder, SeriesStopsAtTheSampleCap)
{
    // A clock that keeps jumping 30 days ahead would append 43,200 samples each time.
    TProtokolRecords r{ClockRec(0, 0, 0, 1, 1, 2001)};
    for (int i = 1; i <= 30; ++i) {
        const int month = 1 + i % 12, year = 2001 + i / 12;
        r.push_back(ClockRec(0, 0, 0, 1, month, year));
        r.push_back(ClockRec(0, 0, 0, 30, month, year));
    }
    const Decoded d = decode(r);
    EXPECT_EQ(d.s.size(), kMaxProtocolSamples);
    EXPECT_TRUE(d.report.Truncated);
}

TEST(ProtocolDecoder, BoardVoltageAndEngineFlag)
{
    struct Case {
        int code, uPower;
        uint16_t uboard;
        bool engine;
    };
    const Case cases[] = {
        {30000, 2400, 1831, true}, {30000, 2700, 1831, false}, {65535, 0, 4000, true}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        TDecodeCar cr = car();
        cr.CarUPower = c.uPower;
        TProtokolRecords r{ClockRec(10, 0, 0)};
        minute(r, 1, 1000, 0, 0, c.code);
        const Decoded d = decode(r, cr);
        ASSERT_EQ(d.s.size(), 1u);
        EXPECT_EQ(d.s[0].UBoard, c.uboard) << c.code << "/" << c.uPower;
        EXPECT_EQ(bool(d.s[0].Flags & sfEngine), c.engine) << c.code << "/" << c.uPower;
        EXPECT_EQ(bool(d.s[0].Flags & sfSegStart), c.engine);
    }
}

TEST(ProtocolDecoder, TankVolumesNineVoltRuleAndLimit)
{
    const int over9V = 65535 * 10 / 40; // 10 V
    TProtokolRecords r{ClockRec(10, 0, 0)};
    minute(r, 1, over9V); // first sample: no previous value, 0
    minute(r, 2, 4000);   // 40 l
    minute(r, 3, over9V); // keeps 40 l
    minute(r, 4, 14000);  // 140 l read, the tank holds 100 l
    TDecodeCar small = car();
    small.CarTank1Vol = 100;
    const Decoded d = decode(r, small);
    ASSERT_EQ(d.s.size(), 4u);
    EXPECT_EQ(d.s[0].Tank1, 0);
    EXPECT_EQ(d.s[1].Tank1, 4000);
    EXPECT_EQ(d.s[2].Tank1, 4000);
    EXPECT_EQ(d.s[3].Tank1, 10000);
    for (const TKDDSample& s : d.s)
        EXPECT_EQ(s.Flags & 7u, 7u);
}

TEST(ProtocolDecoder, EngineOffKeepsLastVolume)
{
    TProtokolRecords r{ClockRec(10, 0, 0)};
    minute(r, 1, 4000);
    minute(r, 2, 5000, 0, 0, kEngineOff);
    r.push_back(Rec(3, protokol::rtEngineOff, {{9, kEngineOff}}));
    minute(r, 4, 5000);
    const Decoded d = decode(r);
    ASSERT_EQ(d.s.size(), 4u);
    EXPECT_EQ(d.s[1].Tank1, 4000);
    EXPECT_FALSE(d.s[1].Flags & sfEngine);
    EXPECT_TRUE(d.s[0].Flags & sfSegEnd);
    EXPECT_EQ(d.s[2].Flags, uint32_t(sfData));
    EXPECT_EQ(d.s[2].UBoard, 610);
    EXPECT_TRUE(d.s[3].Flags & sfSegStart);
    EXPECT_EQ(d.s[3].Tank1, 5000);
}

TEST(ProtocolDecoder, SpeedPathAndTachometer)
{
    struct Case {
        long double speedK;
        int pulses;
        uint16_t pathStep, speed;
        bool moving;
    };
    const Case cases[] = {
        {3000, 150, 50, 3, true}, {0, 150, 0, 0, false}, {-5, 150, 0, 0, false}, {0.001L, 60000, 65535, 65535, true}};
    for (const Case& c : cases) {
        TDecodeCar cr = car();
        cr.CarSpeedK = c.speedK;
        TProtokolRecords r{ClockRec(10, 0, 0)};
        minute(r, 1, 1000, c.pulses, 1000);
        minute(r, 2, 1000, c.pulses, 3500);
        const Decoded d = decode(r, cr);
        ASSERT_EQ(d.s.size(), 2u);
        EXPECT_EQ(d.s[0].PathStep, c.pathStep) << double(c.speedK);
        EXPECT_EQ(d.s[0].Speed, c.speed) << double(c.speedK);
        EXPECT_EQ(d.s[1].Path, 2u * c.pathStep) << double(c.speedK);
        EXPECT_EQ(bool(d.s[0].Flags & sfMoving), c.moving) << double(c.speedK);
    }
    TProtokolRecords r{ClockRec(10, 0, 0)};
    minute(r, 1, 1000, 0, 800);
    minute(r, 2, 1000, 0, 3500);
    minute(r, 3, 1000, 0, 400);
    const Decoded d = decode(r);
    EXPECT_EQ(d.s[0].RPM, 800);
    EXPECT_EQ(d.s[0].Flags & (sfTurning | sfIdle | sfOverRev), uint32_t(sfTurning | sfIdle));
    EXPECT_EQ(d.s[1].Flags & (sfTurning | sfIdle | sfOverRev), uint32_t(sfTurning | sfOverRev));
    EXPECT_EQ(d.s[2].Flags & sfTurning, 0u);
}

TEST(ProtocolDecoder, ThreePartMeasurementHeldByThePartTag)
{
    TProtokolRecords r{ClockRec(10, 0, 0)};
    r.push_back(Part3(9, 150)); // part 3 without part 1: ignored (no sample yet)
    r.push_back(Part1(1, kEngineOn, 1000));
    r.push_back(Part1(1, kEngineOn, 2000)); // same sequence byte: the same sample
    r.push_back(Part2(5));                  // another sequence byte: ignored
    r.push_back(Part3(1, 150));
    r.push_back(Part3(1, 300));             // the part tag is cleared: ignored
    r.push_back(Part1(2, kEngineOn, 1000)); // parts 2 and 3 never come
    minute(r, 3, 1000);
    const Decoded d = decode(r);
    ASSERT_EQ(d.s.size(), 3u);
    EXPECT_EQ(d.s[0].Tank1, 2000);
    EXPECT_EQ(d.s[0].PathStep, 50);
    EXPECT_FALSE(d.s[0].Flags & sfData); // parts 1 and 3 came, part 2 not: cleared by the next part 1
    EXPECT_FALSE(d.s[1].Flags & sfData); // part 1 only
    EXPECT_TRUE(d.s[2].Flags & sfData);
}

TEST(ProtocolDecoder, IncompleteMeasurementLosesDataFlag)
{
    TProtokolRecords r{ClockRec(10, 0, 0)};
    r.push_back(Part1(1, kEngineOn, 1000));
    r.push_back(Part2(1));
    minute(r, 2, 1000);
    minute(r, 3, 1000);
    const Decoded d = decode(r);
    EXPECT_FALSE(d.s[0].Flags & sfData);
    EXPECT_TRUE(d.s[1].Flags & sfData);
    EXPECT_TRUE(d.s[2].Flags & sfSegEnd); // the last sample ends the segment
}

TEST(ProtocolDecoder, SwitchOffMarksTheSample)
{
    TProtokolRecords r{ClockRec(10, 0, 0)};
    minute(r, 1, 1000);
    r.push_back(Rec(1, protokol::rtSwitchOff));
    r.push_back(ClockRec(11, 0, 0));
    minute(r, 2, 1000);
    const Decoded d = decode(r);
    ASSERT_EQ(d.s.size(), 61u); // 1 + 59 empty + 1 (the clock 59 min + 1 s ahead)
    EXPECT_TRUE(d.s[0].Flags & sfPowerOff);
    EXPECT_TRUE(d.s[0].Flags & sfSegEnd);
    EXPECT_TRUE(d.s[60].Flags & sfSegStart);
}

TEST(ProtocolDecoder, MeasurementsBeforeTheFirstClockAreSkipped)
{
    TProtokolRecords r;
    minute(r, 1, 1000);
    r.push_back(ClockRec(10, 0, 0));
    minute(r, 1, 1000); // same sequence byte as the skipped one: still a new sample
    const Decoded d = decode(r);
    EXPECT_EQ(d.s.size(), 1u);
}

TEST(ProtocolDecoder, EngineTemperatureAndSecondInput)
{
    TDecodeTables tables;
    tables.Tank1 = linearTank();
    // 0 ... 40 V (4000 cV) is 0 ... 100 degrees, kept times 100.
    tables.Temp.resize(2);
    tables.Temp[1].U = tables.Temp[1].U_REDUCED = 4000;
    tables.Temp[1].VAL = 10000;
    struct Case {
        const char* name;
        bool usePowerForTemp;
        int tempCode, board;
        int8_t temp; // degrees minus 50
    };
    const Case cases[] = {
        {"half scale: 50 degrees", false, 32768, 30000, 0},
        {"full scale: 100 degrees", false, 65535, 30000, 50},
        {"zero: 0 degrees", false, 0, 30000, -50},
        // 2000 cV at 1831 cV board for a 2400 cV car reads 2621 cV: 65.5 -> 66 degrees (even).
        {"supply corrected", true, 32768, 30000, 16},
    };
    for (const Case& c : cases) {
        TDecodeCar cr = car();
        cr.AInput6Type = 1;
        cr.CarUsePowerForTemp = c.usePowerForTemp;
        TProtokolRecords r{ClockRec(10, 0, 0), Part1(1, c.board, 1000), Part2(1, 0, c.tempCode), Part3(1)};
        TKDDData s;
        double e, st;
        ASSERT_TRUE(DecodeProtocol(r, cr, tables, {}, s, e, st));
        EXPECT_EQ(s[0].Temp, c.temp) << c.name;
    }

    struct Input {
        int code, ref;
        long double param;
        int32_t tank2;
    };
    // R = |Us * 1000 / Uref|; (R - 1000) / param + 20 degrees, times 100.
    const Input inputs[] = {{10000, 10000, 4, 2000},
                            {20000, 10000, 4, 27000},
                            {20000, 10000, 3.85L, 27974},
                            {20000, 0, 4, 0},
                            {20000, 10000, 0, 0}};
    for (const Input& in : inputs) {
        TDecodeCar cr = car();
        cr.AInputBak2Type = 1;
        cr.AInputBak2RObr = 1000;
        cr.AInputBak2R0 = 1000;
        cr.AInputBak2T0 = 20;
        cr.AInputBak2Param = in.param;
        TProtokolRecords r{ClockRec(10, 0, 0), Part1(1, 30000, 1000), Part2(1, in.code, 0, in.ref), Part3(1)};
        TKDDData s;
        double e, st;
        ASSERT_TRUE(DecodeProtocol(r, cr, tables, {}, s, e, st));
        EXPECT_EQ(s[0].Tank2, in.tank2) << in.code << "/" << in.ref << "/" << double(in.param);
        cr.AInputBak2Type = 0;
        ASSERT_TRUE(DecodeProtocol(r, cr, tables, {}, s, e, st));
        EXPECT_EQ(s[0].Tank2, 0);
    }
}

// A record whose sequence byte differs from the last data record's opens a new sample. Every
// record type but clocks and ignored types updates that byte, also when its own condition skipped
// it; so a measurement minute is split only by a record of another minute, never by a clock.
TEST(ProtocolDecoder, SequenceByteOfTheLastDataRecordForcesANewSample)
{
    struct Case {
        const char* name;
        TProtokolRecord between; // sequence byte 6, between two part-1 records of minute 5
        size_t samples;
    };
    TProtokolRecord clock40 = ClockRec(10, 0, 30);
    clock40.b[1] = 40;
    const Case cases[] = {
        {"clock record", ClockRec(10, 0, 30), 1},
        {"clock record of type 40", clock40, 1},
        {"ignored type 3", Rec(6, 3), 1},
        {"ignored type 21", Rec(6, 21), 1},
        {"switch-off mark", Rec(6, protokol::rtSwitchOff), 2},
        {"part 2 skipped for another tag", Part2(6), 2},
        {"part 3 skipped for another tag", Part3(6), 2},
        {"calibration chunk", Rec(6, protokol::rtCalibrationChunk), 2},
        {"calibration header", Rec(6, protokol::rtCalibrationHeader), 2},
        {"motion record: its own sample", Rec(6, protokol::rtOldMotion), 3},
    };
    for (const Case& c : cases) {
        TProtokolRecords r{ClockRec(10, 0, 0), Part1(5, kEngineOn, 1000), c.between, Part1(5, kEngineOn, 2000)};
        for (auto& rec : r)
            if (rec.type() != 0 && rec.type() != 40 && rec.sequence() == 0)
                rec.b[0] = 6;
        const Decoded d = decode(r);
        ASSERT_EQ(d.s.size(), c.samples) << c.name;
        EXPECT_EQ(d.s.back().Tank1, 2000) << c.name;
        EXPECT_EQ(d.s.front().Tank1, c.samples == 1 ? 2000 : 1000) << c.name;
    }
}

// An engine-off record is decoded also before the first clock: it opens the first sample, and the
// start time is still the first valid clock.
TEST(ProtocolDecoder, EngineOffRecordBeforeTheFirstClock)
{
    TProtokolRecords r{Rec(1, protokol::rtEngineOff, {{9, kEngineOff}}), Part3(1, 150, 800), ClockRec(10, 0, 0)};
    minute(r, 2, 3000);
    const Decoded d = decode(r);
    ASSERT_EQ(d.s.size(), 2u);
    EXPECT_EQ(d.s[0].UBoard, 610);
    // The engine-off record set the part tag, so part 3 of its minute is taken; no sfNew, no
    // engine, no segment marks.
    EXPECT_EQ(d.s[0].Flags, uint32_t(sfData | sfMoving | sfTurning | sfIdle));
    EXPECT_EQ(d.s[0].Speed, 3);
    EXPECT_EQ(d.s[0].RPM, 800);
    EXPECT_EQ(d.s[1].Flags & (sfSegStart | sfEngine), uint32_t(sfSegStart | sfEngine));
    EXPECT_EQ(d.s[1].Tank1, 3000);
    EXPECT_DOUBLE_EQ(d.start, at(10, 0, 0));
    EXPECT_DOUBLE_EQ(d.end, at(10, 1, 0));

    // Without any clock the sample is still there; start and end stay 0.
    const Decoded alone = decode({Rec(1, protokol::rtEngineOff, {{9, kEngineOn}})});
    ASSERT_EQ(alone.s.size(), 1u);
    EXPECT_EQ(alone.s[0].Flags, uint32_t(sfData | sfSegEnd)); // the last sample ends the series
    EXPECT_EQ(alone.start, 0);
    EXPECT_EQ(alone.end, 0);
}
