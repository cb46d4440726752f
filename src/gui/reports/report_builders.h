#pragma once
// The five reports prepared from their data: the order report ("Fiscal.html"), the movement report
// ("AutoReport.html"), the protocol report ("Protokol.html"), the period report ("Period.html")
// and the calibration blank ("GradBlank.html"). Each returns nothing after its message (or, for a
// blank without a car, silently).
#include "core/charts/chart_data.h"
#include "workflows/reports/report_sets.h"

#include <QTextDocument>
#include <memory>

class TData;
class Interaction;

struct TReportPlace {
    QString dataPath;    // the data files of orders
    QString reportsPath; // the templates
};

std::unique_ptr<QTextDocument> BuildFiscalReport(TData& data, const TReportPlace& place, int orderNumber,
                                                 Interaction& ui);
std::unique_ptr<QTextDocument> BuildMovementReport(TData& data, const TReportPlace& place, int orderNumber,
                                                   Interaction& ui);
std::unique_ptr<QTextDocument> BuildProtocolReport(TData& data, const TReportPlace& place, int orderNumber,
                                                   Interaction& ui);
// block: the chart window's data; without it no chart is drawn.
std::unique_ptr<QTextDocument> BuildPeriodReport(const TReportPlace& place, const TPeriodReportInput& input,
                                                 const TChartData* block, Interaction& ui);
std::unique_ptr<QTextDocument> BuildGradBlank(TData& data, const TReportPlace& place, const QString& carNumber,
                                              const QString& carTypeName, Interaction& ui);
