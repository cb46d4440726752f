// The chart window offscreen: loading from memory and from files with their failures, the buttons a
// data block enables, two slots with the strip on one period, zoom and scroll keeping the charts
// aligned, the statistics of the visible period, and the report offered only for a period of data.
#include "../window_shot.h"
#include "chart_trip.h"
#include "charts/chart_plot.h"
#include "charts/chart_statistics_panel.h"
#include "charts/chart_windows.h"
#include "charts/frm_kdd_info.h"
#include "core/charts/chart_kinds.h"
#include "core/fuel/statistics_fields.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

constexpr double kMinute = 1.0 / 1440;

TChartOrder twoTankCar()
{
    return {ChartTripCar()};
}

class ChartWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<TfrmKDDCharts> open(const QByteArray& image, std::optional<TChartOrder> order = twoTankCar())
    {
        TChartSource source;
        source.stream = &image;
        return std::unique_ptr<TfrmKDDCharts>(ShowChartWindow(source, order, ui));
    }
    ScriptedInteraction ui;
};

TEST_F(ChartWindowTest, LoadsFromMemoryShowsTank1AndEnablesTheCarsButtons)
{
    const QByteArray image = ChartTripImage(600);
    auto w = open(image);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(w->windowTitle(), "Графики задания: \"А123ВС\" 01.03.24-01.03.24");
    EXPECT_EQ(w->chartSlots().Upper(), ckTank1);
    EXPECT_TRUE(w->chartButtons[1]->isChecked());
    const bool enabled[] = {true, true, true, true, true, true, true, true, false, false, false, false};
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(w->chartButtons[i]->isEnabled(), enabled[i]) << i;
    EXPECT_TRUE(w->panels[0]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->panels[1]->isVisibleTo(w.get()));
    // The period is the whole data, and its statistics are shown.
    EXPECT_DOUBLE_EQ(w->periodStart(), w->data()->firstTime);
    EXPECT_DOUBLE_EQ(w->periodEnd(), w->data()->LastSampleTime());
    EXPECT_GT(w->periodStatistics().TotalTime, 0);
    EXPECT_FALSE(w->statistics->FieldText("edtTotalTime").isEmpty());
    // Day first whatever the locale (the C locale's own form would read "1 Mar 2024").
    EXPECT_EQ(w->lblPeriod->text(), "01.03.2024 06:00:00 ... 01.03.2024 15:59:00");
}

