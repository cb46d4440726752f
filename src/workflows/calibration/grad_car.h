#pragma once
// The car values the calibration window needs: tank volumes, how the level sensors are measured
// and the supply correction.
#include "core/calibration/grad_point.h"

#include <optional>

class TDbRow;

struct TGradCar {
    int tank1Vol = 0;
    int tank2Vol = 0; // 0: the car has no second tank
    bool usePowerForVolume = false;
    int uPower = 0; // centivolts
    int fuelMeasureType = 0;
    double rObr = 0;

    TGradKeyField key() const { return GradKey(fuelMeasureType, usePowerForVolume); }
    static TGradCar FromRow(const TDbRow& row);
};
