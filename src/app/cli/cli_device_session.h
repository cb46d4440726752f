#pragma once
// A communication manager on the port of a command (--port), once the recorder has answered and
// its state is fetched, with the device operations over it.
#include "cli_progress.h"
#include "device_operations.h"

#include <QThread>

class CliDeviceSession {
public:
    explicit CliDeviceSession(const QString& port) : ops_(dm_, progress_) { dm_.StartLink(port); }

    bool connect()
    {
        constexpr int kConnectTimeoutMs = 3000; // a scan step at both speeds takes a few hundred ms
        for (int waited = 0; !dm_.Connected() && waited < kConnectTimeoutMs; waited += 20)
            QThread::msleep(20);
        return dm_.Connected() && dm_.FetchDeviceState();
    }
    TKemCommDM& dm() { return dm_; }
    DeviceOperations& ops() { return ops_; }

private:
    TKemCommDM dm_;
    CliProgress progress_;
    DeviceOperations ops_;
};
