#include "chart_plot.h"

#include "core/charts/chart_kinds.h"

#include <qcustomplot.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kUnixEpochDays = 25569; // 1970-01-01 in days since 1899-12-30

QColor colourOf(TPointColour c)
{
    switch (c) {
    case pcBlue:
        return Qt::blue;
    case pcGrey:
        return QColor(0x80, 0x80, 0x80);
    case pcGreen:
        return QColor(0x00, 0xFF, 0x00);
    case pcRed:
        return Qt::red;
    case pcYellow:
        return Qt::yellow;
    case pcOlive:
        return QColor(0x80, 0x80, 0x00);
    case pcDarkGreen:
        return QColor(0x00, 0x80, 0x00);
    }
    return Qt::blue;
}

void timeAxis(QCPAxis* axis)
{
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeSpec(Qt::UTC);
    ticker->setDateTimeFormat("dd.MM.yy\nhh:mm");
    axis->setTicker(ticker);
}

// A segment is drawn in the colour of the point it leads to; each colour graph keeps its points and
// the points just before them, with one NaN where its run breaks, so no graph carries the others' points.
void addColourGraphs(QCustomPlot& plot, const TChartSeries& s, const QVector<double>& keys)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    bool used[kPointColourCount] = {};
    for (TPointColour c : s.colour)
        used[c] = true;
    for (int c = pcBlue; c < kPointColourCount; ++c) {
        if (!used[c] && !(c == pcBlue && s.x.empty()))
            continue;
        QVector<double> x, y;
        bool broken = true;
        for (size_t i = 0; i < s.y.size(); ++i) {
            if (s.colour[i] == c || (i + 1 < s.y.size() && s.colour[i + 1] == c)) {
                x << keys[qsizetype(i)];
                y << s.y[i];
                broken = false;
            } else if (!broken) {
                x << keys[qsizetype(i)];
                y << nan;
                broken = true;
            }
        }
        QCPGraph* g = plot.addGraph();
        g->setPen(QPen(colourOf(TPointColour(c)), 2));
        g->setData(x, y, true);
        g->setAdaptiveSampling(true);
    }
}

void addArea(QCustomPlot& plot, const TChartSeries& s)
{
    QCPGraph* area = plot.addGraph();
    area->setLineStyle(QCPGraph::lsStepLeft);
    area->setPen(QPen(Qt::blue, 2));
    area->setBrush(QColor(0, 0, 255, 60));
    QVector<double> ax, ay;
    for (size_t i = 0; i < s.areaX.size(); ++i) {
        ax << PlotKey(s.areaX[i]);
        ay << s.areaY[i];
    }
    // The last state lasts to the end of the data.
    if (!ay.isEmpty()) {
        ax << PlotKey(s.bottom.max);
        ay << ay.last();
    }
    area->setData(ax, ay, true);
}

// Day bars labelled with their dates; the value axis reads the seconds as hours and minutes.
void addBars(QCustomPlot& plot, const TChartSeries& s)
{
    auto* bars = new QCPBars(plot.xAxis, plot.yAxis);
    bars->setPen(QPen(colourOf(s.barColour).darker(130)));
    bars->setBrush(colourOf(s.barColour));
    bars->setWidth(0.6 * 86400);
    auto dates = QSharedPointer<QCPAxisTickerText>::create();
    QVector<double> keys, values;
    for (const TChartBar& b : s.bars) {
        keys << PlotKey(b.x);
        values << b.seconds;
        dates->addTick(PlotKey(b.x), b.label);
    }
    bars->setData(keys, values, true);
    plot.xAxis->setTicker(dates);
    auto hours = QSharedPointer<QCPAxisTickerTime>::create();
    hours->setTimeFormat("%h:%m");
    plot.yAxis->setTicker(hours);
}

void addArrow(QCustomPlot& plot, const TChartArrow& a, const QColor& colour)
{
    auto* arrow = new QCPItemLine(&plot);
    arrow->setPen(QPen(colour, 1));
    arrow->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 6, 8));
    arrow->start->setCoords(PlotKey(a.x), a.from);
    arrow->end->setCoords(PlotKey(a.x), a.to);
}

} // namespace

void SetupChartPlot(QCustomPlot& plot)
{
    plot.plotLayout()->insertRow(0);
    plot.plotLayout()->addElement(0, 0,
                                  new QCPTextElement(&plot, QString(), QFont(plot.font().family(), 9, QFont::Bold)));
    plot.axisRect()->setRangeDrag(Qt::Horizontal);
    plot.axisRect()->setRangeZoom(Qt::Horizontal);
    plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot.setNoAntialiasingOnDrag(true);
    // Lines two pixels wide drawn segment by segment take seconds for a full carrier.
    plot.setPlottingHint(QCP::phFastPolylines, true);
    plot.setAntialiasedElements(QCP::aeNone);
}

double PlotKey(double days)
{
    return (days - kUnixEpochDays) * 86400;
}
double DaysOfKey(double key)
{
    return key / 86400 + kUnixEpochDays;
}

