#include "report_windows.h"
#include "shell/child_frame.h"

#include "charts/frm_kdd_charts.h"
#include "core/settings/config.h"
#include "frm_preview.h"
#include "orders/frm_order_data.h"
#include "refdata/grad_blank_hook.h"
#include "shell/main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QPointer<TfrmPreview>& preview()
{
    static QPointer<TfrmPreview> window;
    return window;
}

// Runs a report in the preview; a report that fails closes the window.
bool runReport(TfrmMain& main, TData& data, const std::function<bool(TfrmPreview&)>& report)
{
    TfrmPreview* window = PreviewWindow(main, data);
    if (report(*window))
        return true;
    ClosePreview();
    return false;
}

TPeriodReportInput periodInput(const TfrmKDDCharts& charts)
{
    TPeriodReportInput in;
    in.header = charts.data()->header;
    FillCarFromHeader(in.car, in.header);
    in.upperKind = charts.chartSlots().Upper();
    in.lowerKind = charts.chartSlots().Lower();
    in.calc = charts.periodStatistics();
    in.periodStart = charts.periodStart();
    in.periodEnd = charts.periodEnd();
    return in;
}

} // namespace

TfrmPreview* PreviewWindow(TfrmMain& main, TData& data)
{
    if (!preview()) {
        preview() = new TfrmPreview(data, {AppConfig().DataPath, AppConfig().ReportsPath}, main.interaction());
        main.addChildWindow(preview());
    }
    BringChildForward(preview());
    return preview();
}

TfrmPreview* CurrentPreview()
{
    return preview();
}

void ClosePreview()
{
    TfrmPreview* window = preview();
    preview() = nullptr;
    if (!window)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

void PrintGradBlank(TfrmMain& main, TData& data, const QString& carNumber, const QString& carTypeName)
{
    runReport(main, data, [&](TfrmPreview& w) { return w.ShowGradBlank(carNumber, carTypeName); });
}

void RegisterReportWindows(TfrmMain& main, TData& data)
{
    TfrmMain* m = &main;
    TData* d = &data;
    TfrmOrderData::reportRunner() = [m, d](int report, int orderNumber) {
        return runReport(*m, *d, [&](TfrmPreview& w) {
            switch (report) {
            case 0:
                return w.ShowFiscalReport(orderNumber);
            case 1:
                return w.ShowMovementReport(orderNumber);
            default:
                return w.ShowProtocolReport(orderNumber);
            }
        });
    };
    TfrmKDDCharts::periodReport() = [m, d](TfrmKDDCharts& charts) {
        if (!charts.data())
            return false;
        const TPeriodReportInput input = periodInput(charts);
        return runReport(*m, *d, [&](TfrmPreview& w) { return w.ShowPeriodReport(input, charts.data()); });
    };
    GradBlankPrinter() = [m, d](const QString& carNumber, const QString& carTypeName) {
        PrintGradBlank(*m, *d, carNumber, carTypeName);
    };
}
