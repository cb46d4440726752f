#include "fuel_action_rows.h"

#include "core/recorder/calc_datetime.h"
#include "report_text.h"

#include <algorithm>
#include <cstdlib>

std::vector<TReportRow> FuelActionRows(const TFuelActions& actions)
{
    TFuelActions kept;
    std::copy_if(actions.begin(), actions.end(), std::back_inserter(kept),
                 [](const TFuelAction& a) { return a.Amount != 0; });
    std::stable_sort(kept.begin(), kept.end(),
                     [](const TFuelAction& a, const TFuelAction& b) { return a.StartTime < b.StartTime; });
    std::vector<TReportRow> rows;
    for (const TFuelAction& a : kept) {
        TReportRow row;
        PutDateTime(row, "StartDateTime", DateTimeOf(a.StartTime));
        PutDateTime(row, "StopDateTime", DateTimeOf(a.EndTime));
        row.insert("TypeAction", a.Amount > 0 ? QStringLiteral("заправка") : QStringLiteral("слив"));
        PutReal(row, "VolumeAction", std::llabs(qint64(a.Amount)) / 100.0);
        rows.push_back(row);
    }
    return rows;
}

void PutFuelActions(TReportData& data, const TFuelActions& actions)
{
    std::vector<TReportRow> rows = FuelActionRows(actions);
    data.switches["HasFuelActions"] = !rows.empty();
    data.lists["FuelActions"] = std::move(rows);
}
