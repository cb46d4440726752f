// Period data and the fuel export over a year of 10,000 read-back orders in an embedded database,
// each row carrying a fuel chart picture as real orders do (the period query reads only the grid's
// columns, so the pictures are never fetched).
#include "bench_db.h"

#include "period/fuel_export.h"
#include "period/period_data.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kOrders = 10000;

struct YearDatabase : TBenchDb {
    bool ok = false;

    YearDatabase()
    {
        if (!open() || !data->StartTransaction())
            return;
        QSqlQuery q(data->Connection());
        q.prepare("INSERT INTO T_Orders (OrderState, OrderStartDate, OrderEndDate, StartRecordDate, EndRecordDate, "
                  "CarNumber, PathReal, FuelExpTotal, AverGSM, PathName, FuelGraph) VALUES (3, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?)");
        const QByteArray picture(8192, '\x47');
        const QDateTime yearStart(QDate(2024, 1, 1), QTime(0, 0));
        for (int i = 0; i < kOrders; ++i) {
            const QDateTime start = yearStart.addSecs(qint64(i) * 3000); // spread over 2024
            const QDateTime end = start.addSecs(36 * 3600);
            for (const QVariant& v :
                 {QVariant(start), QVariant(end), QVariant(start), QVariant(end),
                  QVariant(QString("А%1ВС").arg(i % 500, 3, 10, QChar('0'))), QVariant(150.0 + i % 90),
                  QVariant(30.0 + (i % 17) * 0.1), QVariant(20.0 + i % 7), QVariant("Маршрут"), QVariant(picture)})
                q.addBindValue(v);
            if (!q.exec())
                return;
        }
        ok = data->Commit();
    }
};

YearDatabase& yearDatabase()
{
    static YearDatabase db;
    return db;
}

void BM_PeriodDataYear(benchmark::State& state)
{
    YearDatabase& db = yearDatabase();
    if (!db.ok)
        return state.SkipWithError("fixture database not created");
    for (auto _ : state) {
        const PeriodData d = LoadPeriodData(*db.data, QDate(2024, 1, 1), QDate(2024, 12, 31), "", ',');
        if (d.rows.size() != size_t(kOrders))
            return state.SkipWithError("not every order listed");
        db.data->Rollback();
    }
}
BENCHMARK(BM_PeriodDataYear)->Unit(benchmark::kMillisecond);

void BM_FuelExportYear(benchmark::State& state)
{
    YearDatabase& db = yearDatabase();
    if (!db.ok)
        return state.SkipWithError("fixture database not created");
    const QString out = db.dir.filePath("Fuel.txt");
    for (auto _ : state) {
        if (!ExportFuel(*db.data, QDate(2024, 1, 1), QDate(2025, 1, 31), out, db.ui))
            return state.SkipWithError("export failed");
        db.data->Rollback();
    }
    state.counters["bytes"] = double(QFileInfo(out).size());
}
BENCHMARK(BM_FuelExportYear)->Unit(benchmark::kMillisecond);

} // namespace
