#include "order.h"

#include "core/recorder/cp1251.h"

namespace {
// Whether every character survives the trip through Windows-1251 (the order header's texts).
bool StorableInCp1251(const QString& text)
{
    return FromCp1251(ToCp1251(text)) == text;
}

// Checks each typed text that differs from before and takes it as the rule stores it.
TTextVerdict CheckTypedTexts(const TOrderFields& before, TOrderFields& next)
{
    TTextVerdict verdict;
    const auto check = [&verdict](CarrierText field, const QString& old, QString& text) {
        if (!verdict.ok || text == old)
            return;
        verdict = CheckCarrierText(field, text);
        if (verdict.ok)
            text = verdict.text;
    };
    check(CarrierText::CarNumber, before.CarNumber, next.CarNumber);
    check(CarrierText::Route, before.PathName, next.PathName);
    check(CarrierText::DocNum, before.DocNum, next.DocNum);
    check(CarrierText::PersonName, before.CreatorName, next.CreatorName);
    check(CarrierText::Description, before.OrderDescLong, next.OrderDescLong);
    for (size_t i = 0; i < next.Drivers.size(); ++i)
        check(CarrierText::Driver, before.Drivers[i], next.Drivers[i]);
    return verdict;
}

// A stored order shows every value it holds; only the second tank follows the car.
TCalcCar ShowEverything(int tank2Vol)
{
    TCalcCar car;
    car.CarSpeedType = 1;
    car.CarTachType = 1;
    car.CarTank2Vol = tank2Vol;
    return car;
}
} // namespace

QString GuidText(const QUuid& guid)
{
    return guid.toString(QUuid::WithBraces).toUpper();
}

void TOrder::changed()
{
    if (onChanged_)
        onChanged_();
}

void TOrder::SetOrderState(int state)
{
    state_ = state;
    stateRow_ = OrderStateRow(state);
    fields_.OrderComplete = stateRow_.CompleteChecked;
    changed();
}

void TOrder::SetModified(bool on)
{
    modified_ = on;
    changed();
}

bool TOrder::Edit(const std::function<void(TOrderFields&)>& change)
{
    TOrderFields next = fields_;
    change(next);
    if (!StorableInCp1251(next.CarNumber))
        return false;
    ClampOrderFields(next);
    if (next == fields_)
        return true;
    fields_ = std::move(next);
    modified_ = true;
    changed();
    return true;
}

TTextVerdict TOrder::EditTyped(const std::function<void(TOrderFields&)>& change)
{
    TOrderFields next = fields_;
    change(next);
    TTextVerdict verdict = CheckTypedTexts(fields_, next);
    if (verdict.ok)
        Edit([&next](TOrderFields& f) { f = next; });
    return verdict;
}

void TOrder::SetStoredFields(const TOrderFields& fields)
{
    fields_ = fields;
    ClampOrderFields(fields_);
    changed();
}

void TOrder::SetStatistics(const TProtokolCalcData& calc, const TCalcCar& car)
{
    TProtokolCalcData c = calc;
    if (car.CarSpeedType == 0) {
        c.AverSpeed = c.AverSpeedTotal = c.MaxSpeed = c.PathReal = c.PathRol = 0;
        c.StopTime = c.RolTime = 0;
        c.AverGSM = 0;
    }
    if (car.CarTachType == 0)
        c.EngineActiveTime = c.EngineIdleTime = c.AverRPM = 0;
    if (car.CarTank2Vol == 0)
        c.StartFuelVol2 = c.EndFuelVol2 = 0;
    calc_ = std::move(c);
    statisticsCar_ = car;
    hasStatistics_ = true;
    modified_ = true;
    changed();
}

void TOrder::SetStoredStatistics(const TProtokolCalcData& calc)
{
    calc_ = calc;
    statisticsCar_ = ShowEverything(OrderHeader.CarTank2Vol());
    hasStatistics_ = true;
    changed();
}

void TOrder::Clear(const QDateTime& now)
{
    Caption.clear();
    Samples.clear();
    DataStream.clear();
    OrderNumber = 0;
    // Pictures of an earlier order must not be stored with this one.
    Pictures = {};
    TOrderFields f;
    f.DocDate = f.OrderStartDate = now;
    f.OrderEndDate = now.addDays(7);
    f.CreationDate = f.LastEditDate = f.OrderCompleteDate = now;
    fields_ = f;
    calc_ = TProtokolCalcData{};
    statisticsCar_ = ShowEverything(0);
    hasStatistics_ = false;
    modified_ = true;
    changed();
}

void TOrder::NewOrder(const QDateTime& now)
{
    IsNewOrder = true;
    SetOrderState(osCreated);
    Clear(now);
    Caption = QStringLiteral("Новое задание");
    OrderGuid = QUuid::createUuid();
    OrderHeader = TOrderHeader{};
    OrderCar = TCarData{};
    SeriesStart = SeriesEnd = QDateTime();
    changed();
}
