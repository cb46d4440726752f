#pragma once
// The period presets of the period data window: the dates a preset sets in the two date pickers,
// from the day it is chosen on. A start date means its midnight, a stop date the end of its day.
#include <QDate>
#include <QStringList>
#include <optional>

enum class PeriodPreset {
    UserChoice,
    CurrentWeek,
    LastWeek,
    CurrentMonth,
    LastMonth,
    CurrentQuarter,
    LastQuarter,
    CurrentYear,
    LastYear,
};

// The captions in list order ("Выбор пользователя", "Текущая неделя", ...); the index is the preset.
QStringList PeriodPresetNames();
inline constexpr PeriodPreset kInitialPeriodPreset = PeriodPreset::CurrentMonth;

struct PeriodRange {
    QDate start;
    QDate stop;
};

// The range a preset gives on this day; nothing for "Выбор пользователя", which keeps the dates.
// Weeks run Monday to Sunday: the current week is the one that holds today (also at the turn of a
// year), the previous week the seven days before it.
std::optional<PeriodRange> PresetRange(PeriodPreset preset, const QDate& today);
