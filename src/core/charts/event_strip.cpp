#include "event_strip.h"

#include "core/fuel/decimal_text.h"
#include "core/recorder/date_time.h"

TEventStrip BuildEventStrip(const TChartData& d)
{
    TEventStrip strip;
    for (size_t i = 0; i < d.samples.size(); ++i) {
        const quint32 f = d.samples[i].Flags;
        const TStripEvent e{i, d.SampleTime(i)};
        if (f & sfIncStart)
            strip.refuels.push_back(e);
        if (f & sfDecStart)
            strip.drains.push_back(e);
        if (f & sfPowerOff)
            strip.switchOffs.push_back(e);
    }
    return strip;
}

QString FuelEventExplanation(const TChartData& d, size_t at, QChar sep)
{
    if (at >= d.samples.size())
        return {};
    const quint32 f = d.samples[at].Flags;
    const bool refuel = f & sfIncStart;
    if (!refuel && !(f & sfDecStart))
        return {};
    // The event runs on over the samples that carry its inner mark.
    const quint32 inner = refuel ? sfInc : sfDec;
    size_t end = at;
    while (end + 1 < d.samples.size() && (d.samples[end + 1].Flags & inner))
        ++end;
    auto level = [&](size_t i) {
        const TKDDSample& s = d.samples[i];
        return (d.tank2 ? qint64(s.Tank1) + s.Tank2 : qint64(s.Tank1)) / 100.0L;
    };
    const long double before = level(at), after = level(end);
    const QString format = "dd.MM.yyyy hh:mm";
    return QString("%1\nначало: %2\nконец: %3\n%4: %5 л\nуровень до: %6 л, после: %7 л")
        .arg(refuel ? "Заправка" : "Слив", DateTimeFromDays(d.SampleTime(at)).toString(format),
             DateTimeFromDays(d.SampleTime(end)).toString(format), refuel ? "заправлено" : "слито",
             OneDecimalText(refuel ? after - before : before - after, sep), OneDecimalText(before, sep),
             OneDecimalText(after, sep));
}
