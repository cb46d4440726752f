#include "calibration_points.h"

#include "core/recorder/recorder_codes.h"

using namespace protokol;

namespace {

// The reference value of a point: the reference channel (a quarter of it on a 10 V scale) with a
// differential converter, else the sensor's supply less its reading.
long double Reference(const TProtokolRecord& r, long double u, const TConverterCalibration& block, bool useDiffInADC)
{
    if (!useDiffInADC)
        return (long double)r.word(3) - u;
    const long double ref = r.word(7);
    return (block.Options & 4) ? ref / 4 : ref;
}

} // namespace

TCalibrationRun DecodeCalibrationPoints(const TProtokolRecords& records, bool useDiffInADC,
                                        const std::function<void(const TConverterCalibration&)>& onBlock)
{
    TCalibrationRun run;
    uint8_t pending = 0;
    for (const TProtokolRecord& r : records) {
        const uint8_t type = r.type();
        if (type == rtPart1) {
            if (!(r.b[2] & kButtonBit))
                continue;
            pending = r.b[0];
            TGradPoint p1, p2;
            p1.U = r.word(5);
            p1.U_REF = Reference(r, p1.U, run.Block, useDiffInADC);
            p1.U_POWER = p2.U_POWER = (long double)r.word(9) * 40 / 65535;
            run.Tank1.push_back(p1);
            run.Tank2.push_back(p2);
        } else if (type == rtPart2) {
            if (pending == 0 || run.Tank2.empty())
                continue;
            pending = 0;
            TGradPoint& p = run.Tank2.back();
            p.U = r.word(5);
            p.U_REF = Reference(r, p.U, run.Block, useDiffInADC);
        } else if (type == rtCalibrationHeader) {
            run.Block.HWVer = r.b[3];
            run.Block.SWVer = r.b[4];
            run.Block.Options = r.b[5];
            ComputeCalibrationValues(run.Block, useDiffInADC);
            run.HasBlock = true;
            if (onBlock)
                onBlock(run.Block);
        } else if (IsCalibrationChunk(type)) {
            StoreCalibrationChunk(run.Block, CalibrationChunkIndex(type), r.b.data());
        }
    }
    return run;
}
