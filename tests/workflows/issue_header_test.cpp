// The recorder's input configuration an issue writes for the car's sensors.
#include "orders/issue_header.h"

#include <gtest/gtest.h>

TEST(IssueRegisters, InputFlagsFollowTheCarsSensors)
{
    struct Case {
        int tach, speed, d3, d4;
        uint64_t expected;
    };
    const Case cases[] = {
        {2, 1, 1, 0, 0x9}, {1, 1, 1, 1, 0x0}, {2, 2, 1, 1, 0x3}, {0, 2, 0, 1, 0xA}, {1, 0, 0, 0, 0x8},
    };
    for (const Case& c : cases) {
        TCarData car;
        car.CarTachType = c.tach;
        car.CarSpeedType = c.speed;
        car.DInput3Type = c.d3;
        car.DInput4Type = c.d4;
        EXPECT_EQ(InputFlagsRegister(car), c.expected) << c.tach << c.speed << c.d3 << c.d4;
    }
}
