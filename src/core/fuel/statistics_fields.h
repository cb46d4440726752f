#pragma once
// The statistics fields that the order window and the chart window's statistics panel show: one
// row a field, with its control name (the same in both windows), its value, its format, the sensor
// it needs and each window's caption. A name that is not in the table is a programming error and
// is refused loudly, so a misspelled control cannot stay empty unnoticed.
#include "core/fuel/protokol_calc_data.h"

#include <QString>
#include <vector>

enum class TStatisticFormat {
    Integer, // as it is
    Hours,   // seconds shown in hours, one decimal
    Litres,  // centilitres shown in litres, one decimal
    Decimal, // a real, one decimal
};

// The car's equipment a field needs; without it the field shows "0" and is disabled.
enum class TStatisticNeeds { Nothing, SpeedSensor, Tachometer, SecondTank };

struct TStatisticField {
    const char* Name; // the control: "edtAverSpeed", ...
    TStatisticFormat Format;
    TStatisticNeeds Needs;
    int32_t TProtokolCalcData::*Member; // nullptr: AverGSM, the one real
    const char* OrderCaption;           // the order window's label (a row heading for the tank columns)
    const char* ChartCaption;           // the label in the chart window's statistics panel

    long double value(const TProtokolCalcData& calc) const { return Member ? calc.*Member : calc.AverGSM; }
};

// Every field, in the order the order window fills them.
const std::vector<TStatisticField>& StatisticFields();

// The field of that control name; std::invalid_argument naming it when the table has none.
const TStatisticField& StatisticField(const QString& name);
