#pragma once
// The data each report's template reads, filled from the order, its data file, the period of the
// chart window or the car.
#include "report_data.h"
#include "report_order.h"

#include "core/fuel/protokol_calc_data.h"
#include "core/recorder/car_data.h"
#include "core/recorder/order_header.h"

class TData;

// The picture switches of the period report: PictureChart1 (upper slot), PictureChart2 (lower).
extern const QString kPeriodPicture1, kPeriodPicture2;

// Every order report: the order row (every T_Orders column by name).
TReportData OrderReportData(const TReportOrder& order);
// The order report: the order row and the list FuelActions from the row's stored events.
TReportData FiscalReportData(const TReportOrder& order);
// The movement report: the order row and the movement summary.
TReportData MovementReportData(const TReportOrder& order);
// The protocol report: the order row, the list Protocol and the summary.
TReportData ProtocolReportData(const TReportOrder& order);

// What the chart window gives the period report.
struct TPeriodReportInput {
    TCarData car;
    TOrderHeader header;
    int lowerKind = -1, upperKind = -1; // -1: an empty slot
    TProtokolCalcData calc;
    double periodStart = 0, periodEnd = 0;
};
// The period row, the list FuelActions, Chart1Title / Chart2Title and the picture switches (a
// picture is shown when its slot holds a chart and there is a data block).
TReportData PeriodReportData(const TPeriodReportInput& input, bool hasData);
// The period row alone.
TReportRow PeriodReportRow(const TPeriodReportInput& input);

// The calibration blank: the joined T_Cars and T_Registrators row of the car and CarTypeName.
// Nothing (and no message) when the car or its recorder has no row.
std::optional<TReportData> GradBlankData(TData& data, const QString& carNumber, const QString& carTypeName);
