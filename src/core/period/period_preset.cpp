#include "core/period/period_preset.h"

namespace {

QDate monthStart(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}
QDate monthEnd(const QDate& d)
{
    return monthStart(d).addMonths(1).addDays(-1);
}

PeriodRange monthsFrom(const QDate& first, int months)
{
    return {first, first.addMonths(months).addDays(-1)};
}

QDate quarterStart(const QDate& d)
{
    return QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
}

} // namespace

QStringList PeriodPresetNames()
{
    return {"Выбор пользователя", "Текущая неделя",  "Прошлая неделя", "Текущий месяц", "Прошлый месяц",
            "Текущий квартал",    "Прошлый квартал", "Текущий год",    "Прошлый год"};
}

std::optional<PeriodRange> PresetRange(PeriodPreset preset, const QDate& today)
{
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    switch (preset) {
    case PeriodPreset::UserChoice:
        return std::nullopt;
    case PeriodPreset::CurrentWeek:
        return PeriodRange{monday, monday.addDays(6)};
    case PeriodPreset::LastWeek:
        return PeriodRange{monday.addDays(-7), monday.addDays(-1)};
    case PeriodPreset::CurrentMonth:
        return PeriodRange{monthStart(today), monthEnd(today)};
    case PeriodPreset::LastMonth:
        return monthsFrom(monthStart(today).addMonths(-1), 1);
    case PeriodPreset::CurrentQuarter:
        return monthsFrom(quarterStart(today), 3);
    case PeriodPreset::LastQuarter:
        return monthsFrom(quarterStart(today).addMonths(-3), 3);
    case PeriodPreset::CurrentYear:
        return PeriodRange{QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    case PeriodPreset::LastYear:
        return PeriodRange{QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
    }
    return std::nullopt;
}