void DrawChart(QCustomPlot& plot, const TChartSeries& s)
{
    plot.clearPlottables();
    plot.clearItems();
    if (auto* title = qobject_cast<QCPTextElement*>(plot.plotLayout()->element(0, 0)))
        title->setText(s.title);
    QCPAxis* x = plot.xAxis;
    QCPAxis* y = plot.yAxis;
    if (s.distanceX)
        x->setTicker(QSharedPointer<QCPAxisTicker>::create());
    else
        timeAxis(x);
    y->setTicker(QSharedPointer<QCPAxisTicker>::create());
    x->setTickLabels(s.tickLabels);
    y->setTickLabels(s.tickLabels);

    QVector<double> keys(qsizetype(s.x.size()));
    for (size_t i = 0; i < s.x.size(); ++i)
        keys[qsizetype(i)] = s.distanceX ? s.x[i] : PlotKey(s.x[i]);
    if (IsDigitalKind(s.kind) || !s.areaX.empty())
        addArea(plot, s);
    else
        addColourGraphs(plot, s, keys);
    if (!s.bars.empty())
        addBars(plot, s);
    for (const TChartArrow& a : s.arrows)
        addArrow(plot, a, colourOf(s.arrowColour));
    if (s.idleLine) {
        auto* line = new QCPItemStraightLine(&plot);
        line->setPen(QPen(colourOf(s.idleColour), 2));
        line->setSelectable(false);
        line->point1->setCoords(0, *s.idleLine);
        line->point2->setCoords(1, *s.idleLine);
    }
    x->setRange(s.distanceX ? s.bottom.min : PlotKey(s.bottom.min), s.distanceX ? s.bottom.max : PlotKey(s.bottom.max));
    if (s.left)
        y->setRange(s.left->min, s.left->max);
    else
        y->rescale();
}

void SetChartLineWidth(QCustomPlot& plot, int width)
{
    for (int i = 0; i < plot.graphCount(); ++i) {
        QPen pen = plot.graph(i)->pen();
        pen.setWidth(width);
        plot.graph(i)->setPen(pen);
    }
}

std::optional<double> NearestPointKey(const QCustomPlot& plot, double key)
{
    std::optional<double> nearest;
    // NaN values only break a colour's line (the point there belongs to another colour): true for a
    // point that counts.
    auto take = [&](QCPGraphDataContainer::const_iterator it) {
        if (std::isnan(it->value))
            return false;
        if (!nearest || std::abs(it->key - key) < std::abs(*nearest - key))
            nearest = it->key;
        return true;
    };
    for (int i = 0; i < plot.graphCount(); ++i) {
        const QSharedPointer<QCPGraphDataContainer> points = plot.graph(i)->data();
        // From the first point at or after the key, the nearest point that counts on either side.
        const auto at = points->findBegin(key, false);
        for (auto it = at; it != points->constEnd(); ++it)
            if (take(it))
                break;
        for (auto it = at; it != points->constBegin();)
            if (take(--it))
                break;
    }
    return nearest;
}

void SetupEventStrip(QCustomPlot& plot)
{
    plot.xAxis->setVisible(false);
    plot.yAxis->setVisible(false);
    plot.xAxis->grid()->setVisible(false);
    plot.yAxis->grid()->setVisible(false);
    plot.yAxis->setRange(0, 4);
    plot.axisRect()->setAutoMargins(QCP::msNone);
    plot.axisRect()->setMargins(QMargins(4, 2, 4, 2));
    plot.axisRect()->setRangeDrag(Qt::Horizontal);
    plot.axisRect()->setRangeZoom(Qt::Orientations());
    plot.setInteractions(QCP::iRangeDrag);
    plot.legend->setVisible(true);
    plot.legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    plot.legend->setFont(QFont(plot.font().family(), 7));
    plot.legend->setRowSpacing(0);
    plot.legend->setColumnSpacing(4);
    plot.legend->setMargins(QMargins(2, 0, 2, 0));
    plot.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignRight);
}

void DrawEventStrip(QCustomPlot& plot, const TEventStrip& strip, TAxisRange bottom)
{
    plot.clearGraphs();
    plot.clearItems();
    const struct {
        const std::vector<TStripEvent>* events;
        double height;
        const char* legend;
        const char* word; // the label at each mark
        QCPScatterStyle::ScatterShape shape;
        QColor colour;
    } series[] = {
        {&strip.refuels, 2, "Запр.", "Запр.", QCPScatterStyle::ssTriangle, QColor(0x00, 0xFF, 0x00)},
        {&strip.drains, 1, "Слив", "Слив", QCPScatterStyle::ssTriangleInverted, Qt::red},
        {&strip.switchOffs, 3, "Откл.", "Выкл.", QCPScatterStyle::ssSquare, Qt::darkGray},
    };
    for (const auto& s : series) {
        QCPGraph* g = plot.addGraph();
        g->setName(s.legend);
        g->setLineStyle(QCPGraph::lsNone);
        g->setScatterStyle(QCPScatterStyle(s.shape, s.colour, s.colour, 9));
        QVector<double> x, y;
        for (const TStripEvent& e : *s.events) {
            x << PlotKey(e.x);
            y << s.height;
            // Each mark carries its word, as long as the words stay readable.
            if (s.events->size() > 200)
                continue;
            auto* label = new QCPItemText(&plot);
            label->position->setCoords(PlotKey(e.x), s.height);
            label->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setPadding(QMargins(8, 0, 0, 0));
            label->setText(s.word);
            label->setFont(QFont(plot.font().family(), 7));
        }
        g->setData(x, y, true);
    }
    plot.xAxis->setRange(PlotKey(bottom.min), PlotKey(bottom.max));
}
