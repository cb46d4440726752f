#pragma once
// A car, tables and helpers shared by the decoder tests: one complete minute, decoding with the
// linear tables, clock times of the test day.
#include "core/decoding/protocol_decoder.h"
#include "core/decoding/protokol_clock.h"
#include "protocol_builder.h"

#include <gtest/gtest.h>

// Tank table: code 0 ... 10000 is 0 ... 100 l, so code c reads c centilitres; by resistance
// 0 ... 100 ohms is 0 ... 100 l, so R ohms read R litres.
inline TGrad linearTank()
{
    TGrad t(2);
    t[0].U = 0;
    t[0].VAL = 0;
    t[1].U = 10000;
    t[1].VAL = 100;
    t[1].R_SENSOR = 100;
    return t;
}

inline TDecodeCar car()
{
    TDecodeCar c;
    c.CarTank1Vol = 250;
    c.CarTank2Vol = 0;
    c.CarUPower = 2400;
    c.CarSpeedType = 1;
    c.CarSpeedK = 3000;
    c.CarTachType = 1;
    c.CarTachK = 1;
    c.CarMinRPM = 400;
    c.CarMaxIdleRPM = 900;
    c.CarMaxRPM = 3000;
    return c;
}

constexpr int kEngineOn = 30000;  // 1831 cV: above 70 % of 24 V
constexpr int kEngineOff = 10000; // 610 cV

struct Decoded {
    TKDDData s;
    double start = 0, end = 0;
    TDecodeReport report;
};

inline Decoded decode(const TProtokolRecords& records, const TDecodeCar& c = car(), TDecodeSettings settings = {})
{
    TDecodeTables tables;
    tables.Tank1 = linearTank();
    tables.Tank2 = linearTank();
    Decoded d;
    EXPECT_TRUE(DecodeProtocol(records, c, tables, settings, d.s, d.end, d.start, &d.report));
    return d;
}

// One complete engine-on minute.
inline void minute(TProtokolRecords& r, uint8_t seq, int tankCode, int speedPulses = 0, int tach = 0,
                   int board = kEngineOn)
{
    r.push_back(Part1(seq, board, tankCode));
    r.push_back(Part2(seq));
    r.push_back(Part3(seq, speedPulses, tach));
}

inline double at(int h, int m, int s)
{
    return ProtokolSecondsToDateTime(*DecodeProtokolClock(ClockRec(h, m, s)));
}
