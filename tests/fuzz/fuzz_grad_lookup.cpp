// Any calibration table, prepared or as stored (keys may be NaN, infinite, unsorted or repeated),
// and any readings: the bound lookup answers exactly what the point-by-point search answers.
#include "core/calibration/grad_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool same(long double a, long double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte: bit 0 prepares the table, the rest count its points; then the points as two
    // doubles (key, value) each; the remaining bytes are readings of 32 bits.
    const bool prepare = data[0] & 1;
    const size_t points = std::min<size_t>((data[0] >> 1) % 25, (size - 1) / 16);
    ++data, --size;
    TGrad t(points);
    for (size_t i = 0; i < points; ++i) {
        double kv[2];
        std::memcpy(kv, data + 16 * i, sizeof kv);
        t[i].U = t[i].R_SENSOR = kv[0];
        t[i].VAL = kv[1];
    }
    data += 16 * points, size -= 16 * points;
    if (prepare)
        PrepareGrad(t, TGradKeyField::U);
    const TGradLookup byU(t, TGradKeyField::U), byR(t, TGradKeyField::R_SENSOR);
    for (; size >= 4; data += 4, size -= 4) {
        uint32_t x;
        std::memcpy(&x, data, sizeof x);
        for (bool negative : {false, true})
            if (!same(byU.byVoltage(x, negative), GradValueByVoltage(x, &t, TGradKeyField::U, negative)))
                std::abort();
        if (!same(byR.byResistance(x / 7.0L), GradValueByResistance(x / 7.0L, &t)))
            std::abort();
    }
    return 0;
}
