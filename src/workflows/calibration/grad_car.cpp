#include "grad_car.h"

#include "db_row.h"

TGradCar TGradCar::FromRow(const TDbRow& row)
{
    TGradCar car;
    car.tank1Vol = row.integer("CarTank1Vol");
    car.tank2Vol = row.integer("CarTank2Vol");
    car.usePowerForVolume = row.integer("CarUsePowerForVolume") != 0;
    car.uPower = row.integer("CarUPower");
    car.fuelMeasureType = row.integer("CarFuelMeasureType");
    car.rObr = row.real("CarFuelMeasureRObr");
    return car;
}
