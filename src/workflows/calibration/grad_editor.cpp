#include "grad_editor.h"

#include "core/calibration/grad_table.h"
#include "core/recorder/ref_text.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr long double kLowSupply = 9.0L; // volts; a point recorded below it is suspect

// Whether the point at row breaks the table's majority direction.
bool BreaksDirection(const TGrad& table, int row, TGradKeyField key, TGradDirection direction)
{
    if (row < 1 || row >= int(table.size()) || direction == TGradDirection::Undecided)
        return false;
    const long double prev = GradPointKey(table[row - 1], key);
    const long double cur = GradPointKey(table[row], key);
    return direction == TGradDirection::Rising ? !(cur > prev) : !(cur < prev);
}

} // namespace

QString TGradEditor::caption() const
{
    return "Градуировка датчиков автомобиля \"" + carNumber_ + "\"";
}

void TGradEditor::reset(const QString& carNumber, Origin origin)
{
    carNumber_ = carNumber;
    origin_ = origin;
    tank1_.clear();
    tank2_.clear();
    car_ = {};
    modified_ = false;
    saveAllowed_ = true;
}

bool TGradEditor::setValue(int tank, int row, double value)
{
    if (!editable_ || !hasPoint(tank, row))
        return false;
    tableRef(tank)[row].VAL = value;
    modified_ = true;
    return true;
}

bool TGradEditor::clearValue(int tank, int row)
{
    return setValue(tank, row, -1);
}

void TGradEditor::removeRow(int row)
{
    if (!editable_ || row < 0 || row >= rowCount())
        return;
    for (TGrad* t : {&tank1_, &tank2_})
        if (row < int(t->size()))
            t->erase(t->begin() + row);
    modified_ = true;
}

QString TGradEditor::cellText(int tank, int row) const
{
    if (!hasPoint(tank, row) || !(table(tank)[row].VAL >= 0))
        return {};
    return reftext::FormatFixed(double(table(tank)[row].VAL), 2);
}

TGradEditor::CellMark TGradEditor::cellMark(int tank, int row) const
{
    for (int t : {1, 2})
        if (hasPoint(t, row) && table(t)[row].U_POWER < kLowSupply)
            return CellMark::LowPower;
    if (!hasPoint(tank, row))
        return CellMark::None;
    TGradDirection direction = GradDirection(table(tank), car_.key());
    // Stored tables are checked as falling when undecided; fresh recorder points are not judged then.
    if (direction == TGradDirection::Undecided && origin_ == Origin::Car)
        direction = TGradDirection::Falling;
    return BreaksDirection(table(tank), row, car_.key(), direction) ? CellMark::Direction : CellMark::None;
}

QString TGradEditor::pointInfo(int row) const
{
    auto point = [this, row](int tank) { return hasPoint(tank, row) ? table(tank)[row] : TGradPoint{}; };
    const TGradPoint p1 = point(1), p2 = point(2);
    using reftext::FormatFixed;
    QStringList lines;
    lines << "Уровень: бак 1 - " + FormatFixed(double(p1.VAL), 2) + "л, бак 2 - " + FormatFixed(double(p2.VAL), 6) +
                 "л";
    lines << "Напряжение: " + FormatFixed(double(p1.U), 2);
    lines << "Напряжение привед.: " + FormatFixed(double(p1.U_REDUCED), 2);
    lines << "Сопротивление: " + FormatFixed(double(p1.R_SENSOR), 2);
    return lines.join("\r\n");
}

TGradChart TGradEditor::chart(int tank, QChar separator) const
{
    const TGradChartCar c{car_.fuelMeasureType, car_.usePowerForVolume,
                          double(tank == 2 ? car_.tank2Vol : car_.tank1Vol)};
    return BuildGradChart(table(tank), c, separator);
}
