#include "day_move.h"

#include "core/recorder/calc_datetime.h"

TDayMoveBuilder::TDayMoveBuilder(std::vector<TDayMoveBar>& bars, double startTime, int offsetSeconds)
    : bars_(bars), offset_(offsetSeconds)
{
    Open(startTime);
}

void TDayMoveBuilder::Add(double x, bool moving)
{
    if (moving)
        seconds_ += 60;
    const int64_t day = DayNumberOf(x);
    if (day == dayNumber_ || DateOfDayNumber(day).day() == dayOfMonth_)
        return;
    Close();
    Open(x);
}

void TDayMoveBuilder::Close()
{
    TDayMoveBar bar;
    bar.Day = DateOfDayNumber(dayNumber_);
    bar.X = AddSeconds(double(dayNumber_), offset_);
    bar.Label = bar.Day.toString(QStringLiteral("dd.MM.yyyy"));
    bar.Minutes = int(seconds_ / 60);
    bars_.push_back(bar);
    seconds_ = 0;
}

void TDayMoveBuilder::Open(double dayTime)
{
    dayNumber_ = DayNumberOf(dayTime);
    dayOfMonth_ = DateOfDayNumber(dayNumber_).day();
}
