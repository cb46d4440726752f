#include "grad_plot.h"

#include <qcustomplot.h>

namespace {

QCustomPlot* NewPlot(const QString& title, bool bold, QWidget* parent)
{
    auto* plot = new QCustomPlot(parent);
    plot->plotLayout()->insertRow(0);
    QFont font = plot->font();
    font.setBold(bold);
    plot->plotLayout()->addElement(0, 0, new QCPTextElement(plot, title, font));
    plot->legend->setVisible(false);
    return plot;
}

QCPScatterStyle Marks(QCPScatterStyle::ScatterShape shape, const QColor& pen, const QColor& fill, int size)
{
    return QCPScatterStyle(shape, QPen(pen), QBrush(fill), size);
}

} // namespace

QCustomPlot* NewTankPlot(const QString& title, QWidget* parent)
{
    QCustomPlot* plot = NewPlot(title, false, parent);
    plot->yAxis->setLabel("Уровень топлива, л");
    return plot;
}

void DrawTankPlot(QCustomPlot& plot, const TGradChart& chart, bool showLabels)
{
    plot.clearPlottables();
    plot.clearItems();
    plot.xAxis->setLabel(chart.axisTitle);
    plot.yAxis->setRange(0, chart.tankVolume > 0 ? chart.tankVolume : 1);
    if (!chart.points.empty()) {
        // A curve keeps the points in the order drawn, as the line runs through them.
        auto* line = new QCPCurve(plot.xAxis, plot.yAxis);
        line->setPen(QPen(Qt::blue, 2));
        line->setScatterStyle(Marks(QCPScatterStyle::ssSquare, Qt::blue, Qt::cyan, 3));
        auto* ends = new QCPGraph(plot.xAxis, plot.yAxis);
        ends->setLineStyle(QCPGraph::lsNone);
        ends->setScatterStyle(Marks(QCPScatterStyle::ssSquare, Qt::red, Qt::red, 3));
        double lo = chart.points.front().x, hi = lo;
        for (const TGradChartPoint& p : chart.points) {
            line->addData(p.x, p.y);
            if (p.extension)
                ends->addData(p.x, p.y);
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
            auto* label = new QCPItemText(&plot);
            label->position->setCoords(p.x, p.y);
            label->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
            label->setText(p.label);
            label->setColor(p.extension ? Qt::red : Qt::blue);
            label->setVisible(showLabels);
        }
        const double margin = hi > lo ? (hi - lo) * 0.05 : 1;
        plot.xAxis->setRange(lo - margin, hi + margin);
    }
    plot.replot();
}

QCustomPlot* NewTemperaturePlot(QWidget* parent)
{
    QCustomPlot* plot = NewPlot("График градуировки", true, parent);
    plot->xAxis->setLabel("Вольты");
    plot->yAxis->setLabel("Градусы");
    return plot;
}

void DrawTemperaturePlot(QCustomPlot& plot, const std::vector<std::pair<double, double>>& points)
{
    plot.clearPlottables();
    auto* graph = plot.addGraph();
    graph->setPen(QPen(Qt::blue));
    graph->setScatterStyle(Marks(QCPScatterStyle::ssDiamond, Qt::blue, Qt::blue, 7));
    for (const auto& [x, y] : points)
        graph->addData(x, y);
    plot.rescaleAxes();
    plot.replot();
}
