#include "car_record.h"

#include "car_store.h"
#include "car_type_store.h"
#include "data.h"
#include "grad_store.h"
#include "recorder_store.h"

#include <cmath>

namespace {

// Values × 100, rounded to the nearest integer (halves to even), as the header keeps them.
int32_t Hundredths(double v)
{
    return int32_t(std::nearbyint(v * 100.0));
}

TCarData CarRowToHeader(const TDbRow& carRow, const QString& number, TOrderHeader& h)
{
    TCarData car;
    FillCarFromRow(car, carRow.values());
    car.CarNumber = number;
    StoreCarInHeader(car, h);
    h.SetCarUsePowerForTemp(uint8_t(carRow.integer("CarUsePowerForTemp")));
    return car;
}

void RecorderRowToHeader(const TDbRow& r, TOrderHeader& h)
{
    h.SetRegSerNum(r.text("RegSerNum"));
    h.SetInstallDate(r.value("InstallDate").toDateTime());
    h.SetCalibrationStartDate(r.value("CalibrationStartDate").toDateTime());
    h.SetCalibrationEndDate(r.value("CalibrationEndDate").toDateTime());
    h.SetCalibrated(uint8_t(r.integer("Calibrated")));
    h.SetTank1K(r.bytes("Tank1K"));
    h.SetTank2K(r.bytes("Tank2K"));
}

bool TemperatureToHeader(TData& data, TOrderHeader& h)
{
    std::vector<TGradRow> rows;
    if (!TGradStore(data).points(h.RegSerNum(), 1, rows))
        return false;
    std::vector<TTempPoint> points;
    for (const TGradRow& r : rows) {
        if (points.size() == size_t(hdr::MaxTempPoints))
            break;
        points.push_back({Hundredths(r.u), Hundredths(r.val), Hundredths(r.uPower.toDouble())});
    }
    h.SetTempPoints(points);
    return true;
}

bool CarTypeToHeader(TData& data, const TDbRow& carRow, TOrderHeader& h)
{
    std::optional<TDbRow> type;
    if (!TCarTypeStore(data).find(carRow.integer("CarTypeRef"), type))
        return false;
    if (type)
        h.SetCarTypeName(type->text("TypeName"));
    return true;
}

} // namespace

THeaderFill FindCarRecordRows(TData& data, const QString& number, TCarRecordRows& rows)
{
    std::optional<TDbRow> car, recorder;
    if (!TCarStore(data).find(number, car) || !TRecorderStore(data).findByCar(number, recorder))
        return THeaderFill::DatabaseError;
    if (!car || !recorder)
        return THeaderFill::NoCarOrRecorder;
    rows = {*car, *recorder};
    return THeaderFill::Filled;
}

THeaderFill StartCarBlock(TData& data, const QString& number, TOrderHeader& h, TCarRecordRows& rows, TCarData& car)
{
    if (const THeaderFill found = FindCarRecordRows(data, number, rows); found != THeaderFill::Filled)
        return found;
    h = TOrderHeader{};
    h.SetRecordType(hdr::RecordTypeValue);
    h.SetKind(kOrderKindTrip);
    car = CarRowToHeader(rows.car, number, h);
    RecorderRowToHeader(rows.recorder, h);
    return THeaderFill::Filled;
}

THeaderFill FinishCarBlock(TData& data, const TCarRecordRows& rows, TOrderHeader& h)
{
    if (!TemperatureToHeader(data, h) || !CarTypeToHeader(data, rows.car, h))
        return THeaderFill::DatabaseError;
    return THeaderFill::Filled;
}

THeaderFill FillCarRecord(TData& data, const QString& number, TOrderHeader& record)
{
    TCarRecordRows rows;
    TCarData car;
    if (const THeaderFill started = StartCarBlock(data, number, record, rows, car); started != THeaderFill::Filled)
        return started;
    return FinishCarBlock(data, rows, record);
}
