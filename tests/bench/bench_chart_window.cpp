// The chart window and the data file information over a full carrier's series (150,000 samples):
// opening with the first drawing, and a zoom or scroll step with the period statistics recomputed
// and both charts redrawn.
#include "bench_gui.h"
#include "chart_trip.h"
#include "charts/chart_windows.h"
#include "charts/frm_kdd_info.h"
#include "core/interfaces/interaction.h"

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

namespace {

constexpr int kSamples = 150000;

const QByteArray& carrierImage()
{
    static const QByteArray image = ChartTripImage(kSamples);
    return image;
}

TChartOrder car()
{
    return {ChartTripCar()};
}

void drawNow(TfrmKDDCharts& w)
{
    for (QCustomPlot* p : w.charts)
        if (p->isVisibleTo(&w))
            p->replot(QCustomPlot::rpImmediateRefresh);
    w.chartStrip->replot(QCustomPlot::rpImmediateRefresh);
}

void BM_ChartWindowOpen(benchmark::State& state)
{
    GuiReady();
    SilentInteraction ui;
    TChartSource source;
    source.stream = &carrierImage();
    for (auto _ : state) {
        std::unique_ptr<TfrmKDDCharts> w(ShowChartWindow(source, car(), ui));
        w->resize(780, 614);
        drawNow(*w);
    }
}
BENCHMARK(BM_ChartWindowOpen)->Unit(benchmark::kMillisecond);

// Zoom in, scroll right, scroll left, zoom out, one step an iteration; draw: redraw at once.
void zoomSteps(benchmark::State& state, bool draw)
{
    GuiReady();
    SilentInteraction ui;
    TChartSource source;
    source.stream = &carrierImage();
    std::unique_ptr<TfrmKDDCharts> w(ShowChartWindow(source, car(), ui));
    w->resize(780, 614);
    w->PressChartButton(0); // speed above tank 1
    drawNow(*w);
    int step = 0;
    for (auto _ : state) {
        switch (step++ % 4) {
        case 0:
            w->ZoomIn(0);
            break;
        case 1:
            w->ScrollRight(0);
            break;
        case 2:
            w->ScrollLeft(0);
            break;
        default:
            w->ZoomOut(0);
            break;
        }
        if (draw)
            drawNow(*w);
    }
}

void BM_ChartWindowZoomStep(benchmark::State& state)
{
    zoomSteps(state, true);
}
BENCHMARK(BM_ChartWindowZoomStep)->Unit(benchmark::kMillisecond);

// The same steps without drawing: the axis rules, the other chart and the strip aligned, and the
// period statistics recomputed (drawing is coalesced into the next paint).
void BM_ChartWindowZoomStepRules(benchmark::State& state)
{
    zoomSteps(state, false);
}
BENCHMARK(BM_ChartWindowZoomStepRules)->Unit(benchmark::kMillisecond);

void BM_DataFileInfoOpen(benchmark::State& state)
{
    GuiReady();
    SilentInteraction ui;
    for (auto _ : state) {
        std::unique_ptr<TfrmKDDInfo> w(ShowDataFileInfo(&carrierImage(), ui));
        w->grab(); // the first page drawn
    }
}
BENCHMARK(BM_DataFileInfoOpen)->Unit(benchmark::kMillisecond);

} // namespace
