#include "day_move_series.h"

#include <algorithm>
#include <cmath>

TChartSeries DayMoveSeries(const std::vector<TDayMoveBar>& bars, TPointColour colour)
{
    TChartSeries s;
    s.kind = 0;
    s.barColour = colour;
    int most = 0;
    for (const TDayMoveBar& b : bars) {
        s.bars.push_back({b.X, b.Minutes * 60.0, b.Label});
        most = std::max(most, b.Minutes);
    }
    if (!bars.empty())
        s.bottom = {bars.front().X - 0.5, bars.back().X + 0.5};
    // Whole hours with a little room above the longest day; a day of 24 full hours reaches the top.
    const int hours = std::clamp(int(std::ceil(most * 1.1 / 60)), 1, 24);
    s.left = TAxisRange{0, hours * 3600.0};
    return s;
}
