#pragma once
// The two chart slots of the chart window: which kind each shows, which kind was added last, and
// the distance mark. Adding a third kind replaces the older one; the smaller kind is always above.
#include <vector>

struct TSlotChange {
    bool upperChanged = false;
    bool lowerChanged = false;
    std::vector<int> released; // kinds no longer shown (their buttons go up)
    bool lowerMovedUp = false; // removing the upper chart moved the lower one up
};

class TChartSlots {
public:
    int Upper() const { return upper_; }
    int Lower() const { return lower_; }
    int LastAdded() const { return last_; }
    bool DistanceMark() const { return distance_; }
    bool Shows(int kind) const { return kind > 0 && (kind == upper_ || kind == lower_); }

    TSlotChange Add(int kind);
    TSlotChange Remove(int kind);
    // The button of this kind was pressed: removes it when shown, else adds it.
    TSlotChange Toggle(int kind) { return Shows(kind) ? Remove(kind) : Add(kind); }

private:
    void updateMark();

    int upper_ = -1;
    int lower_ = -1;
    int last_ = -1;
    bool distance_ = false;
};
