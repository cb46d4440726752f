#pragma once
// The serial port with the recorder's pauses shortened: the clearing's ten pauses of 300 ms take
// pauseMs each, so tests clear a carrier in milliseconds.
#include "serial_transport.h"

#include <atomic>

class QuickSerialTransport : public SerialTransport {
public:
    bool pause(std::chrono::milliseconds ms, const std::function<bool()>& cancelled) override
    {
        ++pauses;
        askedMs += int(ms.count());
        return SerialTransport::pause(std::chrono::milliseconds(pauseMs.load()), cancelled);
    }
    std::atomic<int> pauseMs{5};
    std::atomic<int> pauses{0}; // what the link asked for
    std::atomic<int> askedMs{0};
};
