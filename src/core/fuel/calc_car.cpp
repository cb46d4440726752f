#include "core/fuel/calc_car.h"

#include "core/recorder/car_data.h"

TCalcCar CalcCarFrom(const TCarData& car)
{
    TCalcCar c;
    c.CarTank1Vol = car.CarTank1Vol;
    c.CarTank2Vol = car.CarTank2Vol;
    c.CarIncCriterion = CriterionLitres(car.CarIncCriterion);
    c.CarDecCriterion = CriterionLitres(car.CarDecCriterion);
    c.CarFuelMeasureType = car.CarFuelMeasureType;
    c.CarSpeedType = car.CarSpeedType;
    c.CarTachType = car.CarTachType;
    c.CarBestRPM = car.CarBestRPM;
    return c;
}
