#include "frm_kdd_charts.h"

#include "chart_button_icons.h"
#include "chart_plot.h"
#include "chart_statistics_panel.h"
#include "core/charts/chart_kinds.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/date_time.h"
#include "core/settings/program_locale.h"
#include "frm_kdd_info.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* toolButton(const QString& text, const char* name, QStyle::StandardPixmap icon, QWidget* owner)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(owner->style()->standardIcon(icon));
    return b;
}

} // namespace

TfrmKDDCharts::PeriodReport& TfrmKDDCharts::periodReport()
{
    static PeriodReport report;
    return report;
}

TfrmKDDCharts::TfrmKDDCharts(Interaction& ui, std::optional<TChartOrder> order, bool debugMode, bool buttonCaptions,
                             QWidget* parent)
    : QWidget(parent), ui_(ui), order_(std::move(order))
{
    setObjectName("frmKDDCharts");
    setWindowTitle("Графики задания");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    buildToolBar(buttonCaptions);
    layout->addWidget(findChild<QToolBar*>("tbCharts"));

    chartStrip = new QCustomPlot;
    chartStrip->setObjectName("chartStrip");
    chartStrip->setFixedHeight(64);
    chartStrip->setMouseTracking(true);
    SetupEventStrip(*chartStrip);
    tbtnKDDFileInfo = toolButton("Дамп", "tbtnKDDFileInfo", QStyle::SP_FileDialogContentsView, this);
    tbtnKDDFileInfo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbtnKDDFileInfo->setVisible(debugMode);
    auto* strip = new QHBoxLayout;
    strip->addWidget(chartStrip, 1);
    strip->addWidget(tbtnKDDFileInfo);
    layout->addLayout(strip);
    // Both charts share the height; a single chart (the other panel hidden) takes all of it.
    for (int slot = 0; slot < 2; ++slot)
        layout->addWidget(buildSlot(slot), 1);

    lblPeriod = new QLabel;
    lblPeriod->setObjectName("lblPeriod");
    statistics = new TChartStatisticsPanel;
    // As high as its rows need (eleven on the movement page), never squeezed by the charts.
    statistics->setFixedHeight(statistics->minimumSizeHint().height());
    layout->addWidget(lblPeriod);
    layout->addWidget(statistics);
    // Without an order window there are no statistics to show.
    lblPeriod->setVisible(order_.has_value());
    statistics->setVisible(order_.has_value());

    connect(chartStrip->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] {
        if (syncing_)
            return;
        stripPending_ = true;
        QMetaObject::invokeMethod(this, &TfrmKDDCharts::applyUserChanges, Qt::QueuedConnection);
    });
    connect(chartStrip, &QCustomPlot::mouseMove, this, &TfrmKDDCharts::stripHover);
    connect(tbtnKDDFileInfo, &QToolButton::clicked, this, [this] {
        if (data_)
            ShowDataFileInfo(&data_->block, ui_, this);
    });
    buildKeys();
    enableCommands();
    resize(780, 614);
}

