#include "chart_picture.h"

#include "chart_plot.h"
#include "workflows/orders/order_chart_pictures.h"

#include <qcustomplot.h>

namespace {

// QCustomPlot's own export (toPixmap, toPainter) switches its painter to "no caching", which also
// draws each line as one polyline: a wide line over a full carrier then takes seconds to stroke.
// Drawing with a plain painter keeps the segment-by-segment lines the window uses (milliseconds).
class TPicturePlot : public QCustomPlot {
public:
    QImage Render(QSize logical, double scale)
    {
        // Cached tick labels are pixmaps at screen resolution: draw the text itself at any scale.
        setPlottingHint(QCP::phCacheLabels, false);
        const QRect old = viewport();
        setViewport(QRect(QPoint(0, 0), logical));
        QImage image(logical * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QCPPainter painter(&image);
        if (scale > 1)
            painter.setMode(QCPPainter::pmNonCosmetic); // lines widen with the scale
        painter.scale(scale, scale);
        draw(&painter);
        painter.end();
        setViewport(old);
        return image;
    }
};

} // namespace

QImage RenderChartPicture(const TChartSeries& series, QSize logical, double scale)
{
    if (logical.isEmpty() || !(scale > 0))
        return {};
    TPicturePlot plot;
    plot.resize(logical);
    SetupChartPlot(plot);
    plot.setInteractions(QCP::Interactions());
    // Crisp lines: the stored pictures are GIFs of at most 256 colours, and a printer's resolution
    // needs no smoothing.
    plot.setNotAntialiasedElements(QCP::aeAll);
    DrawChart(plot, series);
    // A picture without a title gives its room to the chart (a report prints the title beside it).
    if (series.title.isEmpty()) {
        plot.plotLayout()->removeAt(0);
        plot.plotLayout()->simplify();
    }
    return plot.Render(logical, scale);
}

void InstallOrderPicturePainter()
{
    SetChartPainter(RenderChartPicture);
}