TEST_F(ChartWindowTest, SourcesThatCannotBeReadWhole)
{
    const QByteArray image = ChartTripImage(50);
    TestDir dir;
    const QByteArray shortStream = image.left(image.size() - 40);
    const QString cut = dir.file("cut.kdd");
    ASSERT_TRUE(WriteFile(cut, shortStream));
    const struct {
        const char* name;
        TChartSource source;
        QStringList errors;
        bool loaded;
        size_t samples;
        QStringList warnings = {};
    } cases[] = {
        {"missing file",
         {nullptr, dir.file("none.kdd")},
         {},
         false,
         0,
         {QString("Файл данных задания не найден: \"%1\"").arg(dir.file("none.kdd"))}},
        {"cut file", {nullptr, cut}, {"E2002: Ошибка чтения файла!"}, false, 0},
        {"cut stream works on the whole samples", {&shortStream, {}}, {"E2003: Ошибка чтения данных!"}, true, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInteraction local;
        std::unique_ptr<TfrmKDDCharts> w(ShowChartWindow(c.source, std::nullopt, local));
        EXPECT_EQ(local.textsOf("error"), c.errors);
        EXPECT_EQ(local.textsOf("warning"), c.warnings);
        EXPECT_EQ(local.messages().size(), size_t(c.errors.size() + c.warnings.size()));
        ASSERT_EQ(w->data() != nullptr, c.loaded);
        if (w->data()) {
            EXPECT_EQ(w->data()->samples.size(), c.samples);
        }
        for (QToolButton* b : w->chartButtons)
            EXPECT_EQ(b->isEnabled() && !c.loaded, false);
        EXPECT_EQ(w->tbtnFindDate->isEnabled(), c.loaded);
    }
}

TEST_F(ChartWindowTest, TwoSlotsWithTheSmallerKindAboveAndTheOlderReplaced)
{
    auto w = open(ChartTripImage(600));
    w->PressChartButton(0); // "Скорость"
    EXPECT_EQ(w->chartSlots().Upper(), ckSpeed);
    EXPECT_EQ(w->chartSlots().Lower(), ckTank1);
    w->PressChartButton(7); // "Напряж." replaces "Бак 1", added before "Скорость"
    EXPECT_EQ(w->chartSlots().Upper(), ckSpeed);
    EXPECT_EQ(w->chartSlots().Lower(), ckPower);
    EXPECT_FALSE(w->chartButtons[1]->isChecked());
    EXPECT_TRUE(w->panels[1]->isVisibleTo(w.get()));
    w->PressChartButton(0); // removing the upper chart moves "Напряж." up
    EXPECT_EQ(w->chartSlots().Upper(), ckPower);
    EXPECT_EQ(w->chartSlots().Lower(), -1);
    EXPECT_FALSE(w->panels[1]->isVisibleTo(w.get()));
    EXPECT_EQ(w->charts[0]->plotLayout()->elementCount() > 0, true);
}

// A chart added below is aligned with the upper one, and the period's statistics are worked out once.
TEST_F(ChartWindowTest, AddingALowerChartWorksOutThePeriodOnce)
{
    const struct {
        const char* what;
        int button;
        int upper, lower;
    } cases[] = {
        {"\"Напряж.\" below \"Бак 1\"", 7, ckTank1, ckPower},
        {"\"Скорость\" above, \"Бак 1\" moved below", 0, ckSpeed, ckTank1},
    };
    for (const auto& c : cases) {
        auto w = open(ChartTripImage(24 * 60 * 2 + 1));
        QSignalSpy updates(w.get(), &TfrmKDDCharts::periodUpdated);
        w->PressChartButton(c.button);
        EXPECT_EQ(w->chartSlots().Upper(), c.upper) << c.what;
        EXPECT_EQ(w->chartSlots().Lower(), c.lower) << c.what;
        EXPECT_EQ(updates.count(), 1) << c.what;
        const auto [from, to] = w->visibleRange(0);
        EXPECT_NEAR(w->periodStart(), from, 1e-6) << c.what;
        EXPECT_NEAR(w->periodEnd(), to, 1e-6) << c.what;
        EXPECT_NEAR(w->visibleRange(1).first, from, 1e-6) << c.what;
    }
}

TEST_F(ChartWindowTest, ZoomAndScrollKeepBothChartsAndThePeriodTogether)
{
    auto w = open(ChartTripImage(24 * 60 * 2 + 1)); // two days
    w->PressChartButton(0);
    const double first = w->data()->firstTime;
    w->ZoomIn(0);
    auto [from, to] = w->visibleRange(0);
    EXPECT_NEAR(to - from, 1.0, 1e-6); // half of two days
    EXPECT_NEAR(from, first + 0.5, 1e-6);
    auto [lowerFrom, lowerTo] = w->visibleRange(1);
    EXPECT_NEAR(lowerFrom, from, 1e-6);
    EXPECT_NEAR(lowerTo, to, 1e-6);
    EXPECT_NEAR(w->periodStart(), from, 1e-6);
    EXPECT_NEAR(w->periodEnd(), to, 1e-6);

    w->ScrollRight(0); // a quarter of a day
    EXPECT_NEAR(w->visibleRange(0).first, from + 0.25, 1e-6);
    EXPECT_NEAR(w->visibleRange(1).first, from + 0.25, 1e-6);
    EXPECT_NEAR(w->periodStart(), from + 0.25, 1e-6);

    // The upper chart's fixed tank axis comes back after a zoom: speed is upper, tank 1 lower.
    w->ZoomOut(1);
    EXPECT_EQ(w->leftRange(1), std::make_pair(0.0, 330.0));
    w->RestoreZoom(0);
    EXPECT_NEAR(w->visibleRange(0).first, first, 1e-6);
    EXPECT_NEAR(w->visibleRange(1).first, first, 1e-6);
}

TEST_F(ChartWindowTest, KeysZoomBothChartsAndBackspaceOnlyUndoesIt)
{
    auto w = open(ChartTripImage(24 * 60 * 2 + 1));
    w->PressChartButton(0);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->charts[0]->setFocus();
    const double first = w->data()->firstTime;
    QTest::keyClick(w->charts[0], Qt::Key_Space); // range × 0.6
    for (int slot = 0; slot < 2; ++slot) {
        const auto [from, to] = w->visibleRange(slot);
        EXPECT_NEAR(to - from, 1.2, 1e-6) << slot;
        EXPECT_NEAR(from, first + 0.4, 1e-6) << slot;
    }
    EXPECT_NEAR(w->periodStart(), first + 0.4, 1e-6);
    QTest::keyClick(w->charts[0], Qt::Key_Right); // a hundredth of the range; the period stays
    EXPECT_NEAR(w->visibleRange(1).first, first + 0.412, 1e-6);
    EXPECT_NEAR(w->periodStart(), first + 0.4, 1e-6);
    QTest::keyClick(w->charts[0], Qt::Key_Backspace);
    EXPECT_NEAR(w->visibleRange(0).first, first, 1e-6);
    EXPECT_NEAR(w->visibleRange(1).first, first, 1e-6);
    EXPECT_NEAR(w->periodStart(), first + 0.4, 1e-6);
}

TEST_F(ChartWindowTest, DoubleClickCentresOnTheNearestPointWhateverItsColour)
{
    TChartData trip = ChartTrip(900);
    for (size_t i = 350; i < 550; ++i)
        trip.samples[i].Flags &= ~uint32_t(sfEngine); // a grey stretch in the tank chart
    auto w = open(ChartTripImage(trip));
    w->show();
    QCustomPlot* plot = w->charts[0];
    const double first = w->data()->firstTime;
    for (int sample : {450, 100, 352}) {
        SCOPED_TRACE(sample);
        plot->replot();
        const double day = first + sample * kMinute;
        const int x = int(std::lround(plot->xAxis->coordToPixel(PlotKey(day))));
        QTest::mouseDClick(plot, Qt::LeftButton, {}, QPoint(x, plot->axisRect()->center().y()));
        const auto [from, to] = w->visibleRange(0);
        EXPECT_NEAR(to - from, 1.0, 1e-6);
        EXPECT_NEAR((from + to) / 2, day, 2 * kMinute);
    }
}

TEST_F(ChartWindowTest, RebuiltChartShowsTheWholeStrip)
{
    auto w = open(ChartTripImage(600));
    const double first = w->data()->firstTime, last = w->data()->LastSampleTime();
    auto stripRange = [&w] {
        const QCPRange r = w->chartStrip->xAxis->range();
        return std::make_pair(DaysOfKey(r.lower), DaysOfKey(r.upper));
    };
    w->ZoomIn(0);
    ASSERT_LT(stripRange().second - stripRange().first, (last - first) * 0.75);
    w->PressChartButton(1); // "Бак 1" off: no chart
    w->PressChartButton(0); // "Скорость" built anew over the whole data
    EXPECT_NEAR(stripRange().first, first, 1e-6);
    EXPECT_NEAR(stripRange().second, last, 1e-6);
    EXPECT_NEAR(w->visibleRange(0).first, first, 1e-6);
    EXPECT_NEAR(w->periodStart(), first, 1e-6);
}

TEST_F(ChartWindowTest, ButtonCaptionsOffGivesSmallPictureButtons)
{
    for (bool captions : {true, false}) {
        SCOPED_TRACE(captions);
        TfrmKDDCharts w(ui, twoTankCar(), false, captions);
        std::vector<QToolButton*> buttons = w.chartButtons;
        buttons.insert(buttons.end(), {w.tbtnFindDate, w.tbtnInfo, w.tbtnReport, w.tbtnExport});
        QSet<QByteArray> pictures;
        for (QToolButton* b : buttons) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(b->toolButtonStyle(), captions ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
            EXPECT_FALSE(b->toolTip().isEmpty());
            EXPECT_FALSE(b->icon().isNull());
            if (!captions) {
                EXPECT_EQ(b->minimumSize(), QSize(22, 22));
                EXPECT_EQ(b->maximumSize(), QSize(22, 22));
            }
            const QImage picture = b->icon().pixmap(22, 22).toImage();
            pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        }
        // Every button is told apart by its picture.
        EXPECT_EQ(pictures.size(), qsizetype(buttons.size()));
    }
}

TEST_F(ChartWindowTest, ReportOnlyForAPeriodInsideTheData)
{
    TfrmKDDCharts::periodReport() = [](TfrmKDDCharts&) { return true; };
    auto w = open(ChartTripImage(600));
    EXPECT_TRUE(w->tbtnReport->isEnabled());
    const double first = w->data()->firstTime;
    w->PanStripTo(first - 2, first - 1); // a period before the data
    EXPECT_FALSE(w->tbtnReport->isEnabled());
    EXPECT_EQ(w->periodStatistics().TotalTime, 0);
    w->PanStripTo(first + 10 * kMinute, first + 70 * kMinute);
    EXPECT_TRUE(w->tbtnReport->isEnabled());
    EXPECT_NEAR(w->periodStart(), first + 10 * kMinute, 1e-9);
    EXPECT_NEAR(w->visibleRange(0).first, first + 10 * kMinute, 1e-9);
    w->SetInfoShown(false);
    EXPECT_FALSE(w->tbtnReport->isEnabled());
    TfrmKDDCharts::periodReport() = nullptr;

    // Without an order window there are no statistics and no report.
    auto plain = open(ChartTripImage(60), std::nullopt);
    EXPECT_FALSE(plain->tbtnReport->isEnabled());
    EXPECT_FALSE(plain->statistics->isVisibleTo(plain.get()));
}

TEST_F(ChartWindowTest, DataFileInformationOfTheWindowsBlock)
{
    const QByteArray image = ChartTripImage(600);
    std::unique_ptr<TfrmKDDInfo> info(ShowDataFileInfo(&image, ui));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->windowTitle(), "frmKDDInfo");
    EXPECT_EQ(info->grdHeader->rowCount(), 29);
    EXPECT_EQ(info->grdHeader->item(2, 4)->text(), "00000200");
    EXPECT_EQ(info->grdDataRecords->model()->rowCount(), 600);
    EXPECT_EQ(info->grdDataRecords->model()->index(0, 2).data().toString(), "VEPM");
    EXPECT_EQ(ShowDataFileInfo(nullptr, ui), nullptr);
    QByteArray broken = image;
    broken[kdd::kSectionOffset + 15] = 0; // month 0
    EXPECT_EQ(ShowDataFileInfo(&broken, ui), nullptr);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, "error");
    EXPECT_EQ(ui.messages()[0].text, "Ошибка чтения KDD файла!");
}

