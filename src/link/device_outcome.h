#pragma once
// How a device command ended, captured once when it ends: the manager's code and message for the
// user (0 success, -1 failure, 2 aborted by the user) and, when the link failed, why it did.
#include "link_status.h"

#include <QString>

struct DeviceOutcome {
    enum Code : int { kOk = 0, kFailed = -1, kAborted = 2 };

    int code = kOk;
    QString text;
    LinkStatus link = LinkStatus::Ok; // Ok when the failure was not the link's

    static DeviceOutcome Failed(const QString& text, LinkStatus link = LinkStatus::Ok) { return {kFailed, text, link}; }
    static DeviceOutcome Aborted(const QString& text) { return {kAborted, text, LinkStatus::Cancelled}; }

    bool ok() const { return code == kOk; }
    bool aborted() const { return code == kAborted; }
    explicit operator bool() const { return ok(); }
};
