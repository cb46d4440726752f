// The technological-read window over a full carrier (354,816 records): opening (rows, model, chart
// data and the first drawing of the twelve charts), one scroll step of the table (the model's data
// for one screen of rows, and the view scrolled a page and painted), and the memory it holds.
#include "bench_carrier.h"
#include "bench_gui.h"
#include "device/frm_technolog_read.h"
#include "device/tech_read_model.h"

#include <QFile>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

namespace {

constexpr int kScreenRows = 40; // rows of a maximised window

const TProtokolRecords& fullCarrier()
{
    static const TProtokolRecords records = benchcarrier::carrier(1);
    return records;
}

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

std::unique_ptr<TfrmTechnologRead> openWindow()
{
    auto w = std::make_unique<TfrmTechnologRead>();
    w->ShowRecords(fullCarrier());
    for (QCustomPlot* plot : w->charts)
        plot->replot(QCustomPlot::rpImmediateRefresh);
    return w;
}

// The bytes the window's data holds: the rows and the points of the twelve charts.
size_t heldBytes(const TfrmTechnologRead& w)
{
    size_t bytes = w.model().rows().size() * sizeof(TTechRow);
    for (QCustomPlot* plot : w.charts)
        bytes += size_t(plot->graph(0)->dataCount()) * sizeof(QCPGraphData);
    return bytes;
}

void BM_TechReadOpen(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    fullCarrier();
    const double before = statusMiB("VmRSS");
    size_t rows = 0, bytes = 0;
    double rss = 0;
    for (auto _ : state) {
        std::unique_ptr<TfrmTechnologRead> w = openWindow();
        rows = w->model().rows().size();
        bytes = heldBytes(*w);
        rss = statusMiB("VmRSS");
    }
    state.counters["records"] = double(fullCarrier().size());
    state.counters["rows"] = double(rows);
    state.counters["held_MiB"] = double(bytes) / (1024 * 1024);
    state.counters["rss_MiB"] = rss;
    state.counters["rss_added_MiB"] = rss - before;
    state.counters["peak_rss_MiB"] = statusMiB("VmHWM");
}
BENCHMARK(BM_TechReadOpen)->Unit(benchmark::kMillisecond);

// What the view asks of the model for one screen: text, check box, colour and alignment of every cell.
void BM_TechReadScreenOfData(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    std::unique_ptr<TfrmTechnologRead> w = openWindow();
    const QAbstractItemModel& model = *w->grdRecords->model();
    const int rows = model.rowCount();
    int first = 0;
    for (auto _ : state) {
        for (int row = first; row < first + kScreenRows; ++row)
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                for (int role : {Qt::DisplayRole, Qt::CheckStateRole, Qt::BackgroundRole, Qt::TextAlignmentRole})
                    benchmark::DoNotOptimize(model.data(index, role));
            }
        first = (first + 7919) % (rows - kScreenRows);
    }
}
BENCHMARK(BM_TechReadScreenOfData)->Unit(benchmark::kMicrosecond);

// The table scrolled by a page and painted, as on Page Down.
void BM_TechReadScrollStep(benchmark::State& state)
{
    if (!GuiReady())
        return state.SkipWithError("no QApplication");
    std::unique_ptr<TfrmTechnologRead> w = openWindow();
    w->resize(1280, 1000);
    w->show();
    QScrollBar* bar = w->grdRecords->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() < bar->maximum() ? bar->value() + bar->pageStep() : 0);
        benchmark::DoNotOptimize(w->grdRecords->viewport()->grab());
    }
}
BENCHMARK(BM_TechReadScrollStep)->Unit(benchmark::kMillisecond);

} // namespace
