// The chart window's axes: zoom, scroll, pan and keys keep both charts and the strip on one period,
// and the statistics follow the period.
#include "frm_kdd_charts.h"

#include "chart_plot.h"
#include "chart_statistics_panel.h"
#include "core/charts/chart_kinds.h"
#include "core/charts/chart_rules.h"
#include "core/charts/event_strip.h"
#include "core/charts/period_csv.h"
#include "core/files/kdd_info.h"
#include "core/files/whole_file.h"
#include "core/fuel/calc_statistics.h"
#include "core/fuel/decimal_text.h"
#include "core/fuel/statistics_view.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/date_time.h"
#include "frm_input_date.h"

#include <qcustomplot.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QToolButton>
#include <QToolTip>

namespace {

std::pair<double, double> rangeOf(const QCPAxis* a)
{
    return {a->range().lower, a->range().upper};
}

} // namespace

std::pair<double, double> TfrmKDDCharts::visibleRange(int slot) const
{
    auto r = rangeOf(charts[size_t(slot)]->xAxis);
    if (kindOf(slot) == ckFlowPath)
        return r;
    return {DaysOfKey(r.first), DaysOfKey(r.second)};
}

std::pair<double, double> TfrmKDDCharts::leftRange(int slot) const
{
    return rangeOf(charts[size_t(slot)]->yAxis);
}

void TfrmKDDCharts::setBottom(int slot, double from, double to)
{
    if (kindOf(slot) <= 0)
        return;
    QScopedValueRollback<bool> guard(syncing_, true);
    const bool distance = kindOf(slot) == ckFlowPath;
    charts[size_t(slot)]->xAxis->setRange(distance ? from : PlotKey(from), distance ? to : PlotKey(to));
    lastBottom_[size_t(slot)] = rangeOf(charts[size_t(slot)]->xAxis);
    charts[size_t(slot)]->replot(QCustomPlot::rpQueuedReplot);
}

void TfrmKDDCharts::zoomBy(int slot, double percent)
{
    if (kindOf(slot) <= 0)
        return;
    QCustomPlot& plot = *charts[size_t(slot)];
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        for (QCPAxis* a : {plot.xAxis, plot.yAxis}) {
            const TAxisRange r = ZoomAxis({a->range().lower, a->range().upper}, percent);
            a->setRange(r.min, r.max);
        }
    }
    zoomRule(slot);
}

void TfrmKDDCharts::RestoreZoom(int slot)
{
    undoZoom(slot);
    zoomRule(slot);
}

// The axes back to their ranges before any zoom; nothing else follows.
void TfrmKDDCharts::undoZoom(int slot)
{
    if (kindOf(slot) <= 0)
        return;
    QScopedValueRollback<bool> guard(syncing_, true);
    QCustomPlot& plot = *charts[size_t(slot)];
    plot.xAxis->setRange(homeBottom_[size_t(slot)].first, homeBottom_[size_t(slot)].second);
    plot.yAxis->setRange(homeLeft_[size_t(slot)].first, homeLeft_[size_t(slot)].second);
    lastBottom_[size_t(slot)] = rangeOf(plot.xAxis);
    plot.replot(QCustomPlot::rpQueuedReplot);
}

void TfrmKDDCharts::zoomRule(int slot)
{
    if (kindOf(slot) <= 0 || !data_)
        return;
    const TAxisRange left = ZoomRuleLeftAxis(series_[size_t(slot)], *data_);
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        charts[size_t(slot)]->yAxis->setRange(left.min, left.max);
    }
    scrollRule(slot);
}

void TfrmKDDCharts::scrollRule(int slot)
{
    if (kindOf(slot) <= 0 || !data_)
        return;
    const int other = 1 - slot;
    auto [from, to] = visibleRange(slot);
    lastBottom_[size_t(slot)] = rangeOf(charts[size_t(slot)]->xAxis);
    double start = from, end = to;
    if (kindOf(slot) == ckFlowPath) {
        start = TimeAtDistance(*data_, from);
        end = TimeAtDistance(*data_, to);
        if (start == 0)
            start = data_->firstTime;
        if (end == 0)
            end = data_->LastSampleTime();
        setBottom(other, start, end);
    } else if (kindOf(other) == ckFlowPath) {
        setBottom(other, DistanceAtTime(*data_, start), DistanceAtTime(*data_, end));
    } else {
        setBottom(other, start, end);
    }
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        chartStrip->xAxis->setRange(PlotKey(start), PlotKey(end));
        chartStrip->replot(QCustomPlot::rpQueuedReplot);
    }
    charts[size_t(slot)]->replot(QCustomPlot::rpQueuedReplot);
    UpdatePeriod(start, end);
}

