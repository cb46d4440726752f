#include "link_transport.h"

#include <algorithm>
#include <thread>

bool LinkTransport::pause(std::chrono::milliseconds ms, const std::function<bool()>& cancelled)
{
    const auto until = std::chrono::steady_clock::now() + ms;
    for (;;) {
        if (cancelled && cancelled())
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(until - now, kPollStep));
    }
}
