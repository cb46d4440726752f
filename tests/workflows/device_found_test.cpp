// What the main window does when a recorder answers: the panel text, the remembered mode and
// whether the device information window runs its request.
#include "device/device_found.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceFound, RequestsTheCarrierOnceForARecorderThatWasNotThere)
{
    const QString connected = "Устройство подключено";
    const QString noAnswer = "Нет ответа";
    const struct {
        const char* label;
        std::optional<uint8_t> mode;
        uint8_t remembered;
        QString status;
        uint8_t remember;
        bool request;
    } cases[] = {
        {"new recorder with an order", 2, 0, connected, 2, true},
        {"new recorder, empty carrier", 4, 0, connected, 4, true},
        {"still there", 2, 2, connected, 2, false},
        {"still there, mode changed", 4, 2, connected, 4, false},
        {"no carrier answer", 0, 2, noAnswer, 0, false},
        {"no carrier answer, none before", 0, 0, noAnswer, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto v = DeviceFoundVerdict(c.mode, c.remembered);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->deviceStatus, c.status);
        EXPECT_EQ(v->rememberedMode, c.remember);
        EXPECT_EQ(v->requestCarrier, c.request);
    }
    // A state that could not be fetched changes nothing.
    EXPECT_FALSE(DeviceFoundVerdict(std::nullopt, 2));
}

} // namespace