void TfrmKDDCharts::buildToolBar(bool buttonCaptions)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName("tbCharts");
    // With captions the buttons show their texts; without, 22 × 22 pictures with the texts as hints.
    auto place = [bar, buttonCaptions](QToolButton* b) {
        b->setToolButtonStyle(buttonCaptions ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        if (!buttonCaptions) {
            b->setFixedSize(22, 22);
            b->setIconSize(QSize(18, 18));
        }
        bar->addWidget(b);
    };
    const std::vector<TChartButton> buttons = ChartButtons(nullptr);
    for (size_t i = 0; i < buttons.size(); ++i) {
        QToolButton* b = toolButton(buttons[i].caption, buttons[i].name, QStyle::SP_FileDialogInfoView, this);
        b->setIcon(ChartButtonIcon(buttons[i].name));
        b->setCheckable(true);
        if (!buttons[i].hint.isEmpty())
            b->setToolTip(buttons[i].hint);
        connect(b, &QToolButton::clicked, this, [this, i] { PressChartButton(int(i)); });
        place(b);
        chartButtons.push_back(b);
    }
    bar->addSeparator();
    tbtnFindDate = toolButton("Поиск даты", "tbtnFindDate", QStyle::SP_FileDialogDetailedView, this);
    tbtnInfo = toolButton("Информ.", "tbtnInfo", QStyle::SP_MessageBoxInformation, this);
    tbtnInfo->setCheckable(true);
    tbtnInfo->setChecked(true);
    tbtnReport = toolButton("Отчет", "tbtnReport", QStyle::SP_FileDialogListView, this);
    tbtnExport = toolButton("CSV", "tbtnExport", QStyle::SP_DialogSaveButton, this);
    tbtnExport->setToolTip("Сохранить видимый период в CSV");
    for (QToolButton* b : {tbtnFindDate, tbtnInfo, tbtnReport, tbtnExport})
        place(b);
    connect(tbtnFindDate, &QToolButton::clicked, this, &TfrmKDDCharts::FindDate);
    connect(tbtnInfo, &QToolButton::toggled, this, &TfrmKDDCharts::SetInfoShown);
    connect(tbtnReport, &QToolButton::clicked, this, [this] {
        if (periodReport())
            periodReport()(*this);
    });
    connect(tbtnExport, &QToolButton::clicked, this, &TfrmKDDCharts::ExportCsv);
}

QWidget* TfrmKDDCharts::buildSlot(int slot)
{
    auto* panel = new QWidget;
    panel->setObjectName(slot == 0 ? "pnlUpper" : "pnlLower");
    auto* plot = new QCustomPlot;
    plot->setObjectName(slot == 0 ? "chartUpper" : "chartLower");
    SetupChartPlot(*plot);
    auto* commands = new QVBoxLayout;
    commands->setSpacing(1);
    const struct {
        const char* text;
        const char* name;
        std::function<void()> run;
    } items[] = {
        {"+", "btnZoomIn", [this, slot] { ZoomIn(slot); }},
        {"-", "btnZoomOut", [this, slot] { ZoomOut(slot); }},
        {"1:1", "btnZoomRestore", [this, slot] { RestoreZoom(slot); }},
        {"<", "btnScrollLeft", [this, slot] { ScrollLeft(slot); }},
        {">", "btnScrollRight", [this, slot] { ScrollRight(slot); }},
        {"Печать", "btnPrint", [this, slot] { Print(slot); }},
    };
    for (const auto& item : items) {
        auto* b = new QToolButton;
        b->setObjectName(item.name);
        b->setText(item.text);
        b->setMinimumWidth(44);
        connect(b, &QToolButton::clicked, this, item.run);
        commands->addWidget(b);
    }
    chk3D[size_t(slot)] = new QCheckBox("3D");
    chk3D[size_t(slot)]->setObjectName("chk3D");
    connect(chk3D[size_t(slot)], &QCheckBox::toggled, this, [this, slot](bool on) {
        SetChartLineWidth(*charts[size_t(slot)], on ? 1 : 2);
        charts[size_t(slot)]->replot(QCustomPlot::rpQueuedReplot);
    });
    commands->addWidget(chk3D[size_t(slot)]);
    commands->addStretch();
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(plot, 1);
    row->addLayout(commands);
    connect(plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this, slot] {
        if (!syncing_)
            userRangeChanged(slot);
    });
    connect(plot, &QCustomPlot::mouseDoubleClick, this, [this, slot](QMouseEvent* e) { doubleClicked(slot, e); });
    charts[size_t(slot)] = plot;
    panels[size_t(slot)] = panel;
    panel->setVisible(false);
    return panel;
}

void TfrmKDDCharts::Load(std::optional<TChartData> data)
{
    data_ = std::move(data);
    if (data_) {
        const QString format = ShortDateFormatTwoDigitYear();
        setWindowTitle(QString("Графики задания: \"%1\" %2-%3")
                           .arg(data_->header.CarNumber(), data_->header.OrderStartDate().toString(format),
                                data_->header.OrderEndDate().toString(format)));
        strip_ = BuildEventStrip(*data_);
        drawStrip();
    }
    enableCommands();
    if (data_)
        PressChartButton(1); // "Бак 1"
}

