#include "order_chart_pictures.h"

#include "core/charts/order_chart_series.h"
#include "core/recorder/date_time.h"

#include <QDebug>

namespace {

TChartPainter& painter()
{
    static TChartPainter installed;
    return installed;
}

// The stored pictures keep their order: fuel, path, speed, tachogram, daily movement.
static_assert(int(ocFuel) == ocsFuel && int(ocPath) == ocsPath && int(ocSpeed) == ocsSpeed && int(ocRPM) == ocsRPM &&
              int(ocDayMove) == ocsDayMove && int(ocChartCount) == ocsCount);

} // namespace

void SetChartPainter(TChartPainter p)
{
    painter() = std::move(p);
}

TOrderPictures DrawOrderCharts(const TOrderChartData& c, QSize size)
{
    TOrderPictures pictures;
    const auto series = OrderChartSeries(c);
    for (size_t i = 0; i < series.size(); ++i) {
        if (series[i].empty())
            continue;
        if (!painter()) {
            // The order would be stored without its pictures: say so, never pass it silently.
            qCritical("order pictures: no chart painter installed, the order's chart pictures are not drawn");
            return pictures;
        }
        pictures[i].Image = painter()(series[i], size, 1.0);
    }
    return pictures;
}

void DrawOrderPictures(TOrder& order, const TCalcCar& car, QSize size)
{
    const TOrderChartData data = BuildOrderCharts(order.Samples, car, DaysFromDateTime(order.SeriesStart));
    order.Pictures = DrawOrderCharts(data, size);
    order.SetModified(true);
}
