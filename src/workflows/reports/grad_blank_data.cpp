#include "data.h"
#include "report_columns.h"
#include "report_sets.h"
#include "report_text.h"

std::optional<TReportData> GradBlankData(TData& data, const QString& carNumber, const QString& carTypeName)
{
    std::optional<TDbRow> row;
    data.SelectOne("SELECT * FROM T_CARS, T_REGISTRATORS WHERE (T_CARS.CarNumber = ?) AND "
                   "(T_REGISTRATORS.CarNumber = ?)",
                   {carNumber, carNumber}, row);
    if (!row || row->values().isEmpty())
        return std::nullopt;
    TReportData d;
    d.fields = ReportRowFromDb(*row, CarReportColumns() + RecorderReportColumns());
    d.fields.insert("CarTypeName", carTypeName);
    return d;
}
