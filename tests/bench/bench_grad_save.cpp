// Saving a calibration window's tables: two tables of 20 points into the recorder's row of a car in
// a database holding 2,000 cars and recorders, committed (the target is well under 100 ms).
#include "bench_db.h"

#include "calibration/grad_editor.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCars = 2000;

struct FleetDatabase : TBenchDb {
    bool ok = false;

    FleetDatabase()
    {
        if (!open())
            return;
        for (int i = 0; i < kCars; ++i) {
            const QString car = QString("C%1").arg(i, 5, 10, QChar('0'));
            if (!data->Exec("INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarTank2Vol, CarUPower) VALUES (?, 300, 200, "
                            "2400)",
                            {car}) ||
                !data->Exec("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES (?, ?)", {"R" + car, car}))
                return;
        }
        ok = data->Commit();
    }
};

void BM_SaveCalibrationTables(benchmark::State& state)
{
    static FleetDatabase db;
    if (!db.ok) {
        state.SkipWithError("database not prepared");
        return;
    }
    TGrad points(20);
    for (int i = 0; i < 20; ++i)
        points[i] = {1000.0L + 2000 * i, 0, 27.5, 0, 0, 13107};
    TGradEditor editor(*db.data, db.ui);
    editor.loadFromRecorder("C01000", points, {}, points);
    int n = 0;
    for (auto _ : state) {
        editor.setValue(1, 5, ++n);
        if (!editor.save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveCalibrationTables)->Unit(benchmark::kMillisecond);

} // namespace
