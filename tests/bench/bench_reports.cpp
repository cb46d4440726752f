// Preparing reports as the preview does: the order report of a stored order with its five
// pictures, and the protocol report of a full carrier's series, each from an embedded database and
// a data file. The process's peak memory is reported with the protocol report (run it alone:
// --benchmark_filter=BM_ProtocolReport).
#include "bench_carrier.h"
#include "bench_db.h"
#include "bench_gui.h"
#include "core/fuel/fuel_actions_blob.h"
#include "gui/reports/report_builders.h"
#include "trip_file.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// An embedded database with one read order whose data file holds the given series.
struct TReportBench {
    TBenchDb db;
    TReportPlace place;
    int order = 0;

    bool open(const TKDDData& samples, double start, double end)
    {
        if (!db.open())
            return false;
        place = {db.dataPath, db.dir.filePath("Reports")};
        TOrderHeader header;
        header.SetCarNumber("А123ВС77");
        header.SetCarTank1Vol(250);
        const QString file = tripfile::WriteDataFile(place.dataPath, {samples, start, end}, header);
        TFuelActions actions;
        for (int i = 0; i < 12; ++i)
            actions.push_back({start + i * 0.3, start + i * 0.3 + 0.01, i % 3 ? 4000 : -1500});
        std::optional<TDbRow> row;
        db.data->SelectOne("INSERT INTO T_Orders (CarNumber, OrderFileName, FuelActions, AverGSM, PathReal) "
                           "VALUES (?, ?, ?, ?, ?) RETURNING OrderUID",
                           {"А123ВС77", QFileInfo(file).fileName(), FuelActionsToBlob(actions), 11.5, 812.0}, row);
        db.data->Commit();
        order = row ? row->integer("OrderUID") : 0;
        return !file.isEmpty() && order > 0;
    }
};

// A working day of the bench car: about 1 400 samples.
const char* const kWorkingDay = "start 2026-01-05 06:00\ntank1 200\ndrive 240 70 14\nidle 15 2\npark 60\n"
                                "refuel 60 4\ndrive 300 60 12\ndrain 10 2\npark 600\n";

void BM_FiscalReport(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    const tripfile::Trip day = tripfile::Decode(kWorkingDay);
    TReportBench bench;
    if (!bench.open(day.samples, day.start, day.end))
        return state.SkipWithError("no database");
    for (auto _ : state) {
        const auto document = BuildFiscalReport(*bench.db.data, bench.place, bench.order, bench.db.ui);
        if (!document)
            return state.SkipWithError("not prepared");
        benchmark::DoNotOptimize(document->pageCount()); // laid out as the preview lays it out
        bench.db.data->Rollback();
    }
}
BENCHMARK(BM_FiscalReport)->Unit(benchmark::kMillisecond);

void BM_ProtocolReport(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    TKDDData samples;
    double start = 0, end = 0;
    if (!DecodeProtocol(benchcarrier::carrier(1), benchcarrier::benchCar(), benchcarrier::benchTables(), {}, samples,
                        end, start))
        return state.SkipWithError("no series");
    TReportBench bench;
    if (!bench.open(samples, start, end))
        return state.SkipWithError("no database");
    int pages = 0;
    for (auto _ : state) {
        const auto document = BuildProtocolReport(*bench.db.data, bench.place, bench.order, bench.db.ui);
        if (!document)
            return state.SkipWithError("not prepared");
        pages = document->pageCount();
        bench.db.data->Rollback();
    }
    state.counters["samples"] = double(samples.size());
    state.counters["pages"] = pages;
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_ProtocolReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
