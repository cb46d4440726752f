// The order window's chart button: opens a chart window over the order's data in the frame, shows the
// same window again on the next press, and opens a new one after that window was closed; a stored
// order's data file is found as the reports find it, and a missing one is named.
#include "../message_box_text.h"
#include "../refdata/ref_db_fixture.h"
#include "chart_trip.h"
#include "charts/chart_windows.h"
#include "orders/frm_order_data.h"
#include "shell/main_window.h"
#include "temp_dir.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

class OrderChartButtonTest : public RefDbTest {
protected:
    void TearDown() override { TfrmOrderData::chartWindowFactory() = nullptr; }

    // A new order holding a trip of 300 samples, nothing left unsaved.
    static void openTrip(TfrmOrderData& order)
    {
        order.NewOrder();
        order.order().DataStream = ChartTripImage(300);
        order.order().SetModified(false);
    }
};

TEST_F(OrderChartButtonTest, OneChartWindowPerOrderWindow)
{
    TfrmMain main;
    RegisterChartWindows(main);
    TfrmOrderData order(*data_, dir_.file("Data"));
    openTrip(order);
    ASSERT_TRUE(order.controls().btnShowChartForm->isEnabled());

    order.controls().btnShowChartForm->click();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    auto* charts = qobject_cast<TfrmKDDCharts*>(main.mdiArea()->subWindowList().front()->widget());
    ASSERT_TRUE(charts);
    ASSERT_TRUE(charts->data());
    EXPECT_EQ(charts->data()->samples.size(), 300u);
    EXPECT_EQ(charts->chartSlots().Upper(), 2);

    order.controls().btnShowChartForm->click();
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);

    main.mdiArea()->subWindowList().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
    order.controls().btnShowChartForm->click();
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(ui_.messages().empty());
}

// The chart window counts its statistics in the time of the samples it holds (the data file keeps
// whole minutes): an order just read, whose series starts seconds past a minute, shows the figures of
// the same order opened later from the database, those of its data from the first to the last sample.
TEST_F(OrderChartButtonTest, AnOrderJustReadShowsTheFiguresOfTheStoredOne)
{
    TfrmMain main;
    RegisterChartWindows(main);
    TfrmOrderData order(*data_, dir_.file("Data"));
    openTrip(order);
    auto statisticsWith = [&](const QDateTime& seriesStart) {
        order.order().SeriesStart = seriesStart;
        order.controls().btnShowChartForm->click();
        auto* charts = qobject_cast<TfrmKDDCharts*>(main.mdiArea()->activeSubWindow()->widget());
        EXPECT_TRUE(charts);
        const TProtokolCalcData calc = charts ? charts->periodStatistics() : TProtokolCalcData();
        main.mdiArea()->activeSubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return calc;
    };
    const TProtokolCalcData stored = statisticsWith({});
    const TProtokolCalcData justRead = statisticsWith(QDateTime(QDate(2024, 3, 1), QTime(6, 0, 37)));
    EXPECT_EQ(stored.TotalTime, 299 * 60);
    EXPECT_EQ(justRead.TotalTime, stored.TotalTime);
    EXPECT_EQ(justRead.EngineActiveTime, stored.EngineActiveTime);
    EXPECT_EQ(justRead.StopTime, stored.StopTime);
    EXPECT_EQ(justRead.AverRPM, stored.AverRPM);
    EXPECT_EQ(justRead.EndFuelVol1, stored.EndFuelVol1);
}

TEST_F(OrderChartButtonTest, StoredDataFileIsFoundByItsLastPartOrSaidToBeMissing)
{
    TfrmMain main;
    RegisterChartWindows(main);
    const QString dataPath = dir_.file("Data");
    ASSERT_TRUE(QDir().mkpath(dataPath));
    ASSERT_TRUE(WriteFile(dataPath + "/trip.kdd", ChartTripImage(120)));
    const struct {
        const char* stored;
        size_t samples; // 0: nothing loaded
    } cases[] = {
        {"D:\\KEM\\Data\\trip.kdd", 120}, // written on another system
        {"trip.kdd", 120},
        {"D:\\KEM\\Data\\gone.kdd", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ui_.clear();
        TfrmOrderData order(*data_, dataPath);
        order.NewOrder();
        order.order().Edit([&c](TOrderFields& f) { f.OrderFileName = c.stored; });
        order.order().SetModified(false);
        // The main window says what is missing in a real message box.
        const QString shown = MessageBoxTextOf([&] { order.controls().btnShowChartForm->click(); });
        ASSERT_FALSE(main.mdiArea()->subWindowList().isEmpty());
        auto* charts = qobject_cast<TfrmKDDCharts*>(main.mdiArea()->subWindowList().back()->widget());
        ASSERT_TRUE(charts);
        if (c.samples) {
            ASSERT_TRUE(charts->data());
            EXPECT_EQ(charts->data()->samples.size(), c.samples);
            EXPECT_TRUE(shown.isEmpty());
        } else {
            EXPECT_FALSE(charts->data());
            EXPECT_EQ(shown, QString("Файл данных задания не найден: \"%1\"").arg(dataPath + "/gone.kdd"));
        }
    }
}

} // namespace
