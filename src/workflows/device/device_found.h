#pragma once
// What the main window does when the worker tells it a recorder answers: the device panel's text,
// the carrier mode it remembers, and whether the device information window runs its request (only
// for a recorder that was not there before, so a recorder that stays plugged in is read once).
#include <QString>
#include <cstdint>
#include <optional>

struct TDeviceFoundVerdict {
    QString deviceStatus; // the status bar's device panel
    uint8_t rememberedMode = 0;
    bool requestCarrier = false;
};

// mode: the carrier mode the recorder reports (0: no carrier answer), nothing when the state could
// not be fetched (then nothing changes); remembered: the mode remembered from before (0: none).
std::optional<TDeviceFoundVerdict> DeviceFoundVerdict(std::optional<uint8_t> mode, uint8_t remembered);
