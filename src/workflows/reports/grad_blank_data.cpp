#include "cars/car_record.h"
#include "report_columns.h"
#include "report_sets.h"
#include "report_text.h"

std::optional<TReportData> GradBlankData(TData& data, const QString& carNumber, const QString& carTypeName)
{
    TCarRecordRows rows;
    if (FindCarRecordRows(data, carNumber, rows) != THeaderFill::Filled)
        return std::nullopt;
    TReportData d;
    d.fields = ReportRowFromDb(rows.car, CarReportColumns());
    d.AddFields(ReportRowFromDb(rows.recorder, RecorderReportColumns()));
    d.fields.insert("CarTypeName", carTypeName);
    return d;
}
