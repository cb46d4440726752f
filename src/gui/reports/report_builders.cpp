#include "report_builders.h"

#include "report_document.h"
#include "report_pictures.h"
#include "report_templates.h"
#include "workflows/reports/movement_summary.h"

namespace {

// The order's samples as the pictures read them; an image the charts cannot lay open gives none.
TChartData chartData(const TReportOrder& order)
{
    return ChartDataFromImage(order.image).value_or(TChartData{});
}

} // namespace

std::unique_ptr<QTextDocument> BuildFiscalReport(TData& data, const TReportPlace& place, int orderNumber,
                                                 Interaction& ui)
{
    const auto order = LoadReportOrder(data, orderNumber, place.dataPath, ui, true);
    if (!order)
        return nullptr;
    const TChartData samples = chartData(*order);
    return PrepareReport(
        place.reportsPath, kFiscalTemplate, FiscalReportData(*order),
        [&](const QString& name, QSize size, double scale) { return FiscalPicture(name, samples, size, scale); }, ui);
}

std::unique_ptr<QTextDocument> BuildMovementReport(TData& data, const TReportPlace& place, int orderNumber,
                                                   Interaction& ui)
{
    const auto order = LoadReportOrder(data, orderNumber, place.dataPath, ui);
    if (!order)
        return nullptr;
    const TChartData samples = chartData(*order);
    const TReportSpan span = MovementSpan(order->file);
    return PrepareReport(
        place.reportsPath, kMovementTemplate, MovementReportData(*order),
        [&](const QString& name, QSize size, double scale) {
            return MovementPicture(name, samples, span.d0, span.d1, size, scale);
        },
        ui);
}

std::unique_ptr<QTextDocument> BuildProtocolReport(TData& data, const TReportPlace& place, int orderNumber,
                                                   Interaction& ui)
{
    const auto order = LoadReportOrder(data, orderNumber, place.dataPath, ui);
    if (!order)
        return nullptr;
    return PrepareReport(place.reportsPath, kProtocolTemplate, ProtocolReportData(*order), {}, ui);
}

std::unique_ptr<QTextDocument> BuildPeriodReport(const TReportPlace& place, const TPeriodReportInput& input,
                                                 const TChartData* block, Interaction& ui)
{
    const TReportData d = PeriodReportData(input, block != nullptr);
    return PrepareReport(
        place.reportsPath, kPeriodTemplate, d,
        [&](const QString& name, QSize size, double scale) {
            const int kind = name == kPeriodPicture1 ? input.upperKind : name == kPeriodPicture2 ? input.lowerKind : -1;
            if (!block || kind == -1 || !d.switches.value(name))
                return QImage();
            return PeriodPicture(kind, input.car, *block, input.periodStart, input.periodEnd, size, scale, nullptr);
        },
        ui);
}

std::unique_ptr<QTextDocument> BuildGradBlank(TData& data, const TReportPlace& place, const QString& carNumber,
                                              const QString& carTypeName, Interaction& ui)
{
    const auto d = GradBlankData(data, carNumber, carTypeName);
    if (!d)
        return nullptr;
    return PrepareReport(place.reportsPath, kGradBlankTemplate, *d, {}, ui);
}
