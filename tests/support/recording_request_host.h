#pragma once
// The device request's window side without windows: keeps what the request shows and hands on.
// Header-only: only the programs that link the workflows include it.
#include "workflows/device/device_request.h"

class RecordingRequestHost : public TDeviceRequestHost {
public:
    void SetBusy(bool) override {}
    void ShowFields(const TDeviceFields& shown) override { fields = shown; }
    void EnableCarButtons(bool) override {}
    void EnableTechnologicalRead(bool on) override { techReadEnabled = on; }
    bool OpenStoredOrder(int, bool, const QString&) override { return false; }
    TOrderContext* NewOrderWindow(bool, const QString&) override { return newOrder; }
    void ShowCalibration(const QString& carNumber, const TCalibrationRun& calibration) override
    {
        car = carNumber;
        run = calibration;
    }

    TOrderContext* newOrder = nullptr; // the order window a request may open (none by default)
    TDeviceFields fields;
    bool techReadEnabled = false;
    QString car;
    TCalibrationRun run;
};
