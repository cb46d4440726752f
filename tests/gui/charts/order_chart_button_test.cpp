// The order window's chart button: opens a chart window over the order's data in the frame, shows the
// same window again on the next press, and opens a new one after that window was closed.
#include "../refdata/ref_db_fixture.h"
#include "chart_trip.h"
#include "charts/chart_windows.h"
#include "orders/frm_order_data.h"
#include "shell/main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

class OrderChartButtonTest : public RefDbTest {
protected:
    void TearDown() override { TfrmOrderData::chartWindowFactory() = nullptr; }
};

TEST_F(OrderChartButtonTest, OneChartWindowPerOrderWindow)
{
    TfrmMain main;
    RegisterChartWindows(main);
    TfrmOrderData order(*data_, dir_.file("Data"));
    order.NewOrder();
    order.order().DataStream = ChartTripImage(300);
    order.order().SetModified(false);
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

} // namespace
