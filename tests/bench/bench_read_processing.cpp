// Processing a full carrier once its pages have arrived, as "Чтение" does it: the car record, the
// decoding, the fuel events and statistics, the five chart pictures, the data file image, and then
// the save that writes the data file and the order's row with its pictures. Target: under 500 ms.
#include "bench_carrier.h"
#include "bench_db.h"
#include "bench_gui.h"

#include "orders/order_processing.h"

#include "car_store.h"
#include "core/calibration/grad_blob.h"
#include "recorder_store.h"

#include <benchmark/benchmark.h>

namespace {

const QString kCar = QStringLiteral("А123ВС");
const QString kRecorder = QStringLiteral("1.01.0001.9-0000001.2");

QVariantMap CarRow(const TDecodeCar& c)
{
    return {{"CarNumber", kCar},
            {"InUse", 1},
            {"CarTank1Vol", c.CarTank1Vol},
            {"CarTank2Vol", c.CarTank2Vol},
            {"CarUPower", c.CarUPower},
            {"CarSpeedType", c.CarSpeedType},
            {"CarSpeedK", double(c.CarSpeedK)},
            {"CarTachType", c.CarTachType},
            {"CarTachK", double(c.CarTachK)},
            {"CarMinRPM", c.CarMinRPM},
            {"CarMaxIdleRPM", c.CarMaxIdleRPM},
            {"CarMaxRPM", c.CarMaxRPM},
            {"CarIncCriterion", 10},
            {"CarDecCriterion", 10},
            {"AInput6Type", c.AInput6Type}};
}

// The database with the car and its recorder, and the order read from the carrier.
struct ReadSetup : TBenchDb {
    std::unique_ptr<TOrderStorage> storage;
    TOrder order;
    TOrderHeader header;

    bool make()
    {
        if (!open())
            return false;
        storage = std::make_unique<TOrderStorage>(TOrderStorage{*data, dataPath});
        const TDecodeTables tables = benchcarrier::benchTables();
        const bool seeded = data->RunOperation({"E", "E"}, [&] {
            return TCarStore(*data).insert(CarRow(benchcarrier::benchCar())) &&
                   TRecorderStore(*data).insert({{"RegSerNum", kRecorder},
                                                 {"CarNumber", kCar},
                                                 {"Tank1K", GradToHeaderTable(tables.Tank1)},
                                                 {"Tank2K", GradToHeaderTable(tables.Tank2)}});
        });
        if (!seeded)
            return false;
        order.NewOrder(QDateTime::currentDateTime());
        order.Edit([](TOrderFields& f) { f.CarNumber = kCar; });
        if (!SaveOrder(order, *storage))
            return false;
        header.SetCarNumber(kCar);
        header.SetRegSerNum(kRecorder);
        header.SetCarTank1Vol(250);
        header.SetCarTank2Vol(100);
        header.SetTank1K(GradToHeaderTable(tables.Tank1));
        header.SetTank2K(GradToHeaderTable(tables.Tank2));
        header.Seal();
        return true;
    }
};

void BM_ProcessReadCarrier(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    ReadSetup setup;
    if (!setup.make())
        return state.SkipWithError("no database");
    const TProtokolRecords records = benchcarrier::carrier(1);
    TOrder& order = setup.order;
    TOrderContext context{order, *setup.storage, nullptr, {}, {}, {}};
    int result = 0;
    bool saved = true;
    for (auto _ : state) {
        order.OrderHeader = setup.header;
        order.Records = records;
        order.OrderCar = TCarData{};
        order.OrderCar.CarNumber = kCar;
        TakeOrderCar(order, *setup.data, TReadSource::Carrier);
        result = ProcessOrder(context, TReadSource::Carrier);
        saved = SaveOrder(order, *setup.storage) && saved;
    }
    if (result != 0 || !saved)
        state.SkipWithError("the read was not processed and stored");
    state.counters["records"] = double(records.size());
    state.counters["samples"] = double(order.Samples.size());
    state.counters["events"] = double(order.Calc().FuelActions.size());
}
BENCHMARK(BM_ProcessReadCarrier)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
