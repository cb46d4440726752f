#pragma once
// Builds protocol records for decoder tests.
#include "core/decoding/protokol_record.h"
#include "core/recorder/recorder_codes.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

inline uint8_t toBcd(int v)
{
    return uint8_t((v / 10) << 4 | (v % 10));
}

// A record with 16-bit words at the given byte positions.
inline TProtokolRecord Rec(uint8_t seq, uint8_t type, std::initializer_list<std::pair<int, int>> words = {})
{
    TProtokolRecord r;
    r.b[0] = seq;
    r.b[1] = type;
    for (auto [pos, value] : words) {
        r.b[pos] = uint8_t(value & 0xFF);
        r.b[pos + 1] = uint8_t((value >> 8) & 0xFF);
    }
    return r;
}

// A 24-hour clock record.
inline TProtokolRecord ClockRec(int h, int m, int s, int day = 11, int month = 12, int year = 2026)
{
    TProtokolRecord r;
    r.b[1] = protokol::rtClock;
    r.b[3] = toBcd(s);
    r.b[4] = toBcd(m);
    r.b[5] = toBcd(h);
    r.b[7] = toBcd(day);
    r.b[8] = toBcd(month);
    r.b[9] = toBcd(year - 2000);
    return r;
}

// A 24-hour clock record of a time given as seconds since 1899-12-30.
inline TProtokolRecord ClockRecAt(int64_t seconds)
{
    int64_t days = seconds / 86400, s = seconds % 86400;
    // Civil date from days since 1899-12-30 (Howard Hinnant's civil_from_days, shifted epoch).
    const int64_t z = days - 25569 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2));
    return ClockRec(int(s / 3600), int(s / 60 % 60), int(s % 60), d, m, y);
}

// Measurement part 1 (board voltage code, tank channel code S and reference word).
inline TProtokolRecord Part1(uint8_t seq, int board, int tankCode, int refCode = 30000)
{
    return Rec(seq, protokol::rtPart1, {{5, tankCode}, {7, refCode}, {9, board}});
}
inline TProtokolRecord Part2(uint8_t seq, int tankCode = 0, int tempCode = 0, int refCode = 30000)
{
    return Rec(seq, protokol::rtPart2, {{5, tankCode}, {7, refCode}, {9, tempCode}});
}
inline TProtokolRecord Part3(uint8_t seq, int speedPulses = 0, int tachPulses = 0)
{
    return Rec(seq, protokol::rtPart3, {{3, tachPulses}, {5, speedPulses}});
}
