#pragma once
// One device workflow at a time. Questions and progress windows run nested event loops, so a
// recorder-found notification could otherwise start the device request in the middle of an issue
// or a read and send its own commands between their steps. A workflow holds the lock while it
// runs; the main window keeps the notifications that arrive meanwhile until it is released.
#include <functional>

class TDeviceWorkflowLock {
public:
    TDeviceWorkflowLock();
    ~TDeviceWorkflowLock();
    TDeviceWorkflowLock(const TDeviceWorkflowLock&) = delete;
    TDeviceWorkflowLock& operator=(const TDeviceWorkflowLock&) = delete;

    static bool Held();
    // Called (once) when the last lock is released: the main window delivers what it kept.
    static void SetOnReleased(std::function<void()> callback);
};
