#pragma once
// The data block of the chart window: the order header, the section header's car values and the
// samples with every field (counters and inputs included), taken from a data file image.
#include "core/decoding/kdd_sample.h"
#include "core/recorder/order_header.h"

#include <QByteArray>
#include <optional>

struct TChartData {
    QByteArray block; // the image as handed over
    TOrderHeader header;
    TKDDData samples;         // the whole samples inside the block
    quint32 claimedCount = 0; // the count the section header claims
    double firstTime = 0;     // date-time of sample 0 (days since 1899-12-30)
    int interval = 60;        // seconds between samples
    bool tank2 = false, speed = false, tach = false;
    quint32 tank1Vol = 0, tank2Vol = 0; // litres
    quint32 maxIdleRPM = 0;

    double SampleTime(size_t i) const { return firstTime + double(i) * interval / 86400.0; }
    double LastSampleTime() const { return samples.empty() ? firstTime : SampleTime(samples.size() - 1); }
    // The block holds fewer samples than its header claims.
    bool Truncated() const { return samples.size() < claimedCount; }
};

// Nothing when the block is shorter than its headers or its first sample time makes no date.
std::optional<TChartData> ChartDataFromImage(const QByteArray& image);

// The interval of a section's interval code in seconds (codes beyond 3 count as one minute).
int IntervalSeconds(quint8 code);
