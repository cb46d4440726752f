#pragma once
// Why a link operation ended: the few named ways a command to the recorder can fail. An operation
// returns a LinkResult, which tests as true only when the command succeeded.
#include <QString>

enum class LinkStatus {
    Ok,
    Timeout,   // no reply within the command's time, all sends included
    Nak,       // the recorder refused the command
    Protocol,  // a reply arrived but was damaged or not the one the command expects
    PortLost,  // the port is closed or went away
    Cancelled, // the user aborted while the link waited
};

// The reason as the link log writes it ("page 212: Nak").
QString LinkStatusName(LinkStatus status);

struct LinkResult {
    LinkStatus status = LinkStatus::Ok;

    constexpr LinkResult(LinkStatus s = LinkStatus::Ok) : status(s) {}
    explicit operator bool() const { return status == LinkStatus::Ok; }
    bool operator==(LinkStatus s) const { return status == s; }
};
