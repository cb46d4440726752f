#include "core/recorder/date_time.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
constexpr double kMaxDays = 2958466.0; // beyond 9999-12-31
} // namespace

QDateTime WallClockDateTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    const QDateTime local(date, time);
    return local.isValid() ? local : QDateTime(date, time, Qt::UTC);
}

QDateTime MidnightOf(QDate day)
{
    return WallClockDateTime(day, QTime(0, 0));
}

QDateTime DateTimeFromDays(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > kMaxDays)
        return {};
    double whole = std::trunc(days);
    qint64 ms = qint64(std::llround(std::fabs(days - whole) * kMsPerDay));
    if (ms >= qint64(kMsPerDay)) { // the time of day rounded up to the next midnight
        ms -= qint64(kMsPerDay);
        whole += 1;
    }
    return WallClockDateTime(kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double DaysFromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.date().isValid() || !dateTime.time().isValid())
        return 0;
    const double whole = double(kEpoch.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    return whole < 0 ? whole - fraction : whole + fraction;
}
