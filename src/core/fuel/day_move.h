#pragma once
// The moving time of each calendar day of a trip, for the daily movement charts: a bucket is closed
// when a sample falls on another day of the month than the bucket's day.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

struct TDayMoveBar {
    double X = 0; // the day's date plus the chart's offset
    QDate Day;
    QString Label;   // "dd.MM.yyyy"
    int Minutes = 0; // minutes of movement that day
    int Hours() const { return Minutes / 60; }
    // The bar's value as a time of day (a full day of movement gives 1.0).
    double TimeOfDay() const { return Minutes / 1440.0; }
};

class TDayMoveBuilder {
public:
    // The first bucket is the day of startTime; a bar lies offsetSeconds after its day's midnight.
    TDayMoveBuilder(std::vector<TDayMoveBar>& bars, double startTime, int offsetSeconds = 0);

    // A sample at x; a moving sample counts its minute into the open bucket before x may close it.
    void Add(double x, bool moving);
    // Adds the open bucket (after the last sample).
    void Close();

private:
    void Open(double dayTime);

    std::vector<TDayMoveBar>& bars_;
    int offset_ = 0;
    int64_t dayNumber_ = 0;
    int dayOfMonth_ = 0;
    int64_t seconds_ = 0;
};
