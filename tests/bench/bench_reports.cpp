// Preparing reports as the preview does: the order report of a stored order with its five
// pictures, and the protocol report of a full carrier's series, each from an embedded database and
// a data file. The process's peak memory is reported with the protocol report (run it alone:
// --benchmark_filter=BM_ProtocolReport).
#include "bench_carrier.h"
#include "core/files/kdd_file.h"
#include "core/fuel/fuel_actions_blob.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/date_time.h"
#include "data.h"
#include "db_create.h"
#include "gui/reports/report_builders.h"
#include "schema_upgrade.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// The report pictures are drawn by chart widgets, which need a QApplication.
bool WidgetsReady()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "kem-bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// An embedded database with one read order whose data file holds the given series.
struct TReportBench {
    QTemporaryDir dir;
    SilentInteraction ui;
    std::unique_ptr<TData> data;
    TReportPlace place;
    int order = 0;

    bool open(const TKDDData& samples, double start, double end)
    {
        const QString path = dir.filePath("Kem_M.fdb");
        place = {dir.filePath("Data"), dir.filePath("Reports")};
        QDir().mkpath(place.dataPath);
        QString error, file;
        TOrderHeader header;
        header.SetCarNumber("А123ВС77");
        header.SetCarTank1Vol(250);
        if (!CreateDatabase(path, "SYSDBA", "plumbline", error) ||
            !SaveDataFile(place.dataPath, header, samples, nullptr, DateTimeFromDays(start), DateTimeFromDays(end),
                          &file))
            return false;
        data = std::make_unique<TData>(ui);
        if (!data->Open(path))
            return false;
        UpgradeSchema(*data);
        TFuelActions actions;
        for (int i = 0; i < 12; ++i)
            actions.push_back({start + i * 0.3, start + i * 0.3 + 0.01, i % 3 ? 4000 : -1500});
        std::optional<TDbRow> row;
        data->SelectOne("INSERT INTO T_Orders (CarNumber, OrderFileName, FuelActions, AverGSM, PathReal) "
                        "VALUES (?, ?, ?, ?, ?) RETURNING OrderUID",
                        {"А123ВС77", QFileInfo(file).fileName(), FuelActionsToBlob(actions), 11.5, 812.0}, row);
        data->Commit();
        order = row ? row->integer("OrderUID") : 0;
        return order > 0;
    }
};

// A working day of the bench car: about 1 400 samples.
TKDDData DaySeries(double& start, double& end)
{
    TTripScenario sc;
    QString error;
    ParseTripScenario("start 2026-01-05 06:00\ntank1 200\ndrive 240 70 14\nidle 15 2\npark 60\nrefuel 60 4\n"
                      "drive 300 60 12\ndrain 10 2\npark 600\n",
                      sc, error);
    const TTrip trip = GenerateTrip(sc, benchcarrier::benchCar(), benchcarrier::benchTables());
    TKDDData samples;
    DecodeProtocol(trip.records, benchcarrier::benchCar(), benchcarrier::benchTables(), {}, samples, end, start);
    return samples;
}

void BM_FiscalReport(benchmark::State& state)
{
    if (!WidgetsReady())
        return state.SkipWithError("no QApplication");
    double start = 0, end = 0;
    TReportBench bench;
    if (!bench.open(DaySeries(start, end), start, end))
        return state.SkipWithError("no database");
    for (auto _ : state) {
        const auto document = BuildFiscalReport(*bench.data, bench.place, bench.order, bench.ui);
        if (!document)
            return state.SkipWithError("not prepared");
        benchmark::DoNotOptimize(document->pageCount()); // laid out as the preview lays it out
        bench.data->Rollback();
    }
}
BENCHMARK(BM_FiscalReport)->Unit(benchmark::kMillisecond);

void BM_ProtocolReport(benchmark::State& state)
{
    if (!WidgetsReady())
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
        const auto document = BuildProtocolReport(*bench.data, bench.place, bench.order, bench.ui);
        if (!document)
            return state.SkipWithError("not prepared");
        pages = document->pageCount();
        bench.data->Rollback();
    }
    state.counters["samples"] = double(samples.size());
    state.counters["pages"] = pages;
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_ProtocolReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
