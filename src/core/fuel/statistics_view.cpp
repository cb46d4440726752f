#include "core/fuel/statistics_view.h"

#include "core/fuel/fuel_actions_text.h"
#include "core/fuel/statistics_fields.h"

namespace {

QString FieldText(const TStatisticField& f, const TProtokolCalcData& calc, QChar sep)
{
    const long double v = f.value(calc);
    switch (f.Format) {
    case TStatisticFormat::Integer:
        return QString::number(qint64(v));
    case TStatisticFormat::Hours:
        return OneDecimalText(v / 3600.0L, sep);
    case TStatisticFormat::Litres:
        return OneDecimalText(v / 100.0L, sep);
    case TStatisticFormat::Decimal:
        break;
    }
    return OneDecimalText(v, sep);
}

bool Applies(TStatisticNeeds needs, const TCalcCar& car)
{
    switch (needs) {
    case TStatisticNeeds::SpeedSensor:
        return car.CarSpeedType != 0;
    case TStatisticNeeds::Tachometer:
        return car.CarTachType != 0;
    case TStatisticNeeds::SecondTank:
        return car.CarTank2Vol != 0;
    case TStatisticNeeds::Nothing:
        break;
    }
    return true;
}

} // namespace

const TStatisticsField* TStatisticsView::Field(const QString& name) const
{
    for (const TStatisticsField& f : Fields)
        if (f.Name == name)
            return &f;
    return nullptr;
}

TStatisticsView ShowStatistics(const TProtokolCalcData& calc, const TCalcCar& car, QChar decimalSeparator)
{
    TStatisticsView view;
    for (const TStatisticField& f : StatisticFields()) {
        const bool shown = Applies(f.Needs, car);
        view.Fields.push_back({QString::fromLatin1(f.Name), shown ? FieldText(f, calc, decimalSeparator) : "0", shown});
    }
    view.FuelActions = FuelActionsText(calc.FuelActions, decimalSeparator);
    return view;
}
