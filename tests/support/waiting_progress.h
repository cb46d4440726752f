#pragma once
// Waits for a device command like the progress window, without a window. A test may step in when
// a command starts (to press "Abort", say) or when it has ended.
#include "core/interfaces/progress_host.h"

#include <QString>
#include <QThread>
#include <functional>

class WaitingProgress : public ProgressHost {
public:
    void follow(ProgressSource& source, const QString& caption) override
    {
        if (onStart)
            onStart(caption, source);
        while (source.busy())
            QThread::msleep(2);
        if (onEnd)
            onEnd(caption);
    }
    std::function<void(const QString& caption, ProgressSource& source)> onStart;
    std::function<void(const QString& caption)> onEnd;
};