void TfrmKDDCharts::scroll(int slot, int direction)
{
    if (kindOf(slot) <= 0 || !data_)
        return;
    QCustomPlot& plot = *charts[size_t(slot)];
    if (kindOf(slot) == ckFlowPath) {
        QScopedValueRollback<bool> guard(syncing_, true);
        plot.xAxis->moveRange(direction * plot.xAxis->range().size() / 10);
        plot.replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    const double step = direction * double(ScrollStepSeconds(plot.xAxis->range().size()));
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        plot.xAxis->moveRange(step);
        const int other = 1 - slot;
        if (kindOf(other) > 0 && kindOf(other) != ckFlowPath)
            charts[size_t(other)]->xAxis->moveRange(step);
    }
    for (QCustomPlot* p : charts)
        p->replot(QCustomPlot::rpQueuedReplot);
    const auto [from, to] = visibleRange(slot);
    UpdatePeriod(from, to);
}

// Mouse pans and zooms arrive as many range changes; they are applied once, after the event.
void TfrmKDDCharts::userRangeChanged(int slot)
{
    pending_[size_t(slot)] = true;
    QMetaObject::invokeMethod(this, &TfrmKDDCharts::applyUserChanges, Qt::QueuedConnection);
}

void TfrmKDDCharts::applyUserChanges()
{
    for (int slot = 0; slot < 2; ++slot) {
        if (!pending_[size_t(slot)])
            continue;
        pending_[size_t(slot)] = false;
        const auto now = rangeOf(charts[size_t(slot)]->xAxis);
        const auto& before = lastBottom_[size_t(slot)];
        const bool zoomed = std::abs((now.second - now.first) - (before.second - before.first)) > 1e-9;
        if (zoomed)
            zoomRule(slot);
        else
            scrollRule(slot);
    }
    if (stripPending_ && data_) {
        stripPending_ = false;
        const auto [from, to] = rangeOf(chartStrip->xAxis);
        PanStripTo(DaysOfKey(from), DaysOfKey(to));
    }
}

void TfrmKDDCharts::PanStripTo(double first, double last)
{
    if (!data_)
        return;
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        chartStrip->xAxis->setRange(PlotKey(first), PlotKey(last));
        chartStrip->replot(QCustomPlot::rpQueuedReplot);
    }
    if (!slots_.DistanceMark())
        for (int slot = 0; slot < 2; ++slot)
            setBottom(slot, first, last);
    UpdatePeriod(first, last);
}

void TfrmKDDCharts::UpdatePeriod(double start, double end)
{
    if (!data_)
        return;
    if (order_)
        calc_ = TProtokolCalcData();
    const auto clipped = ClipToData({start, end}, *data_);
    // A period outside the data has no statistics: the report is not offered for it.
    periodValid_ = clipped.has_value();
    if (clipped) {
        periodStart_ = clipped->min;
        periodEnd_ = clipped->max;
        if (order_) {
            double s = periodStart_, e = periodEnd_;
            CalcStatistics(data_->samples, order_->car, calc_, s, e, data_->firstTime);
        }
        lblPeriod->setText(TKddInfo::DateTimeText(DateTimeFromDays(periodStart_)) + " ... " +
                           TKddInfo::DateTimeText(DateTimeFromDays(periodEnd_)));
    }
    showStatistics();
    emit periodUpdated();
}

void TfrmKDDCharts::showStatistics()
{
    if (!order_)
        return;
    statistics->Show(ShowStatistics(calc_, order_->car), order_->car.CarTank2Vol != 0);
    enableReport(tbtnInfo->isChecked());
}

void TfrmKDDCharts::SetInfoShown(bool on)
{
    statistics->setVisible(on && order_.has_value());
    lblPeriod->setVisible(on && order_.has_value());
    enableReport(on);
}

// The period report is offered for a period with statistics while they are shown.
void TfrmKDDCharts::enableReport(bool infoShown)
{
    tbtnReport->setEnabled(infoShown && periodValid_ && order_.has_value() && bool(periodReport()));
}

void TfrmKDDCharts::buildKeys()
{
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {Qt::Key_Backspace, [this] { undoZoom(0), undoZoom(1); }},
        {Qt::Key_Escape, [this] { keyZoom(80); }},
        {Qt::Key_Space, [this] { keyZoom(120); }},
        {Qt::Key_PageUp, [this] { keyMove(0.1, 0); }},
        {Qt::Key_PageDown, [this] { keyMove(-0.1, 0); }},
        {Qt::Key_Up, [this] { keyMove(0.01, 0); }},
        {Qt::Key_Down, [this] { keyMove(-0.01, 0); }},
        {Qt::Key_Right, [this] { keyMove(0, 0.01); }},
        {Qt::Key_Left, [this] { keyMove(0, -0.01); }},
    };
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(k.key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, k.run);
    }
}

