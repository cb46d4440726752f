#include "issue_header.h"

#include "order_columns.h"

#include "cars/car_record.h"

#include <cstring>

namespace {

void OrderFieldsToHeader(const TOrder& order, const QString& carrierSerial, const QDateTime& now, TOrderHeader& h)
{
    const TOrderFields& f = order.Fields();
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

uint64_t DateTimeRegister(double now)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &now, sizeof bits);
    return bits;
}

uint64_t InitStampRegister(double now)
{
    return DateTimeRegister(now) & 0xFF;
}

THeaderFill FillIssueHeader(const TOrder& order, TData& data, const QString& carrierSerial, const QDateTime& now,
                            TOrderHeader& h, TCarData& car)
{
    TCarRecordRows rows;
    if (const THeaderFill started = StartCarBlock(data, order.Fields().CarNumber, h, rows, car);
        started != THeaderFill::Filled)
        return started;
    // The order's own recorder, not the one now installed in the car, names the temperature points.
    OrderFieldsToHeader(order, carrierSerial, now, h);
    h.SetHWVersion(uint16_t(rows.recorder.integer("HWVersion")));
    h.SetSWVersion(uint16_t(rows.recorder.integer("SWVersion")));
    if (const THeaderFill finished = FinishCarBlock(data, rows, h); finished != THeaderFill::Filled)
        return finished;
    h.SetSignature(hdr::SignatureValue);
    h.SetCheckValue(0);
    return THeaderFill::Filled;
}
