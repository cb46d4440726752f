#include "device_workflow_lock.h"

namespace {
int holders = 0;
std::function<void()>& OnReleased()
{
    static std::function<void()> callback;
    return callback;
}
} // namespace

TDeviceWorkflowLock::TDeviceWorkflowLock()
{
    ++holders;
}

TDeviceWorkflowLock::~TDeviceWorkflowLock()
{
    if (--holders == 0 && OnReleased())
        OnReleased()();
}

bool TDeviceWorkflowLock::Held()
{
    return holders > 0;
}

void TDeviceWorkflowLock::SetOnReleased(std::function<void()> callback)
{
    OnReleased() = std::move(callback);
}
