#pragma once
// A calibration run read from a recorder, as the calibration window takes it: the points of both
// tanks and the four tank-channel coefficients of the run's converter-calibration block.
#include "core/decoding/calibration_points.h"
#include "grad_editor.h"

// eK1, eD1, eK2, eD2 of the last calibration header of the run; 0 when the run carried none.
inline TGradCoefficients GradCoefficientsOf(const TCalibrationRun& run)
{
    const TConverterCalibration& block = run.Block;
    return {block.eK1(), block.eD1(), block.eK2(), block.eD2()};
}
