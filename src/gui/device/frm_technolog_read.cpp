#include "frm_technolog_read.h"
#include "shell/child_frame.h"

#include "tech_read_model.h"

#include "charts/chart_plot.h"
#include "shell/main_window.h"
#include "shell/window_arrangement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <qcustomplot.h>

using namespace techread;

namespace {

QPointer<TfrmTechnologRead> frmTechnologRead;

constexpr int kChartsPerHalf = 6;
constexpr int kChartColumns = 2;

QCustomPlot* NewChart(int channel)
{
    auto* plot = new QCustomPlot;
    plot->setObjectName(QString("chart%1").arg(channel));
    plot->setMinimumSize(120, 70);
    SetupChartPlot(*plot);
    auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0));
    title->setText(ChartTitle(channel));
    title->setTextColor(IsVoltChannel(channel) ? Qt::red : Qt::darkGreen);
    title->setFont(QFont(plot->font().family(), 8, QFont::Bold));
    const QFont ticks(plot->font().family(), 7);
    plot->xAxis->setTickLabelFont(ticks);
    plot->yAxis->setTickLabelFont(ticks);
    plot->axisRect()->setMargins(QMargins(0, 0, 0, 0));
    QCPGraph* graph = plot->addGraph();
    graph->setPen(QPen(Qt::blue, 1));
    graph->setAdaptiveSampling(true);
    return plot;
}

// x is the row number; a flat line keeps a visible range around its value.
void DrawChannel(QCustomPlot& plot, const std::vector<TTechPoint>& points)
{
    QVector<QCPGraphData> data;
    data.reserve(qsizetype(points.size()));
    for (const TTechPoint& p : points)
        data.append(QCPGraphData(p.Row + 1.0, p.Value));
    plot.graph(0)->data()->set(data, true);
    plot.rescaleAxes();
    for (QCPAxis* axis : {plot.xAxis, plot.yAxis})
        if (axis->range().size() == 0)
            axis->setRange(axis->range().lower - 1, axis->range().upper + 1);
    plot.replot(QCustomPlot::rpQueuedReplot);
}

} // namespace

TfrmTechnologRead::TfrmTechnologRead(QWidget* parent) : QWidget(parent), model_(new TTechReadModel(this))
{
    setObjectName("frmTechnologRead");
    setWindowTitle("Технологические данные");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(750, 500);

    grdRecords = new QTableView;
    grdRecords->setObjectName("grdRecords");
    grdRecords->setModel(model_);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRecords->verticalHeader()->setVisible(false);
    // Fixed row heights keep a table of a whole carrier quick to open and to scroll.
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(grdRecords->fontMetrics().height() + 4);
    grdRecords->horizontalHeader()->setDefaultSectionSize(56);
    grdRecords->setColumnWidth(colNumber, 64);
    grdRecords->setColumnWidth(colButton, 30);

    auto* chartArea = new QWidget;
    auto* halves = new QHBoxLayout(chartArea);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->addWidget(chartHalf(0));
    halves->addWidget(chartHalf(kChartsPerHalf));

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(grdRecords);
    splitter->addWidget(chartArea);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    btnClose = new QPushButton("Закрыть");
    btnClose->setObjectName("btnClose");
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseChildWindow(*this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
}

QWidget* TfrmTechnologRead::chartHalf(int firstChannel)
{
    auto* half = new QWidget;
    auto* grid = new QGridLayout(half);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int i = 0; i < kChartsPerHalf; ++i) {
        const int channel = firstChannel + i;
        charts[size_t(channel)] = NewChart(channel);
        grid->addWidget(charts[size_t(channel)], i / kChartColumns, i % kChartColumns);
    }
    return half;
}

void TfrmTechnologRead::ShowRecords(const TProtokolRecords& records)
{
    if (records.empty())
        return;
    TTechRead read = BuildTechRead(records);
    model_->setRows(std::move(read.Rows));
    for (int channel = 0; channel < kChannels; ++channel)
        DrawChannel(*charts[size_t(channel)], read.Charts[size_t(channel)]);
    show();
}

TfrmTechnologRead* ShowTechnologRead(TfrmMain& main, const TProtokolRecords& records)
{
    if (!frmTechnologRead) {
        frmTechnologRead = new TfrmTechnologRead;
        main.addChildWindow(frmTechnologRead);
    }
    frmTechnologRead->ShowRecords(records);
    BringChildForward(frmTechnologRead);
    return frmTechnologRead;
}
