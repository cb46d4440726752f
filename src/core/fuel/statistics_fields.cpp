#include "core/fuel/statistics_fields.h"

#include <stdexcept>

namespace {
using F = TStatisticFormat;
using N = TStatisticNeeds;
using C = TProtokolCalcData;
} // namespace

const std::vector<TStatisticField>& StatisticFields()
{
    static const std::vector<TStatisticField> fields = {
        {"edtAverSpeed", F::Integer, N::SpeedSensor, &C::AverSpeed,
         "Средняя скорость без стоянок (км/ч):", "Средняя скорость без стоянок (км/ч):"},
        {"edtAverSpeedTotal", F::Integer, N::SpeedSensor, &C::AverSpeedTotal,
         "Средняя скорость со стоянками (км/ч):", "Средняя скорость со стоянками (км/ч):"},
        {"edtMaxSpeed", F::Integer, N::SpeedSensor, &C::MaxSpeed,
         "Максимальная скорость (км/ч):", "Максимальная скорость (км/ч):"},
        {"edtPathReal", F::Integer, N::SpeedSensor, &C::PathReal,
         "Реально пройденное расстояние (км):", "Реально пройденное расстояние (км):"},
        {"edtPathRol", F::Integer, N::SpeedSensor, &C::PathRol,
         "Путь, пройденный накатом (км):", "Путь, пройденный накатом (км):"},
        {"edtStopTime", F::Hours, N::SpeedSensor, &C::StopTime, "Общее время стоянок (ч):", "Общее время стоянок (ч):"},
        {"edtRolTime", F::Hours, N::SpeedSensor, &C::RolTime, "Время езды накатом (ч):", "Время езды накатом (ч):"},
        {"edtAverGSM", F::Decimal, N::SpeedSensor, nullptr,
         "средний расход топлива (л/100км):", "средний расход топлива (л/100км):"},
        {"edtTotalTime", F::Hours, N::Nothing, &C::TotalTime,
         "Общее время регистрации (ч):", "Общее время регистрации (ч):"},
        {"edtEngineActiveTime", F::Hours, N::Tachometer, &C::EngineActiveTime,
         "Время работы двигателя (ч):", "Время работы двигателя (ч):"},
        {"edtEngineIdleTime", F::Hours, N::Tachometer, &C::EngineIdleTime,
         "Время работы двигателя на ХХ (ч):", "Время работы двигателя на ХХ (ч):"},
        {"edtAverRPM", F::Integer, N::Tachometer, &C::AverRPM,
         "Средние обороты двиг. (при работе) (об./мин):", "Ср. обороты двиг. (при работе) (об./мин):"},
        {"edtStartFuelVol1", F::Litres, N::Nothing, &C::StartFuelVol1, "на начало регистрации (л):", "на начало (л):"},
        {"edtEndFuelVol1", F::Litres, N::Nothing, &C::EndFuelVol1, "на конец регистрации (л):", "на конец (л):"},
        {"edtStartFuelVol2", F::Litres, N::SecondTank, &C::StartFuelVol2,
         "на начало регистрации (л):", "на начало (л):"},
        {"edtEndFuelVol2", F::Litres, N::SecondTank, &C::EndFuelVol2, "на конец регистрации (л):", "на конец (л):"},
        {"edtFuelExpTotal", F::Litres, N::Nothing, &C::FuelExpTotal, "общий (л):", "общий (л):"},
        {"edtFuelExpIdle", F::Litres, N::Nothing, &C::FuelExpIdle,
         "на холостых оборотах (л):", "на холостых оборотах (л):"},
        {"edtFuelExpTotalClean", F::Litres, N::Nothing, &C::FuelExpTotalClean,
         "без учета сливов (л):", "без учета сливов (л):"},
        {"edtFuelIncCount", F::Integer, N::Nothing, &C::FuelIncCount, "количество заправок:", "количество заправок:"},
        {"edtFuelDecCount", F::Integer, N::Nothing, &C::FuelDecCount, "количество сливов:", "количество сливов:"},
        {"edtTotalFuelInc", F::Litres, N::Nothing, &C::TotalFuelInc,
         "общий объем заправок (л):", "общий объем заправок (л):"},
        {"edtTotalFuelDec", F::Litres, N::Nothing, &C::TotalFuelDec,
         "общий объем слива (л):", "общий объем слива (л):"},
        {"edtRegOffCount", F::Integer, N::Nothing, &C::RegOffCount,
         "Количество отключений:", "Количество отключений\nрегистратора или носителя:"},
    };
    return fields;
}

const TStatisticField& StatisticField(const QString& name)
{
    for (const TStatisticField& f : StatisticFields())
        if (name == QLatin1String(f.Name))
            return f;
    throw std::invalid_argument("no statistics field " + name.toStdString());
}
