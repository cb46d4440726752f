// The pictures of the order report for a full carrier's series (150,000 samples), drawn at a printer's
// 300 dpi, as the report engine asks for them: the five of one report together.
#include "bench_gui.h"
#include "chart_trip.h"
#include "gui/reports/report_pictures.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FiscalPictures300dpi(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    const TChartData data = ChartTrip(150000);
    for (auto _ : state)
        for (const char* name : {"PictureFT", "PictureST", "PictureRPM", "PictureLT", "PictureDayMove"})
            benchmark::DoNotOptimize(FiscalPicture(name, data, QSize(500, 200), 300.0 / 72));
}
BENCHMARK(BM_FiscalPictures300dpi)->Unit(benchmark::kMillisecond);

} // namespace
