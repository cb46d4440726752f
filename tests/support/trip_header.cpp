#include "trip_header.h"

#include "core/calibration/grad_blob.h"

QByteArray TestTankTable(double litres, bool byResistance)
{
    TGrad t;
    for (int i = 0; i <= 10; ++i) {
        TGradPoint p;
        if (byResistance) {
            p.R_SENSOR = 10 + i * 9;
        } else {
            p.U = 600 + i * 1300;
            p.U_POWER = 27.6L;
        }
        p.VAL = litres * i / 10 * (0.9 + 0.01 * i);
        t.push_back(p);
    }
    return GradToHeaderTable(t);
}

TCarData TestTripCar()
{
    TCarData car;
    car.CarNumber = "Х777ХХ";
    car.CarTypeName = "Тягач";
    car.CarTank1Vol = 250;
    car.CarTank2Vol = 200;
    car.CarMinRPM = 400;
    car.CarMaxIdleRPM = 900;
    car.CarMaxRPM = 3000;
    car.CarBestRPM = 1600;
    car.CarUPower = 2400;
    car.CarIncCriterion = 10;
    car.CarDecCriterion = 10;
    car.CarSpeedType = 1;
    car.CarSpeedK = 3000;
    car.CarTachType = 1;
    car.CarTachK = 2;
    car.Tank1K = TestTankTable(250);
    car.Tank2K = TestTankTable(200);
    return car;
}

TOrderHeader TestTripHeader(const TCarData& car)
{
    TOrderHeader h;
    h.SetRecordType(hdr::RecordTypeValue);
    StoreCarInHeader(car, h);
    h.SetRegSerNum("0102-0304-0506-0708-9");
    h.Seal();
    return h;
}
