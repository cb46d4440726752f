#include "chart_rules.h"

#include "core/recorder/date_time.h"

#include <algorithm>
#include <cmath>

TAxisRange ZoomAxis(TAxisRange r, double percent)
{
    const double move = (r.max - r.min) * (percent - 100) / 100;
    return {r.min + move, r.max - move};
}

qint64 ScrollStepSeconds(double visibleSeconds)
{
    const qint64 quarter = qint64(std::floor(visibleSeconds / 4));
    const qint64 days = std::min<qint64>(quarter / 86400, 7);
    return days * 86400 + quarter % 86400;
}

std::optional<TAxisRange> ClipToData(TAxisRange v, const TChartData& d)
{
    const double first = d.firstTime, last = d.LastSampleTime();
    if (d.samples.empty() || v.min > last || v.max < first)
        return std::nullopt;
    return TAxisRange{std::max(v.min, first), std::min(v.max, last)};
}

double TimeAtDistance(const TChartData& d, double km)
{
    for (size_t i = 0; i < d.samples.size(); ++i)
        if (d.samples[i].Path >= km * 1000)
            return d.SampleTime(i);
    return 0;
}

double DistanceAtTime(const TChartData& d, double t)
{
    if (d.samples.empty() || t < d.firstTime)
        return 0;
    // The samples at or after t start at this index (half a second of tolerance for rounding).
    const double step = d.interval / 86400.0;
    size_t from = size_t(std::max(0.0, std::ceil((t - d.firstTime) / step - 0.5 / d.interval)));
    for (size_t i = from; i < d.samples.size(); ++i)
        if (IsCompleteMeasurement(d.samples[i]))
            return d.samples[i].Path / 1000.0;
    quint32 largest = 0;
    for (const TKDDSample& s : d.samples)
        largest = std::max(largest, s.Path);
    return largest / 1000.0;
}

bool DateWithinData(const QDate& day, const TChartData& d)
{
    return day >= DateTimeFromDays(d.firstTime).date() && day <= DateTimeFromDays(d.LastSampleTime()).date();
}

TAxisRange DayRange(const QDate& day)
{
    const double midnight = DaysFromDateTime(MidnightOf(day));
    return {midnight - 0.5, midnight + 1.5};
}

TAxisRange AroundPoint(double x)
{
    return {x - 0.5, x + 0.5};
}
