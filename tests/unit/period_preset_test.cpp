// The presets of the period data window: the dates each one sets, counted from a given day.
#include "core/period/period_preset.h"

#include <gtest/gtest.h>

namespace {

struct PresetCase {
    const char* today;
    PeriodPreset preset;
    const char* start;
    const char* stop;
};

QDate day(const char* text)
{
    return QDate::fromString(text, "dd.MM.yyyy");
}

TEST(PeriodPreset, SetsTheDatesOfEachPreset)
{
    const PresetCase cases[] = {
        // Weeks run Monday to Sunday around today, also across the turn of a year.
        {"14.03.2024", PeriodPreset::CurrentWeek, "11.03.2024", "17.03.2024"},
        {"17.03.2024", PeriodPreset::CurrentWeek, "11.03.2024", "17.03.2024"},
        {"14.03.2024", PeriodPreset::LastWeek, "04.03.2024", "10.03.2024"},
        {"30.12.2024", PeriodPreset::CurrentWeek, "30.12.2024", "05.01.2025"},
        {"30.12.2024", PeriodPreset::LastWeek, "23.12.2024", "29.12.2024"},
        {"01.01.2021", PeriodPreset::CurrentWeek, "28.12.2020", "03.01.2021"},
        {"06.01.2021", PeriodPreset::LastWeek, "28.12.2020",
         "03.01.2021"}, // in ISO week 1: the previous year's last week
        {"14.02.2024", PeriodPreset::CurrentMonth, "01.02.2024", "29.02.2024"},
        {"31.03.2023", PeriodPreset::LastMonth, "01.02.2023", "28.02.2023"},
        {"15.01.2024", PeriodPreset::LastMonth, "01.12.2023", "31.12.2023"},
        {"15.05.2024", PeriodPreset::CurrentQuarter, "01.04.2024", "30.06.2024"},
        {"31.12.2024", PeriodPreset::CurrentQuarter, "01.10.2024", "31.12.2024"},
        {"15.05.2024", PeriodPreset::LastQuarter, "01.01.2024", "31.03.2024"},
        {"10.02.2024", PeriodPreset::LastQuarter, "01.10.2023", "31.12.2023"},
        {"10.02.2024", PeriodPreset::CurrentYear, "01.01.2024", "31.12.2024"},
        {"10.02.2024", PeriodPreset::LastYear, "01.01.2023", "31.12.2023"},
    };
    for (const PresetCase& c : cases) {
        const auto range = PresetRange(c.preset, day(c.today));
        ASSERT_TRUE(range) << c.today << " preset " << int(c.preset);
        EXPECT_EQ(range->start, day(c.start)) << c.today << " preset " << int(c.preset);
        EXPECT_EQ(range->stop, day(c.stop)) << c.today << " preset " << int(c.preset);
    }
}

TEST(PeriodPreset, UserChoiceKeepsTheDatesAndTheListStartsOnTheCurrentMonth)
{
    EXPECT_FALSE(PresetRange(PeriodPreset::UserChoice, day("14.03.2024")));
    const QStringList names = PeriodPresetNames();
    ASSERT_EQ(names.size(), 9);
    EXPECT_EQ(names[int(PeriodPreset::UserChoice)], "Выбор пользователя");
    EXPECT_EQ(names[int(PeriodPreset::LastWeek)], "Прошлая неделя");
    EXPECT_EQ(names[int(kInitialPeriodPreset)], "Текущий месяц");
    EXPECT_EQ(names[int(PeriodPreset::LastYear)], "Прошлый год");
}

} // namespace
