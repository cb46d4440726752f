// The recorder's times are wall-clock day fractions. On a machine in a zone with daylight saving
// they must not shift at the change, and a time inside the skipped spring hour (the recorder's
// clock does not skip it) must load and store like any other.
#include "core/charts/chart_rules.h"
#include "core/files/kdd_file.h"
#include "core/fuel/fuel_actions_text.h"
#include "core/recorder/date_time.h"
#include "core/recorder/order_header.h"
#include "scoped_time_zone.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr const char* kBerlin = "Europe/Berlin";

// Days since 1899-12-30 of a wall-clock date and time, counted without any time zone.
double WallDays(QDate d, int h, int m)
{
    return double(QDate(1899, 12, 30).daysTo(d)) + (h * 60 + m) / 1440.0;
}

struct Change {
    const char* name;
    QDate day; // the day of a daylight-saving change in Berlin
};
const Change kChanges[] = {{"spring", QDate(2026, 3, 29)}, {"autumn", QDate(2026, 10, 25)}};

// A data file image of n samples starting at the given wall-clock time; sample i drives i + 1 m.
TKDDFile DataFile(QDate day, int h, int m, int n)
{
    TKDDData s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s[size_t(i)].PathStep = uint16_t(i + 1);
    const QDateTime start = DateTimeFromDays(WallDays(day, h, m));
    const QDateTime end = DateTimeFromDays(WallDays(day, h, m) + (n - 1) / 1440.0);
    TKDDFile f;
    EXPECT_TRUE(f.LoadImage(BuildDataFileImage(TOrderHeader(), s, start, end)));
    return f;
}

} // namespace

TEST(WallClock, SampleTimesStepOneMinuteAcrossTheChange)
{
    ScopedTimeZone zone(kBerlin);
    for (const Change& c : kChanges) {
        // 01:30 ... 03:29: two hours of samples around the change at 02:00 / 03:00.
        const TKDDFile f = DataFile(c.day, 1, 30, 120);
        ASSERT_TRUE(f.Loaded()) << c.name;
        ASSERT_TRUE(f.StartTime().isValid()) << c.name;
        ASSERT_TRUE(f.EndTime().isValid()) << c.name;
        EXPECT_EQ(f.EndTime().toString("dd.MM.yyyy hh:mm"), c.day.toString("dd.MM.yyyy") + " 03:29") << c.name;
        for (int i = 0; i < 120; ++i) {
            const QDateTime t = f.SampleTime(i);
            ASSERT_TRUE(t.isValid()) << c.name << " sample " << i;
            const int minutes = 90 + i;
            EXPECT_EQ(t.time(), QTime(minutes / 60, minutes % 60)) << c.name << " sample " << i;
            EXPECT_EQ(t.date(), c.day) << c.name << " sample " << i;
        }
    }
}

TEST(WallClock, DistanceRangesCountWallClockMinutes)
{
    ScopedTimeZone zone(kBerlin);
    for (const Change& c : kChanges) {
        const TKDDFile f = DataFile(c.day, 0, 30, 240); // 00:30 ... 04:29
        const auto at = [&](int h, int m) { return DateTimeFromDays(WallDays(c.day, h, m)); };
        // 01:00 ... 04:00 are samples 30 ... 210: (31 + ... + 211) m = 21,901 m.
        EXPECT_EQ(f.DistanceKm(at(1, 0), at(4, 0)), 22) << c.name;
        // 02:10 ... 02:20 (inside the skipped hour in spring) are samples 100 ... 110: 1,166 m.
        EXPECT_EQ(f.DistanceKm(at(2, 10), at(2, 20)), 1) << c.name;
        // The whole file: 240 * 241 / 2 = 28,920 m.
        EXPECT_EQ(f.DistanceKm(f.StartTime(), f.EndTime()), 29) << c.name;
    }
}

TEST(WallClock, SectionTimesInTheSkippedHourLoadAndStoreUnchanged)
{
    ScopedTimeZone zone(kBerlin);
    const TKDDFile f = DataFile(QDate(2026, 3, 29), 2, 30, 10); // 02:30 ... 02:39
    ASSERT_TRUE(f.StartTime().isValid());
    EXPECT_EQ(f.StartTime().toString("dd.MM.yyyy hh:mm"), "29.03.2026 02:30");
    EXPECT_EQ(f.EndTime().toString("hh:mm"), "02:39");
    // Saved again from what was loaded: the same section bytes (minute, hour, day, month, year).
    const QByteArray again = BuildDataFileImage(TOrderHeader(), f.Samples(), f.StartTime(), f.EndTime());
    const int at = kdd::kSectionOffset + 12;
    EXPECT_EQ(again.mid(at, 10), f.Content().mid(at, 10));
    EXPECT_EQ(again.mid(at, 10), QByteArray("\x1e\x02\x1d\x03\x1a\x27\x02\x1d\x03\x1a", 10));
}

TEST(WallClock, HeaderDatesInTheSkippedHourRoundTrip)
{
    ScopedTimeZone zone(kBerlin);
    const double days = WallDays(QDate(2026, 3, 29), 2, 30);
    TOrderHeader h;
    h.setDays(hdr::OrderStartDate, days);
    const QDateTime loaded = h.OrderStartDate();
    ASSERT_TRUE(loaded.isValid());
    EXPECT_EQ(loaded.toString("dd.MM.yyyy hh:mm"), "29.03.2026 02:30");
    h.SetOrderStartDate(loaded);
    EXPECT_EQ(h.days(hdr::OrderStartDate), days);
    // A time typed by a user for that hour is stored as typed, not as 0.
    h.SetOrderEndDate(QDateTime(QDate(2026, 3, 29), QTime(2, 45)));
    EXPECT_EQ(h.days(hdr::OrderEndDate), WallDays(QDate(2026, 3, 29), 2, 45));
}

TEST(WallClock, FuelEventTimesInTheSkippedHourAreShown)
{
    ScopedTimeZone zone(kBerlin);
    const double start = WallDays(QDate(2026, 3, 29), 2, 30);
    const QStringList lines = FuelActionsText({TFuelAction{start, start + 3 / 1440.0, 3000}}, '.');
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QString::fromUtf8("29.03.26 02:30 - 29.03.26 02:33 заправка 30.0л"));
}

// Where daylight saving skips midnight (Santiago de Chile, 8 September 2019: 00:00 became 01:00),
// the start of that day is still a valid 00:00 of that date: a local QDateTime there is invalid and
// would go to the database as NULL, so a period, filter or export starting that day found nothing.
TEST(WallClock, MidnightThatDaylightSavingSkipsStaysMidnight)
{
    ScopedTimeZone zone("America/Santiago");
    const QDate day(2019, 9, 8);
    const QDateTime midnight = MidnightOf(day);
    ASSERT_TRUE(midnight.isValid());
    EXPECT_EQ(midnight.date(), day);
    EXPECT_EQ(midnight.time(), QTime(0, 0));
    EXPECT_DOUBLE_EQ(DaysFromDateTime(midnight), WallDays(day, 0, 0));
    EXPECT_DOUBLE_EQ(DayRange(day).min, WallDays(day, 0, 0) - 0.5);
}
