#include "report_pictures.h"

#include "charts/chart_picture.h"
#include "core/charts/period_chart_series.h"
#include "core/charts/report_chart_series.h"

namespace {

QImage render(const std::optional<TChartSeries>& series, QSize logical, double scale)
{
    return series ? RenderChartPicture(*series, logical, scale) : QImage();
}

} // namespace

QImage FiscalPicture(const QString& name, const TChartData& data, QSize logical, double scale)
{
    return render(FiscalChartSeries(name, data), logical, scale);
}

QImage MovementPicture(const QString& name, const TChartData& data, double d0, double d1, QSize logical, double scale)
{
    return render(MovementChartSeries(name, data, d0, d1), logical, scale);
}

QImage PeriodPicture(int kind, const TCarData& car, const TChartData& data, double start, double end, QSize logical,
                     double scale, QString* title)
{
    if (title)
        title->clear();
    if (kind < 1 || kind > 14)
        return {};
    TChartSeries series = PeriodChartSeries(kind, car, data, start, end);
    if (title)
        *title = series.title;
    // The report prints the title beside the picture ("Chart1Title", "Chart2Title").
    series.title.clear();
    return RenderChartPicture(series, logical, scale);
}
