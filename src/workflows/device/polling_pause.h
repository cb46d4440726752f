#pragma once
// The device workflow lock is held while a workflow talks to the recorder, however it ends, so that
// device notifications wait (the worker's own polling needs no switch: one command runs at a time);
// the context's hooks, when set, are told when it starts and ends.
#include "device_workflow_lock.h"

#include <functional>

class TDevicePollingPause {
public:
    TDevicePollingPause(const std::function<void()>& suspend, std::function<void()> resume) : resume_(std::move(resume))
    {
        if (suspend)
            suspend();
    }
    ~TDevicePollingPause()
    {
        if (resume_)
            resume_();
    }
    TDevicePollingPause(const TDevicePollingPause&) = delete;
    TDevicePollingPause& operator=(const TDevicePollingPause&) = delete;

private:
    TDeviceWorkflowLock lock_;
    std::function<void()> resume_;
};
