#include "movement_summary.h"

#include "core/recorder/date_time.h"
#include "report_text.h"

namespace {

QString dateAndTime(const QDateTime& t)
{
    return ReportDateText(t) + ' ' + ReportTimeText(t);
}

TReportRow dates(const TKDDFile& file)
{
    TReportRow row;
    row.insert("BeginDate", ReportDateTimeText(file.StartTime()));
    row.insert("EndDate", ReportDateTimeText(file.EndTime()));
    return row;
}

} // namespace

TReportSpan MovementSpan(const TKDDFile& file)
{
    const QDateTime d0 = MidnightOf(file.StartTime().date());
    const QDateTime d1 = WallClockDateTime(file.EndTime().date(), QTime(23, 59));
    return {DaysFromDateTime(d0), DaysFromDateTime(d1)};
}

TReportRow MovementSummary(const TKDDFile& file)
{
    TReportRow row = dates(file);
    const TReportSpan span = MovementSpan(file);
    const QDateTime d0 = DateTimeFromDays(span.d0), d1 = DateTimeFromDays(span.d1);
    PutInteger(row, "SegmentPath", file.DistanceKm(d0, d1));
    row.insert("SegmentBegin", dateAndTime(d0));
    row.insert("SegmentEnd", dateAndTime(d1));
    return row;
}

TReportRow ProtocolSummary(const TKDDFile& file)
{
    TReportRow row = dates(file);
    row.insert("SegmentPath", "0");
    row.insert("SegmentBegin", "0");
    row.insert("SegmentEnd", "0");
    return row;
}
