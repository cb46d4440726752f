#pragma once
// What an order workflow works with: the order of its window, the database with the data-file
// directory, the recorder (through the device operations) and the main window's polling switch.
#include "order_storage.h"

#include "device/polling_pause.h"
#include "workflow_settings.h"

#include <functional>

class DeviceOperations;
class Interaction;

struct TOrderContext {
    TOrder& Order;
    TOrderStorage& Storage;
    DeviceOperations* Device = nullptr; // null: no recorder (reading a file, closing)
    // Called when the workflow takes the recorder and when it gives it back (device notifications
    // wait meanwhile); unset in the program, where the workflow lock alone keeps them waiting.
    std::function<void()> SuspendPolling;
    std::function<void()> ResumePolling;
    // The read found the carrier's order stored under this number, and it is not the order of this
    // context: true lets the read load it here. Unset: only an unmodified order is replaced.
    std::function<bool(int orderNumber)> MayLoadOtherOrder;
    // Decoding, filters and the keeping of protocol files.
    TWorkflowSettings Settings = DefaultWorkflowSettings();

    TData& Data() const { return Storage.Data; }
    Interaction& Ui() const;
};

// Device polling stays off while an order workflow talks to the recorder, however it ends.
class TPollingPause : public TDevicePollingPause {
public:
    explicit TPollingPause(const TOrderContext& context)
        : TDevicePollingPause(context.SuspendPolling, context.ResumePolling)
    {
    }
};

// Today as the order window shows a date only ("dd.mm.yy"): the day at 00:00.
QDateTime TodayAtMidnight();