TEST_F(ChartWindowTest, Screenshots)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    const QByteArray image = ChartTripImage(3 * 1440);
    auto w = open(image);
    w->PressChartButton(0);
    ShootWindow(*w, "chart-window");
    std::unique_ptr<TfrmKDDInfo> info(ShowDataFileInfo(&image, ui));
    ShootWindow(*info, "data-file-info");
}

} // namespace

// The statistics panel shows every field of the statistics table under the panel's own caption.
TEST(ChartStatisticsPanel, ShowsEveryFieldOfTheTableWithItsCaption)
{
    TChartStatisticsPanel panel;
    for (const TStatisticField& f : StatisticFields()) {
        auto* e = panel.findChild<QLineEdit*>(f.Name);
        ASSERT_TRUE(e) << f.Name;
        auto* form = qobject_cast<QFormLayout*>(e->parentWidget()->layout());
        ASSERT_TRUE(form) << f.Name;
        auto* label = qobject_cast<QLabel*>(form->labelForField(e));
        ASSERT_TRUE(label) << f.Name;
        EXPECT_EQ(label->text(), QString::fromUtf8(f.ChartCaption)) << f.Name;
    }
    TStatisticsView view = ShowStatistics({}, {});
    panel.Show(view, true);
    EXPECT_EQ(panel.FieldText("edtRegOffCount"), "0");
}
