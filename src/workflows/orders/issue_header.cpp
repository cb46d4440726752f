#include "issue_header.h"

#include "order_columns.h"

#include "car_store.h"
#include "car_type_store.h"
#include "data.h"
#include "grad_store.h"
#include "recorder_store.h"

#include <cmath>
#include <cstring>

namespace {

void OrderFieldsToHeader(const TOrder& order, const QString& carrierSerial, const QDateTime& now, TOrderHeader& h)
{
    const TOrderFields& f = order.Fields();
    h.SetRecordType(hdr::RecordTypeValue);
    h.SetOrderStartDate(f.OrderStartDate);
    h.SetOrderEndDate(f.OrderEndDate);
    h.SetCreationDate(f.CreationDate);
    h.SetCreatorName(f.CreatorName);
    h.SetLastEditDate(f.LastEditDate);
    h.SetLastEditName(f.LastEditName);
    h.SetRecorderInitDate(now);
    h.SetRecorderInitName(f.CarrierInitName);
    h.SetDocNum(f.DocNum);
    h.SetDocDate(f.DocDate);
    h.SetPath(uint16_t(f.Path));
    h.SetPathName(f.PathName);
    h.SetOrderDescLong(DescriptionToStored(f.OrderDescLong));
    h.SetCarrierSerNum(carrierSerial);
    h.SetRegSerNum(f.RegSerNum);
    for (int i = 0; i < hdr::DriverCount; ++i)
        h.SetDriverName(i, f.Drivers[size_t(i)]);
    h.SetGuid(order.OrderGuid);
    h.SetKind(kOrderKindTrip);
}

void RecorderToHeader(const TDbRow& r, TOrderHeader& h)
{
    h.SetHWVersion(uint16_t(r.integer("HWVersion")));
    h.SetSWVersion(uint16_t(r.integer("SWVersion")));
    h.SetInstallDate(r.value("InstallDate").toDateTime());
    h.SetCalibrationStartDate(r.value("CalibrationStartDate").toDateTime());
    h.SetCalibrationEndDate(r.value("CalibrationEndDate").toDateTime());
    h.SetCalibrated(uint8_t(r.integer("Calibrated")));
    h.SetTank1K(r.bytes("Tank1K"));
    h.SetTank2K(r.bytes("Tank2K"));
}

// Values × 100, rounded to the nearest integer (halves to even), as the header keeps them.
int32_t Hundredths(double v)
{
    return int32_t(std::nearbyint(v * 100.0));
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

uint64_t InputFlagsRegister(const TCarData& car)
{
    uint64_t flags = 0;
    if (car.CarTachType == 2)
        flags |= 0x1;
    if (car.CarSpeedType == 2)
        flags |= 0x2;
    if (car.DInput3Type == 0 || car.DInput4Type == 0)
        flags |= 0x8;
    return flags;
}

uint64_t InitStampRegister(double now)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &now, sizeof bits);
    return bits & 0xFF;
}

THeaderFill FillIssueHeader(const TOrder& order, TData& data, const QString& carrierSerial, const QDateTime& now,
                            TOrderHeader& h, TCarData& car)
{
    const QString number = order.Fields().CarNumber;
    std::optional<TDbRow> carRow, recorderRow;
    if (!TCarStore(data).find(number, carRow) || !TRecorderStore(data).findByCar(number, recorderRow))
        return THeaderFill::DatabaseError;
    if (!carRow || !recorderRow)
        return THeaderFill::NoCarOrRecorder;
    h = TOrderHeader{};
    car = TCarData{};
    FillCarFromRow(car, carRow->values());
    car.CarNumber = number;
    StoreCarInHeader(car, h);
    h.SetCarUsePowerForTemp(uint8_t(carRow->integer("CarUsePowerForTemp")));
    OrderFieldsToHeader(order, carrierSerial, now, h);
    RecorderToHeader(*recorderRow, h);
    if (!TemperatureToHeader(data, h) || !CarTypeToHeader(data, *carRow, h))
        return THeaderFill::DatabaseError;
    h.SetSignature(hdr::SignatureValue);
    h.SetCheckValue(0);
    return THeaderFill::Filled;
}
