#pragma once
// The movement summary row of the movement and protocol reports: BeginDate, EndDate (the data
// file's first and last sample time), SegmentPath (km), SegmentBegin, SegmentEnd.
#include "report_data.h"

#include "core/files/kdd_file.h"

// The days the movement report covers: from midnight of the first sample's day to 23:59 of the
// last sample's day (days since 1899-12-30).
struct TReportSpan {
    double d0 = 0, d1 = 0;
};
TReportSpan MovementSpan(const TKDDFile& file);

// The movement report's row: the span with its distance.
TReportRow MovementSummary(const TKDDFile& file);
// The protocol report's row: the same dates, no span ("0").
TReportRow ProtocolSummary(const TKDDFile& file);
