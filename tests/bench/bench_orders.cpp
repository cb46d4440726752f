// Storing and loading a read order: its data file with a full carrier's series (150 000 samples),
// its five chart pictures as GIF, and its row in an embedded database. The GIF encoding and the
// drawing of the pictures are measured on their own as well.
#include "orders/gif_encoder.h"
#include "orders/order_chart_pictures.h"
#include "orders/order_storage.h"

#include "core/interfaces/interaction.h"
#include "data.h"
#include "db_create.h"
#include "schema_upgrade.h"

#include "bench_db.h"
#include "bench_gui.h"
#include <QDir>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr size_t kSamples = 150000;

TKDDData Series()
{
    TKDDData d(kSamples);
    for (size_t i = 0; i < kSamples; ++i) {
        TKDDSample& s = d[i];
        const bool moving = i % 200 < 150;
        s.Flags = sfData | sfNew | (moving ? sfEngine | sfMoving : 0u);
        s.Speed = moving ? uint16_t(30 + i % 60) : 0;
        s.RPM = moving ? uint16_t(900 + i % 1200) : 0;
        s.Path = uint32_t(i * 600);
        s.Tank1 = int32_t(20000 - (i * 7) % 15000);
    }
    return d;
}

TCalcCar Car()
{
    TCalcCar car;
    car.CarTank1Vol = 250;
    car.CarSpeedType = car.CarTachType = 1;
    car.CarBestRPM = 1600;
    return car;
}

// A read order in state "Считано" with its samples and freshly drawn pictures.
TOrder ReadOrder()
{
    TOrder order;
    order.NewOrder(QDateTime::currentDateTime());
    order.Samples = Series();
    order.SeriesStart = QDateTime(QDate(2026, 1, 5), QTime(8, 0));
    order.SeriesEnd = order.SeriesStart.addSecs(qint64(kSamples) * 60);
    order.OrderHeader.SetCarNumber("А123ВС77");
    DrawOrderPictures(order, Car());
    order.SetOrderState(osRead);
    return order;
}

void BM_DrawOrderPictures(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    TOrder order;
    order.Samples = Series();
    order.SeriesStart = QDateTime(QDate(2026, 1, 5), QTime(8, 0));
    for (auto _ : state)
        DrawOrderPictures(order, Car());
}
BENCHMARK(BM_DrawOrderPictures)->Unit(benchmark::kMillisecond);

void BM_EncodeOrderPicturesGif(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    const TOrder order = ReadOrder();
    for (auto _ : state)
        for (const TOrderPicture& p : order.Pictures)
            benchmark::DoNotOptimize(EncodeGif(p.Image));
}
BENCHMARK(BM_EncodeOrderPicturesGif)->Unit(benchmark::kMillisecond);

// The car and its recorder made known (the silent user would answer No to every question), and
// the order saved once as a new order of that car.
bool StoreNewOrder(TBenchDb& db, TOrder& order, const QString& car, const QString& recorder)
{
    db.data->Exec("INSERT INTO T_Cars (CarNumber, CarTank1Vol) VALUES (?, 250)", {car});
    db.data->Exec("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES (?, ?)", {recorder, car});
    db.data->Commit();
    const int state = order.State();
    order.SetOrderState(osCreated);
    order.Edit([&car](TOrderFields& f) { f.CarNumber = car; });
    TOrderStorage storage{*db.data, db.dataPath};
    const bool saved = SaveOrder(order, storage);
    order.SetOrderState(state);
    return saved;
}

// The save of a read order: a data file, five pictures encoded, the row updated and committed.
void BM_SaveReadOrder(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    TBenchDb db;
    TOrder order = ReadOrder();
    if (!db.open() || !StoreNewOrder(db, order, "А123ВС77", "1.11.1111.1-1111111.1"))
        return state.SkipWithError("no database");
    TOrderStorage storage{*db.data, db.dataPath};
    for (auto _ : state)
        if (!SaveOrder(order, storage))
            return state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveReadOrder)->Unit(benchmark::kMillisecond);

// A load as the window does it: the row with its pictures, the pictures decoded for showing.
void BM_LoadOrderWithPictures(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    TBenchDb db;
    TOrder order = ReadOrder();
    order.Samples.clear();
    if (!db.open() || !StoreNewOrder(db, order, "Б1", "2.22.2222.2-2222222.2"))
        return state.SkipWithError("no database");
    TOrderStorage storage{*db.data, db.dataPath};
    for (auto _ : state) {
        TOrder loaded;
        if (!LoadOrder(loaded, order.OrderNumber, storage))
            return state.SkipWithError("load failed");
        for (const TOrderPicture& p : loaded.Pictures)
            benchmark::DoNotOptimize(p.Shown());
    }
}
BENCHMARK(BM_LoadOrderWithPictures)->Unit(benchmark::kMillisecond);

} // namespace
