#include "core/calibration/grad_chart.h"

#include "core/calibration/grad_table.h"

#include <algorithm>

namespace {

constexpr size_t kChartPoints = 20;

QString Fixed(double v, int decimals, QChar separator)
{
    QString t = QString::number(v, 'f', decimals);
    if (separator != '.')
        t.replace('.', separator);
    return t;
}

class ChartBuilder {
public:
    ChartBuilder(TGradChart& chart, bool ohms, QChar separator) : chart_(chart), ohms_(ohms), separator_(separator) {}

    double x(long double key) const { return ohms_ ? double(key) : double(key * 40 / 65535); }

    void add(double x, double y, bool extension)
    {
        const QString unit = ohms_ ? " Ом)" : " В)";
        chart_.points.push_back({x, y, Fixed(y, 1, separator_) + " (" + Fixed(x, 2, separator_) + unit, extension});
    }

    // A run-on point; at a zero key also its foot on the bottom axis, labelled with the level 0.
    void addEnd(long double key, long double val, bool atZeroKey)
    {
        const double px = x(key);
        if (atZeroKey) {
            const QString unit = ohms_ ? " Ом)" : " В)";
            chart_.points.push_back({px, 0, "0 (" + Fixed(px, 2, separator_) + unit, true});
        }
        add(px, double(val), true);
    }

private:
    TGradChart& chart_;
    bool ohms_;
    QChar separator_;
};

} // namespace

TGradChart BuildGradChart(const TGrad& table, const TGradChartCar& car, QChar separator)
{
    TGradChart chart;
    chart.tankVolume = car.tankVolume;
    const int type = car.measureType & 0x7F;
    const bool ohms = type == 1;
    chart.axisTitle = ohms ? "Сопротивление датчика, Ом" : "Напряжение, В";
    if (car.tankVolume == 0 || (type != 0 && type != 1))
        return chart;

    const TGradKeyField key = GradKey(car.measureType, car.usePower);
    TGrad points(table.begin(), table.begin() + std::min(table.size(), kChartPoints));
    PrepareGrad(points, key);
    TGradEnds ends;
    if (points.size() >= 2)
        ends = GradEndExtensions(points, key, car.tankVolume);

    ChartBuilder b(chart, ohms, separator);
    if (ends.Flags & TGradEnds::StartPoint)
        b.addEnd(ends.StartKey, ends.StartVal, ends.Flags & TGradEnds::StartAtZeroKey);
    for (const TGradPoint& p : points)
        b.add(b.x(GradPointKey(p, key)), double(p.VAL), false);
    if (ends.Flags & TGradEnds::EndPoint)
        b.addEnd(ends.EndKey, ends.EndVal, ends.Flags & TGradEnds::EndAtZeroKey);
    return chart;
}
