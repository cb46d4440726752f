#pragma once
// A communication manager on the port of a command (--port), once the recorder has answered and
// its state is fetched, with the device operations over it.
#include "cli_progress.h"
#include "cli_registry.h"
#include "device_operations.h"

#include <QElapsedTimer>
#include <QThread>

inline constexpr int kCliDefaultTimeoutSeconds = 30;

class CliDeviceSession {
public:
    explicit CliDeviceSession(const QString& port) : ops_(dm_, progress_) { dm_.StartLink(port); }

    // On a lossy link a scan step or the state fetch may fail although the next round succeeds:
    // the scan goes on until the recorder answers or the time is up. False after the link's
    // "Нет связи с устройством" (CliFail).
    bool connect(int timeoutMs = kCliDefaultTimeoutSeconds * 1000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (dm_.Connected() && dm_.FetchDeviceState())
                return true;
            QThread::msleep(20);
        }
        CliFail(QStringLiteral("Нет связи с устройством"));
        return false;
    }
    TKemCommDM& dm() { return dm_; }
    DeviceOperations& ops() { return ops_; }

private:
    TKemCommDM dm_;
    CliProgress progress_;
    DeviceOperations ops_;
};

// --timeout S: how long to wait for the recorder, whole seconds above 0; false when malformed.
inline bool CliTimeoutOption(const CliArgs& args, int& ms)
{
    const QString text = args.option("--timeout");
    if (text.isEmpty() && !args.has("--timeout")) {
        ms = kCliDefaultTimeoutSeconds * 1000;
        return true;
    }
    bool ok = false;
    const int seconds = text.toInt(&ok);
    if (!ok || seconds <= 0 || seconds > 24 * 3600)
        return false;
    ms = seconds * 1000;
    return true;
}
