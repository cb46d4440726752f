#pragma once
// The settings a read or a device request works with, handed in by whoever starts it (the window
// from the program's settings, the command line from its INI file, a test from its own), so that
// no workflow reads the process-wide configuration.
#include "core/decoding/protocol_decoder.h"
#include "core/settings/filter_settings.h"

#include <QString>

struct TConfig;

struct TWorkflowSettings {
    TDecodeSettings Decode;
    TFilterSettings Filter;
    bool SaveProt = true;     // keep each order's protocol as a file in ProtPath
    bool SaveProtGrad = true; // ... and each calibration run's
    QString ProtPath;
};

TWorkflowSettings WorkflowSettingsFrom(const TConfig& config);
// The settings of a configuration left as created.
TWorkflowSettings DefaultWorkflowSettings();