// The upper chart's zoom already carries the lower chart along (its scroll rule); zooming the lower
// chart as well would zoom the pair twice. The lower chart gets its own left axis rule.
void TfrmKDDCharts::keyZoom(double percent)
{
    if (kindOf(0) <= 0)
        return;
    zoomBy(0, percent);
    if (kindOf(1) > 0)
        zoomRule(1);
}

// Moves both charts by shares of the upper chart's ranges; the period and the strip stay.
void TfrmKDDCharts::keyMove(double vertical, double horizontal)
{
    if (slots_.Upper() <= 0)
        return;
    const double v = charts[0]->yAxis->range().size() * vertical;
    const double h = charts[0]->xAxis->range().size() * horizontal;
    QScopedValueRollback<bool> guard(syncing_, true);
    for (int slot = 0; slot < 2; ++slot) {
        if (kindOf(slot) <= 0)
            continue;
        charts[size_t(slot)]->yAxis->moveRange(v);
        charts[size_t(slot)]->xAxis->moveRange(h);
        lastBottom_[size_t(slot)] = rangeOf(charts[size_t(slot)]->xAxis);
        charts[size_t(slot)]->replot(QCustomPlot::rpQueuedReplot);
    }
}

void TfrmKDDCharts::doubleClicked(int slot, QMouseEvent* event)
{
    if (kindOf(slot) <= 0 || kindOf(slot) == ckFlowPath)
        return;
    const QCustomPlot& plot = *charts[size_t(slot)];
    if (const auto key = NearestPointKey(plot, plot.xAxis->pixelToCoord(event->position().x())))
        showTimeRange(AroundPoint(DaysOfKey(*key)));
}

void TfrmKDDCharts::ShowDate(const QDate& day)
{
    showTimeRange(DayRange(day));
}

// The time charts over the range; the distance chart keeps its own.
void TfrmKDDCharts::showTimeRange(const TAxisRange& r)
{
    for (int s = 0; s < 2; ++s)
        if (kindOf(s) != ckFlowPath)
            setBottom(s, r.min, r.max);
}

void TfrmKDDCharts::FindDate()
{
    if (!data_)
        return;
    const QDate first = DateTimeFromDays(data_->firstTime).date();
    const QDate last = DateTimeFromDays(data_->LastSampleTime()).date();
    QDate shown = first;
    if (slots_.Upper() > 0) {
        const auto [from, to] = visibleRange(0);
        if (slots_.Upper() != ckFlowPath)
            shown = DateTimeFromDays((from + to) / 2).date();
    }
    TfrmInputDate dialog(first, last, shown, this);
    dialog.move(tbtnFindDate->mapToGlobal(QPoint(tbtnFindDate->width() + 2, 0)));
    if (dialog.exec() == QDialog::Accepted)
        ShowDate(dialog.Date());
}

void TfrmKDDCharts::ExportCsv()
{
    if (!data_)
        return;
    const QString path = ui_.chooseSaveFile("Сохранить видимый период", QString(), "CSV (*.csv)");
    if (path.isEmpty())
        return;
    std::vector<int> kinds;
    for (const TChartButton& b : ChartButtons(&*data_))
        if (b.enabled && b.kind != ckFlowPath)
            kinds.push_back(b.kind);
    const double from = periodValid_ ? periodStart_ : data_->firstTime;
    const double to = periodValid_ ? periodEnd_ : data_->LastSampleTime();
    const QByteArray text = PeriodCsv(*data_, kinds, {from, to}, SystemDecimalSeparator());
    if (!wholefile::Replace(path, text))
        ui_.error("Файл не записан: " + path);
}

void TfrmKDDCharts::Print(int slot)
{
    if (kindOf(slot) <= 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QCPPainter painter;
    if (!painter.begin(&printer)) {
        ui_.error("Принтер не готов: печать не начата.");
        return;
    }
    const QRect page = painter.viewport();
    QCustomPlot& plot = *charts[size_t(slot)];
    const double scale = std::min(page.width() / double(plot.width()), page.height() / double(plot.height()));
    painter.scale(scale, scale);
    plot.toPainter(&painter, plot.width(), plot.height());
    painter.end();
}

void TfrmKDDCharts::stripHover(QMouseEvent* event)
{
    if (!data_)
        return;
    const TEventStrip& strip = strip_;
    const double x = event->position().x();
    for (const auto* events : {&strip.refuels, &strip.drains}) {
        for (const TStripEvent& e : *events) {
            if (std::abs(chartStrip->xAxis->coordToPixel(PlotKey(e.x)) - x) > 6)
                continue;
            QToolTip::showText(event->globalPosition().toPoint(),
                               FuelEventExplanation(*data_, e.sample, SystemDecimalSeparator()), chartStrip);
            return;
        }
    }
    QToolTip::hideText();
}
