#include "core/fuel/fuel_actions_blob.h"
#include "fuel_action_rows.h"
#include "movement_summary.h"
#include "protocol_rows.h"
#include "report_columns.h"
#include "report_sets.h"
#include "report_text.h"

TReportData OrderReportData(const TReportOrder& order)
{
    TReportData d;
    d.fields = ReportRowFromDb(order.row, OrderReportColumns(), OrderHourColumns());
    return d;
}

TReportData FiscalReportData(const TReportOrder& order)
{
    TReportData d = OrderReportData(order);
    PutFuelActions(d, FuelActionsFromBlob(order.row.bytes("FuelActions")));
    return d;
}

TReportData MovementReportData(const TReportOrder& order)
{
    TReportData d = OrderReportData(order);
    d.AddFields(MovementSummary(order.file));
    return d;
}

TReportData ProtocolReportData(const TReportOrder& order)
{
    TReportData d = OrderReportData(order);
    d.AddFields(ProtocolSummary(order.file));
    d.lists["Protocol"] = ProtocolRows(order.file);
    return d;
}
