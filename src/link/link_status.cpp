#include "link_status.h"

QString LinkStatusName(LinkStatus status)
{
    switch (status) {
    case LinkStatus::Ok:
        return QStringLiteral("Ok");
    case LinkStatus::Timeout:
        return QStringLiteral("Timeout");
    case LinkStatus::Nak:
        return QStringLiteral("Nak");
    case LinkStatus::Protocol:
        return QStringLiteral("Protocol");
    case LinkStatus::PortLost:
        return QStringLiteral("PortLost");
    case LinkStatus::Cancelled:
        return QStringLiteral("Cancelled");
    }
    return QStringLiteral("Unknown");
}
