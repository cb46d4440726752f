#include "device_found.h"

std::optional<TDeviceFoundVerdict> DeviceFoundVerdict(std::optional<uint8_t> mode, uint8_t remembered)
{
    if (!mode)
        return std::nullopt;
    if (*mode == 0)
        return TDeviceFoundVerdict{"Нет ответа", 0, false};
    return TDeviceFoundVerdict{"Устройство подключено", *mode, remembered == 0};
}
