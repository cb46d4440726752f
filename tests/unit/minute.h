#pragma once
// Times inside the program are days (since 1899-12-30): a minute is 1/1440 of one.
inline constexpr double kMinute = 1.0 / 1440;
