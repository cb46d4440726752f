#include "order_chart_pictures.h"

#include "core/recorder/date_time.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QMargins kPlotMargins(48, 26, 12, 30);

struct TAxis {
    double Min = 0, Max = 1;
    double Fraction(double v) const { return Max > Min ? (v - Min) / (Max - Min) : 0; }
};

QImage Canvas(QSize size, const QString& title, QRect& plot)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    plot = QRect(QPoint(0, 0), size).marginsRemoved(kPlotMargins);
    QPainter p(&img);
    p.drawText(QRect(0, 4, size.width(), 18), Qt::AlignCenter, title);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(plot);
    return img;
}

void LeftAxisLabels(QPainter& p, const QRect& plot, const TAxis& y)
{
    constexpr int ticks = 4;
    for (int i = 0; i <= ticks; ++i) {
        const double v = y.Min + (y.Max - y.Min) * i / ticks;
        const int py = plot.bottom() - int(std::lround(plot.height() * double(i) / ticks));
        p.setPen(QColor(0xE0, 0xE0, 0xE0));
        if (i > 0 && i < ticks) p.drawLine(plot.left() + 1, py, plot.right() - 1, py);
        p.setPen(Qt::black);
        p.drawText(QRect(0, py - 8, plot.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v, 'f', y.Max - y.Min < 10 ? 1 : 0));
    }
}

void TimeAxisLabels(QPainter& p, const QRect& plot, double x0, double x1)
{
    const QString format = QStringLiteral("dd.MM.yy hh:mm");
    const QRect below(plot.left(), plot.bottom() + 4, plot.width(), 18);
    p.setPen(Qt::black);
    p.drawText(below, Qt::AlignLeft | Qt::AlignTop, DateTimeFromDays(x0).toString(format));
    p.drawText(below, Qt::AlignRight | Qt::AlignTop, DateTimeFromDays(x1).toString(format));
}

// One vertical stroke per pixel column from the smallest to the largest value falling into it,
// so a series of any length draws in time proportional to its points.
void DrawSeries(QPainter& p, const QRect& plot, const std::vector<TChartPoint>& pts, const TAxis& y, QColor colour)
{
    const double x0 = pts.front().X, x1 = pts.back().X;
    const int width = plot.width() - 1;
    auto column = [&](double x) { return x1 > x0 ? int((x - x0) / (x1 - x0) * (width - 1)) : 0; };
    auto row = [&](double v) { return plot.bottom() - int(std::lround(std::clamp(y.Fraction(v), 0.0, 1.0) * (plot.height() - 1))); };
    p.setPen(colour);
    int col = column(pts.front().X), lo = row(pts.front().Y), hi = lo, last = lo;
    for (const TChartPoint& pt : pts) {
        const int c = column(pt.X), r = row(pt.Y);
        if (c != col) {
            p.drawLine(plot.left() + 1 + col, lo, plot.left() + 1 + col, hi);
            p.drawLine(plot.left() + 1 + col, last, plot.left() + 1 + c, r);
            col = c;
            lo = hi = r;
        }
        lo = std::max(lo, r);
        hi = std::min(hi, r);
        last = r;
    }
    p.drawLine(plot.left() + 1 + col, lo, plot.left() + 1 + col, hi);
}

TAxis AutoAxis(const std::vector<TChartPoint>& pts)
{
    double top = 0;
    for (const TChartPoint& pt : pts) top = std::max(top, pt.Y);
    return TAxis{0, top > 0 ? top * 1.1 : 1};
}

QImage LineChart(const QString& title, const std::vector<TChartPoint>& pts, TAxis y, QColor colour, QSize size,
                 double level = -1)
{
    if (pts.empty()) return {};
    QRect plot;
    QImage img = Canvas(size, title, plot);
    QPainter p(&img);
    LeftAxisLabels(p, plot, y);
    TimeAxisLabels(p, plot, pts.front().X, pts.back().X);
    DrawSeries(p, plot, pts, y, colour);
    if (level >= 0) {
        const int py = plot.bottom() - int(std::lround(std::clamp(y.Fraction(level), 0.0, 1.0) * (plot.height() - 1)));
        p.setPen(QPen(QColor(0xFF, 0xFF, 0x00), 2));
        p.drawLine(plot.left() + 1, py, plot.right() - 1, py);
    }
    return img;
}

QImage DayMoveChart(const std::vector<TDayMoveBar>& bars, QSize size)
{
    if (bars.empty()) return {};
    QRect plot;
    QImage img = Canvas(size, QStringLiteral("Суточная работа двигателя"), plot);
    QPainter p(&img);
    LeftAxisLabels(p, plot, TAxis{0, 24});
    const int slot = plot.width() / int(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        // A day of 24 full hours fills the bar to the top of the axis.
        const double hours = std::min(bars[i].Minutes / 60.0, 24.0);
        const int h = int(std::lround(hours / 24.0 * (plot.height() - 1)));
        const QRect bar(plot.left() + int(i) * slot + slot / 4, plot.bottom() - h, std::max(1, slot / 2), h);
        p.fillRect(bar, QColor(0x00, 0x80, 0x00));
        p.setPen(Qt::black);
        p.drawText(QRect(plot.left() + int(i) * slot, plot.bottom() + 4, slot, 18), Qt::AlignHCenter | Qt::AlignTop,
                   bars[i].Label);
    }
    return img;
}

}  // namespace

TOrderPictures DrawOrderCharts(const TOrderChartData& c, QSize size)
{
    TOrderPictures pictures;
    const TAxis fuelAxis = c.FuelAxisMax > 0 ? TAxis{0, c.FuelAxisMax} : AutoAxis(c.Fuel);
    pictures[ocFuel].Image = LineChart(QStringLiteral("Объем топлива / Время"), c.Fuel, fuelAxis, Qt::blue, size);
    pictures[ocPath].Image = LineChart(QStringLiteral("Пройденный путь / Время"), c.Path, AutoAxis(c.Path), Qt::darkGreen, size);
    pictures[ocSpeed].Image = LineChart(QStringLiteral("Скорость / Время"), c.Speed, AutoAxis(c.Speed), Qt::red, size);
    TAxis rpm = AutoAxis(c.RPM);
    rpm.Max = std::max(rpm.Max, c.BestRPM * 1.1);
    pictures[ocRPM].Image =
        LineChart(QStringLiteral("Частота двигателя / Время"), c.RPM, rpm, Qt::darkMagenta, size, c.BestRPM);
    pictures[ocDayMove].Image = DayMoveChart(c.DayMove, size);
    return pictures;
}

void DrawOrderPictures(TOrder& order, const TCalcCar& car, QSize size)
{
    const TOrderChartData data = BuildOrderCharts(order.Samples, car, DaysFromDateTime(order.SeriesStart));
    order.Pictures = DrawOrderCharts(data, size);
    order.SetModified(true);
}