void TfrmKDDCharts::enableCommands()
{
    const std::vector<TChartButton> buttons = ChartButtons(data_ ? &*data_ : nullptr);
    for (size_t i = 0; i < buttons.size(); ++i) {
        chartButtons[i]->setEnabled(buttons[i].enabled);
        chartButtons[i]->setProperty("kind", buttons[i].kind);
    }
    tbtnFindDate->setEnabled(data_.has_value());
    tbtnExport->setEnabled(data_.has_value());
    tbtnReport->setEnabled(false);
    for (QWidget* panel : panels)
        for (QToolButton* b : panel->findChildren<QToolButton*>())
            b->setEnabled(data_.has_value());
}

void TfrmKDDCharts::PressChartButton(int button)
{
    if (!data_ || button < 0 || button >= int(chartButtons.size()))
        return;
    const int kind = chartButtons[size_t(button)]->property("kind").toInt();
    applyChange(slots_.Toggle(kind));
}

void TfrmKDDCharts::applyChange(const TSlotChange& change)
{
    for (QToolButton* b : chartButtons)
        b->setChecked(slots_.Shows(b->property("kind").toInt()));
    const bool newLower = change.lowerChanged && !change.lowerMovedUp && slots_.Lower() > 0;
    // The upper chart's zoom rule aligns a new lower chart and works out the period and its
    // statistics: the charts built before it leave the period to it.
    const bool aligned = newLower && slots_.Upper() > 0;
    if (change.lowerMovedUp) {
        moveLowerUp();
    } else if (change.upperChanged && slots_.Upper() > 0) {
        buildChart(0, !aligned);
    }
    panels[0]->setVisible(slots_.Upper() > 0);
    if (newLower) {
        panels[1]->setVisible(true);
        buildChart(1, !aligned);
        if (aligned)
            zoomRule(0);
    }
    panels[1]->setVisible(slots_.Lower() > 0);
}

void TfrmKDDCharts::buildChart(int slot, bool followPeriod)
{
    QCustomPlot& plot = *charts[size_t(slot)];
    series_[size_t(slot)] = BuildChartSeries(kindOf(slot), *data_);
    const TChartSeries& s = series_[size_t(slot)];
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        DrawChart(plot, s);
    }
    SetChartLineWidth(plot, chk3D[size_t(slot)]->isChecked() ? 1 : 2);
    homeBottom_[size_t(slot)] = {plot.xAxis->range().lower, plot.xAxis->range().upper};
    homeLeft_[size_t(slot)] = {plot.yAxis->range().lower, plot.yAxis->range().upper};
    lastBottom_[size_t(slot)] = homeBottom_[size_t(slot)];
    if (followPeriod && !s.distanceX)
        UpdatePeriod(s.bottom.min, s.bottom.max);
    drawStrip();
    plot.replot(QCustomPlot::rpQueuedReplot);
}

// The event strip over the whole data, as every new chart starts.
void TfrmKDDCharts::drawStrip()
{
    QScopedValueRollback<bool> guard(syncing_, true);
    DrawEventStrip(*chartStrip, strip_, {data_->firstTime, data_->LastSampleTime()});
    chartStrip->replot(QCustomPlot::rpQueuedReplot);
}

// The lower chart becomes the upper one with its kind, values, ranges and title.
void TfrmKDDCharts::moveLowerUp()
{
    series_[0] = std::move(series_[1]);
    series_[1] = TChartSeries();
    const QCPRange x = charts[1]->xAxis->range(), y = charts[1]->yAxis->range();
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        DrawChart(*charts[0], series_[0]);
        charts[0]->xAxis->setRange(x);
        charts[0]->yAxis->setRange(y);
        charts[1]->clearGraphs();
        charts[1]->clearItems();
    }
    SetChartLineWidth(*charts[0], chk3D[0]->isChecked() ? 1 : 2);
    homeBottom_[0] = homeBottom_[1];
    homeLeft_[0] = homeLeft_[1];
    lastBottom_[0] = {x.lower, x.upper};
    charts[0]->replot(QCustomPlot::rpQueuedReplot);
}
