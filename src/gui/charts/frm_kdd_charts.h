#pragma once
// "Графики задания": the samples of one order as up to two charts over one shared period, the event
// strip above them and the statistics of the visible period below. The rules (slots, zoom, scroll,
// period) are functions below the window; the window applies them to its plots.
#include "core/charts/chart_data.h"
#include "core/charts/chart_series.h"
#include "core/charts/chart_slots.h"
#include "core/charts/event_strip.h"
#include "core/fuel/calc_car.h"
#include "core/fuel/protokol_calc_data.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QCustomPlot;
class QLabel;
class QToolButton;
class Interaction;
class TChartStatisticsPanel;

// What an order window gives the chart window: the car its statistics are computed for. The series
// starts at the data's first sample time: the statistics count in the time of the samples the window
// holds (the data file keeps whole minutes, the order just read may start seconds past one), so an
// order just read and the same order opened later show the same figures.
struct TChartOrder {
    TCalcCar car;
};

class TfrmKDDCharts : public QWidget {
    Q_OBJECT
public:
    TfrmKDDCharts(Interaction& ui, std::optional<TChartOrder> order, bool debugMode, bool buttonCaptions,
                  QWidget* parent = nullptr);

    // Takes the data block (nothing: every chart command stays disabled) and adds the tank 1 chart.
    void Load(std::optional<TChartData> data);

    // The commands, as the buttons and keys run them.
    void PressChartButton(int button);
    void ZoomIn(int slot) { zoomBy(slot, 125); }
    void ZoomOut(int slot) { zoomBy(slot, 75); }
    void RestoreZoom(int slot);
    void ScrollLeft(int slot) { scroll(slot, -1); }
    void ScrollRight(int slot) { scroll(slot, 1); }
    void PanStripTo(double firstDay, double lastDay);
    void ShowDate(const QDate& day);
    void FindDate();
    void ExportCsv();
    void Print(int slot);
    void SetInfoShown(bool on);

    const TChartSlots& chartSlots() const { return slots_; }
    const TChartData* data() const { return data_ ? &*data_ : nullptr; }
    // The visible period the statistics describe, in days.
    double periodStart() const { return periodStart_; }
    double periodEnd() const { return periodEnd_; }
    const TProtokolCalcData& periodStatistics() const { return calc_; }
    // The visible bottom range of a slot's chart (days, or km for the distance chart).
    std::pair<double, double> visibleRange(int slot) const;
    std::pair<double, double> leftRange(int slot) const;

    // The period report: filled in by the reports; without it "Отчет" stays disabled.
    using PeriodReport = std::function<bool(TfrmKDDCharts& window)>;
    static PeriodReport& periodReport();

signals:
    // The period and its statistics were worked out anew.
    void periodUpdated();

public:
    std::vector<QToolButton*> chartButtons;
    QToolButton* tbtnFindDate = nullptr;
    QToolButton* tbtnInfo = nullptr;
    QToolButton* tbtnReport = nullptr;
    QToolButton* tbtnExport = nullptr;
    QToolButton* tbtnKDDFileInfo = nullptr;
    QCustomPlot* chartStrip = nullptr;
    std::array<QCustomPlot*, 2> charts{};
    std::array<QWidget*, 2> panels{};
    std::array<QCheckBox*, 2> chk3D{};
    TChartStatisticsPanel* statistics = nullptr;
    QLabel* lblPeriod = nullptr;

protected:
    QSize sizeHint() const override { return {780, 614}; }

private:
    // construction
    void buildToolBar(bool buttonCaptions);
    QWidget* buildSlot(int slot);
    void buildKeys();
    void enableCommands();
    // slots and charts
    void applyChange(const TSlotChange& change);
    void buildChart(int slot, bool followPeriod = true);
    void moveLowerUp();
    void drawStrip();
    int kindOf(int slot) const { return slot == 0 ? slots_.Upper() : slots_.Lower(); }
    // axes and period
    void zoomBy(int slot, double percent);
    void zoomRule(int slot);
    void undoZoom(int slot);
    void scrollRule(int slot);
    void scroll(int slot, int direction);
    void setBottom(int slot, double from, double to);
    void userRangeChanged(int slot);
    void applyUserChanges();
    void UpdatePeriod(double start, double end);
    void showStatistics();
    void enableReport(bool infoShown);
    void keyMove(double vertical, double horizontal);
    void keyZoom(double percent);
    void doubleClicked(int slot, QMouseEvent* event);
    void showTimeRange(const TAxisRange& range);
    void stripHover(QMouseEvent* event);

    Interaction& ui_;
    std::optional<TChartOrder> order_;
    std::optional<TChartData> data_;
    TChartSlots slots_;
    std::array<TChartSeries, 2> series_;
    TEventStrip strip_;
    std::array<std::pair<double, double>, 2> lastBottom_{};
    std::array<std::pair<double, double>, 2> homeBottom_{}, homeLeft_{};
    std::array<bool, 2> pending_{};
    bool syncing_ = false;
    bool stripPending_ = false;
    double periodStart_ = 0, periodEnd_ = 0;
    bool periodValid_ = false;
    TProtokolCalcData calc_;
};
