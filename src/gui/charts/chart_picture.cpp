#include "chart_picture.h"

#include "chart_plot.h"
#include "workflows/orders/order_chart_pictures.h"

#include <qcustomplot.h>

#include <cmath>

QImage RenderChartPicture(const TChartSeries& series, QSize logical, double scale)
{
    if (logical.isEmpty() || !(scale > 0))
        return {};
    QCustomPlot plot;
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
    const QSize pixels(int(std::lround(logical.width() * scale)), int(std::lround(logical.height() * scale)));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QCPPainter painter(&image);
    painter.scale(scale, scale);
    plot.toPainter(&painter, logical.width(), logical.height());
    return image;
}

void InstallOrderPicturePainter()
{
    SetChartPainter(RenderChartPicture);
}
