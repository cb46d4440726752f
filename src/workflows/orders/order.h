#pragma once
// The order one order window holds: its fields, workflow state, header, samples, statistics with
// fuel events, chart pictures and car. The window shows this model and edits it through Edit();
// SaveOrder stores it, LoadOrder fills it. Every change of a field marks the order modified;
// only a new window, the end of a load and a successful save clear the mark.
#include "order_fields.h"
#include "order_pictures.h"
#include "order_state.h"

#include "core/decoding/kdd_sample.h"
#include "core/decoding/protokol_record.h"
#include "core/fuel/calc_car.h"
#include "core/fuel/protokol_calc_data.h"
#include "core/recorder/car_data.h"
#include "core/recorder/carrier_text.h"
#include "core/recorder/order_header.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QUuid>
#include <functional>

class TOrder {
public:
    // Called after every change of the state, the fields, the statistics or the modified mark.
    void SetOnChanged(std::function<void()> callback) { onChanged_ = std::move(callback); }

    int State() const { return state_; }
    const TOrderStateRow& StateRow() const { return stateRow_; }
    void SetOrderState(int state);

    bool Modified() const { return modified_; }
    void SetModified(bool on);

    const TOrderFields& Fields() const { return fields_; }
    // Applies a change to the fields (cut to their columns). A car number with a character
    // Windows-1251 cannot store is refused: nothing changes and the result is false.
    bool Edit(const std::function<void(TOrderFields&)>& change);
    // A change the user typed (in the window or on the command line): every text it changes must
    // keep the carrier text rule (core/recorder/carrier_text.h) and is stored as that rule gives
    // it (a car number without outer blanks, in upper case). A text that breaks the rule is never
    // cut or changed: the whole change is refused and the verdict says why.
    TTextVerdict EditTyped(const std::function<void(TOrderFields&)>& change);
    // The fields of a stored row, taken as they are (cut to their columns).
    void SetStoredFields(const TOrderFields& fields);

    // The statistics as computed for the car; values the car cannot measure are kept as 0.
    const TProtokolCalcData& Calc() const { return calc_; }
    void SetStatistics(const TProtokolCalcData& calc, const TCalcCar& car);
    // The statistics of a stored row, as they are.
    void SetStoredStatistics(const TProtokolCalcData& calc);
    // The car the statistics are shown for: what the order's car measures, or every value of a
    // stored order.
    const TCalcCar& StatisticsCar() const { return statisticsCar_; }
    // False for a cleared order: its window shows "0" in every statistic field.
    bool HasStatistics() const { return hasStatistics_; }

    // A new order: state "Создано", cleared fields dated now, a new GUID; it counts as changed.
    void NewOrder(const QDateTime& now);
    // Every field reset as a cleared window shows it (now: creation, edit, completion and waybill
    // dates, the period now ... now + 7 days); samples, data image and statistics dropped.
    void Clear(const QDateTime& now);

    bool IsNewOrder = false;
    int OrderNumber = 0; // OrderUID of the row
    QUuid OrderGuid;
    QString Caption;
    TOrderHeader OrderHeader;
    TProtokolRecords Records; // the protocol of the last read
    TKDDData Samples;
    QDateTime SeriesStart, SeriesEnd;
    QByteArray DataStream; // the data file image kept for the chart window
    TCarData OrderCar;
    TOrderPictures Pictures;
    bool FileMode = false;
    QString ProtocolFileName;

private:
    void changed();

    int state_ = osCreated;
    TOrderStateRow stateRow_ = OrderStateRow(osCreated);
    bool modified_ = false;
    TOrderFields fields_;
    TProtokolCalcData calc_;
    TCalcCar statisticsCar_;
    bool hasStatistics_ = false;
    std::function<void()> onChanged_;
};

// The text of a GUID as stored: braced, upper case.
QString GuidText(const QUuid& guid);
