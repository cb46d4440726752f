// Decoding a full carrier: pages 128 ... 8191, 44 records a page = 354,816 records, about
// 118,000 one-minute samples; 4x and 16x show that the time grows linearly (16x reaches the
// series cap of 1,000,000 samples, so its records past the cap are not decoded).
#include "bench_carrier.h"
#include "core/calibration/grad_table.h"
#include "core/decoding/protocol_decoder.h"
#include "core/fuel/calc_statistics.h"
#include "core/fuel/fuel_events.h"
#include "trip/trip_generator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchcarrier;

void BM_DecodeCarrier(benchmark::State& state)
{
    const TProtokolRecords records = carrier(size_t(state.range(0)));
    const TDecodeCar car = benchCar();
    const TDecodeTables tables = benchTables();
    TKDDData samples;
    double end = 0, start = 0;
    for (auto _ : state) {
        DecodeProtocol(records, car, tables, {}, samples, end, start);
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["records"] = double(records.size());
    state.counters["samples"] = double(samples.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(records.size()));
}
BENCHMARK(BM_DecodeCarrier)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

// The whole computation of an order read: decoding, filters and fuel events, statistics.
void BM_DecodeAndCalculate(benchmark::State& state)
{
    const TProtokolRecords records = carrier(size_t(state.range(0)));
    const TDecodeCar car = benchCar();
    const TDecodeTables tables = benchTables();
    TCalcCar calcCar;
    calcCar.CarTank1Vol = car.CarTank1Vol;
    calcCar.CarTank2Vol = car.CarTank2Vol;
    calcCar.CarIncCriterion = 10;
    calcCar.CarDecCriterion = 10;
    calcCar.CarSpeedType = car.CarSpeedType;
    calcCar.CarTachType = car.CarTachType;
    const TFilterSettings filters = DefaultFilterSettings();
    TKDDData samples;
    TProtokolCalcData calc;
    for (auto _ : state) {
        double end = 0, start = 0, from = 0, to = 0;
        DecodeProtocol(records, car, tables, {}, samples, end, start);
        MarkFuelEvents(samples, calcCar, filters);
        CalcStatistics(samples, calcCar, calc, from, to, start);
        benchmark::DoNotOptimize(calc.PathReal);
    }
    state.counters["samples"] = double(samples.size());
    state.counters["events"] = double(calc.FuelActions.size());
}
BENCHMARK(BM_DecodeAndCalculate)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
