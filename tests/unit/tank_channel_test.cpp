// A tank level measured by current: the sensor's resistance from the sensor and reference channel
// words, corrected by the coefficients of the recorder's converter calibration, then looked up in
// the tank table. The converter is differential or not (UseDiffInADC), and bit 2 of the last
// calibration header's Options puts the differential reference on the 10 V scale.
#include "decoder_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <map>

namespace {

// Calibration words giving (q = Rizm / Robr = 1):
//   differential, 40 V: eK1 = 0.5,   eD1 = 5000 codes; eK2 = 1, eD2 = 5000 codes
//   differential, 10 V: eK1 = 0.875, eD1 = 1250 codes; eK2 = 1, eD2 = 1250 codes
//   not differential:   eK1 = 0.75,  eD1 = 2500 codes; eK2 = 0.8, eD2 = -4000 codes
// (a code is 40 / 65535 V).
const std::map<int, uint16_t> kWords = {{0, 40000},  {1, 30000}, {2, 20000}, {3, 44000}, {4, 40000},
                                        {5, 5000},   {6, 15000}, {7, 10000}, {8, 10000}, {9, 20000},
                                        {10, 20000}, {11, 5000}, {17, 1024}, {18, 256}};

// The chunks that carry the words, then the header with its Options byte.
void AppendCalibration(TProtokolRecords& r, uint8_t options)
{
    std::array<uint8_t, 64> block{};
    for (auto [k, w] : kWords) {
        block[size_t(2 * k)] = uint8_t(w);
        block[size_t(2 * k + 1)] = uint8_t(w >> 8);
    }
    for (int chunk = 0; chunk < 8; ++chunk) {
        TProtokolRecord c = Rec(9, uint8_t(20 + 2 * chunk));
        for (int i = 0; i < 8; ++i)
            c.b[size_t(2 + i)] = block[size_t(8 * chunk + i)];
        r.push_back(c);
    }
    TProtokolRecord header = Rec(9, protokol::rtCalibrationHeader);
    header.b[5] = options;
    r.push_back(header);
}

// Channel words of parts 1 and 2: word (3, 4) the non-differential pair, (5, 6) the sensor code S,
// (7, 8) the differential reference.
TProtokolRecord Channel(uint8_t type, int w3, int s, int w7)
{
    return Rec(1, type, {{3, w3}, {5, s}, {7, w7}, {9, type == 10 ? kEngineOn : 0}});
}

} // namespace

TEST(TankChannel, ResistanceByConverterModeScaleAndCoefficients)
{
    // R = |Us * 100 / (Us * K + Uref - D)| ohms, read as R litres: Trunc(R * 100) centilitres.
    struct Case {
        const char* name;
        bool diff, calibrated;
        uint8_t options;
        int w3; // the non-differential pair word; S = 12000, w7 = 20000 throughout
        int32_t tank1, tank2;
    };
    const Case cases[] = {
        {"differential, 40 V", true, true, 0, 6000, 5714, 4444},
        {"differential, 10 V reference", true, true, 4, 6000, 8421, 7619},
        {"differential, other Options bits", true, true, 0xFB, 6000, 5714, 4444},
        {"not differential", false, true, 0, 32000, 4528, 3571},
        {"not differential: Options do not scale it", false, true, 4, 32000, 4528, 3571},
        // word (3, 4) below S: the difference wraps around as an unsigned 32-bit value.
        {"not differential, pair below S", false, true, 0, 6000, 0, 0},
        {"no calibration header: K = D = 0", true, false, 0, 6000, 6000, 6000},
        {"no calibration header, not differential", false, false, 0, 32000, 6000, 6000},
    };
    for (const Case& c : cases) {
        TDecodeCar cr = car();
        cr.CarTank2Vol = 250;
        cr.CarFuelMeasureType = 1;
        cr.CarFuelMeasureRObr = 100;
        TDecodeSettings settings;
        settings.UseDiffInADC = c.diff;
        TProtokolRecords r;
        if (c.calibrated)
            AppendCalibration(r, c.options);
        r.push_back(ClockRec(10, 0, 0));
        r.push_back(Channel(10, c.w3, 12000, 20000));
        r.push_back(Channel(12, c.w3, 12000, 20000));
        r.push_back(Part3(1));
        const Decoded d = decode(r, cr, settings);
        ASSERT_EQ(d.s.size(), 1u) << c.name;
        // Within a centilitre: the truncation may fall either side of an exact quotient.
        EXPECT_NEAR(d.s[0].Tank1, c.tank1, 1) << c.name;
        EXPECT_NEAR(d.s[0].Tank2, c.tank2, 1) << c.name;
        EXPECT_EQ(d.report.HasCalibration, c.calibrated) << c.name;
    }
}
