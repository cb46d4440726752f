#pragma once
// Date-times inside binary blocks are doubles counting days since 1899-12-30; the fraction is the
// time of day (for days before that date the fraction still counts forwards from midnight). They
// are wall-clock values: the recorder's clock knows no time zone and no daylight saving, so every
// computation on them is done in days and seconds, never with local-time QDateTime arithmetic.
#include <QDateTime>

// A wall-clock date and time as a QDateTime: in local time where that time exists; inside an hour
// that daylight saving skips, the same date and time in UTC, so that it stays valid and its date()
// and time() read what was recorded. Null when the date or the time is invalid.
QDateTime WallClockDateTime(QDate date, QTime time);
// The start of a day as a wall-clock value: 00:00 of that date, also where daylight saving skips
// midnight (a local QDateTime would move it to 01:00 there).
QDateTime MidnightOf(QDate day);

// An invalid QDateTime for NaN, infinities and values outside the calendar.
QDateTime DateTimeFromDays(double days);
// The date and time fields as days (also for a local time inside a skipped hour); 0 when the date
// or the time is missing. Milliseconds are kept.
double DaysFromDateTime(const QDateTime& dateTime);
