// The orders list over 100,000 orders in an embedded database, each row carrying a picture blob as
// real orders do (the list reads only the grid's columns): opening, re-sorting the loaded rows,
// filtering by car and period, and the memory of the loaded rows.
#include "bench_db.h"

#include "workflows/browsing/orders_list.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int kOrders = 100000;

struct ListDatabase : TBenchDb {
    bool ok = false;

    ListDatabase()
    {
        if (!open() || !data->StartTransaction())
            return;
        QSqlQuery q(data->Connection());
        q.prepare("INSERT INTO T_Orders (OrderComplete, DocNum, CarNumber, CarTypeName, OrderStartDate, OrderEndDate, "
                  "Driver1Name, Driver2Name, PathName, FuelGraph) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QByteArray picture(512, '\x47');
        const QDateTime first(QDate(2020, 1, 1), QTime(6, 0));
        for (int i = 0; i < kOrders; ++i) {
            const QDateTime start = first.addSecs(qint64(i) * 1800);
            for (const QVariant& v :
                 {QVariant(i % 3 ? 1 : 0), QVariant(QString("МЛ-%1").arg(i)),
                  QVariant(QString("А%1ВС").arg(i % 800, 3, 10, QChar('0'))), QVariant(QString("КамАЗ-%1").arg(i % 40)),
                  QVariant(start), QVariant(start.addSecs(30 * 3600)), QVariant(QString("Водитель %1").arg(i % 300)),
                  QVariant("Сменщик"), QVariant("Москва — Тверь"), QVariant(picture)})
                q.addBindValue(v);
            if (!q.exec())
                return;
        }
        ok = data->Commit();
    }
};

ListDatabase& listDatabase()
{
    static ListDatabase db;
    return db;
}

// Heap in use, large blocks (mapped separately) included.
size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_OrdersListOpen(benchmark::State& state)
{
    ListDatabase& db = listDatabase();
    if (!db.ok)
        return state.SkipWithError("fixture database not created");
    double megabytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        TOrdersList list(*db.data, db.ui);
        list.LoadOrders();
        if (list.Rows().size() != size_t(kOrders))
            return state.SkipWithError("not every order listed");
        megabytes = double(heapInUse() - before) / (1024 * 1024);
        db.data->Rollback();
    }
    state.counters["rows_MB"] = megabytes;
}
BENCHMARK(BM_OrdersListOpen)->Unit(benchmark::kMillisecond);

void BM_OrdersListResort(benchmark::State& state)
{
    ListDatabase& db = listDatabase();
    if (!db.ok)
        return state.SkipWithError("fixture database not created");
    TOrdersList list(*db.data, db.ui);
    list.LoadOrders();
    db.data->Rollback();
    const int column = int(state.range(0));
    for (auto _ : state) {
        list.SortBy(column);
        state.PauseTiming();
        list.SortBy(olDocNum == column ? olStartDate : olDocNum);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OrdersListResort)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_OrdersListFilterCarAndPeriod(benchmark::State& state)
{
    ListDatabase& db = listDatabase();
    if (!db.ok)
        return state.SkipWithError("fixture database not created");
    TOrderFilter filter;
    filter.carNumber = "А01";
    filter.usePeriod = true;
    filter.from = QDate(2021, 1, 1);
    filter.to = QDate(2022, 12, 31);
    size_t listed = 0;
    for (auto _ : state) {
        TOrdersList list(*db.data, db.ui);
        list.SetFilter(filter);
        listed = list.Rows().size();
        db.data->Rollback();
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_OrdersListFilterCarAndPeriod)->Unit(benchmark::kMillisecond);

} // namespace
