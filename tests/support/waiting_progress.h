#pragma once
// Waits for a device command like the progress window, without a window.
#include "core/interfaces/progress_host.h"

#include <QThread>

class WaitingProgress : public ProgressHost {
public:
    void follow(ProgressSource& source, const QString&) override
    {
        while (source.busy())
            QThread::msleep(2);
    }
};
