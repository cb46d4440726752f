#pragma once
// A protocol for the technological-read windows: groups of parts 1, 2 and 3 whose channels rise
// and fall, the calibration button pressed in group 3, status bit 6 in group 5, and a switch-off
// group after every 40 groups.
#include "protocol_builder.h"

#include <cmath>

inline TProtokolRecords TechProtocol(int groups)
{
    TProtokolRecords out;
    uint8_t tag = 0;
    for (int g = 0; g < groups; ++g) {
        ++tag;
        const double wave = std::sin(g / 12.0);
        const int code = int(20000 + 15000 * wave);
        TProtokolRecord part1 = Rec(tag, protokol::rtPart1, {{3, code}, {5, code / 2}, {7, 30000}, {9, 39000 + g % 7}});
        part1.b[2] = g == 2 ? 0x80 : g == 4 ? 0x40 : 0;
        out.push_back(part1);
        out.push_back(Rec(tag, protokol::rtPart2, {{3, 40000 - code}, {5, code / 3}, {7, 20000}, {9, 9000}}));
        TProtokolRecord part3 = Rec(tag, protokol::rtPart3, {{3, g % 50}, {5, 2 * (g % 30)}, {7, g / 10}, {9, 7}});
        part3.b[2] = uint8_t(g % 256);
        out.push_back(part3);
        if (g % 40 == 39)
            out.push_back(Rec(++tag, protokol::rtEngineOff, {{3, 21000}}));
    }
    return out;
}
