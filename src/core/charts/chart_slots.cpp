#include "chart_slots.h"

#include "chart_kinds.h"

#include <utility>

TSlotChange TChartSlots::Add(int k)
{
    TSlotChange change;
    if (Shows(k))
        return change;
    int u = upper_, l = lower_;
    if (u < 0 && l < 0)
        u = k;
    else if (l < 0)
        l = k;
    else if (last_ == l)
        u = k; // the older chart is replaced
    else
        l = k;
    if (l > 0 && l < u)
        std::swap(u, l);
    for (int old : {upper_, lower_})
        if (old > 0 && old != u && old != l)
            change.released.push_back(old);
    change.upperChanged = u != upper_;
    change.lowerChanged = l != lower_;
    upper_ = u;
    lower_ = l;
    last_ = k;
    updateMark();
    return change;
}

TSlotChange TChartSlots::Remove(int k)
{
    TSlotChange change;
    if (!Shows(k))
        return change;
    change.released.push_back(k);
    if (k == upper_) {
        change.upperChanged = true;
        change.lowerMovedUp = lower_ > 0;
        change.lowerChanged = lower_ > 0;
        upper_ = lower_;
        lower_ = -1;
    } else {
        change.lowerChanged = true;
        lower_ = -1;
    }
    updateMark();
    return change;
}

void TChartSlots::updateMark()
{
    distance_ = upper_ == ckFlowPath || lower_ == ckFlowPath;
}
