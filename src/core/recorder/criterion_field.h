#pragma once
// A refuel or drain criterion of a car row as the 16-bit header field holds it.
#include "core/recorder/car_data.h"

#include <algorithm>
#include <cstdint>

// A negative criterion is 0 (CriterionLitres), a larger one than the field holds the largest.
inline uint16_t CriterionField(int32_t stored)
{
    return uint16_t(std::min<uint32_t>(CriterionLitres(stored), UINT16_MAX));
}
