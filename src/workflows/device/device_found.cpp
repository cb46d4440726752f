#include "device_found.h"

#include "core/recorder/recorder_codes.h"

std::optional<TDeviceFoundVerdict> DeviceFoundVerdict(std::optional<uint8_t> mode, uint8_t remembered)
{
    if (!mode)
        return std::nullopt;
    if (*mode == cmNoStatus)
        return TDeviceFoundVerdict{"Нет ответа", 0, false};
    return TDeviceFoundVerdict{"Устройство подключено", *mode, remembered == 0};
}
