// Pictures of every page of an order window holding a read order, for a look at labels and
// layout. Runs only when KEM_SCREENSHOT_DIR names a directory (under Xvfb: xvfb-run -a gui_tests ...).
#include "../refdata/ref_db_fixture.h"
#include "../window_shot.h"
#include "order_charts_sample.h"
#include "orders/frm_order_data.h"
#include "orders/order_chart_pictures.h"
#include "orders/order_windows.h"
#include "shell/main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace {

class OrderWindowScreenshot : public RefDbTest {};

TEST_F(OrderWindowScreenshot, EveryPage)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    sql("INSERT INTO T_Drivers (DRIVERSNAME, DRIVERNAME, DRIVERFNAME) VALUES ('Иванов', 'Пётр', 'Сергеевич')");
    TfrmOrderData w(*data_, dir_.file("Data"));
    w.NewOrder();
    TOrder& order = w.order();
    order.SetOrderState(osRead);
    order.Edit([](TOrderFields& f) {
        f.CarNumber = "А123ВС77";
        f.CarTypeName = "КамАЗ-65115";
        f.DocNum = "000123";
        f.PathName = "Москва — Тверь";
        f.Path = 180;
        f.Drivers[0] = "Иванов Пётр Сергеевич";
        f.RegSerNum = "1.23.4567.8-9012345.6";
        f.CarrierSerNum = "9.87.6543.2-1098765.4";
        f.RegStartRecordDate = QDateTime(QDate(2026, 3, 2), QTime(9, 41, 5));
        f.RegEndRecordDate = QDateTime(QDate(2026, 3, 3), QTime(18, 2, 0));
        f.CarrierInitDate = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
        f.CarrierReadDate = QDateTime(QDate(2026, 3, 4), QTime(8, 0));
        f.OrderDescLong = "Рейс с заправкой в Твери.\nВторая строка описания.";
    });
    TProtokolCalcData calc;
    calc.AverSpeed = 54;
    calc.AverSpeedTotal = 31;
    calc.MaxSpeed = 92;
    calc.PathReal = 180;
    calc.PathRol = 4;
    calc.TotalTime = 30000;
    calc.EngineActiveTime = 21000;
    calc.EngineIdleTime = 1800;
    calc.StopTime = 9000;
    calc.RolTime = 400;
    calc.AverRPM = 1450;
    calc.StartFuelVol1 = 21050;
    calc.EndFuelVol1 = 15020;
    calc.StartFuelVol2 = 10000;
    calc.EndFuelVol2 = 9000;
    calc.FuelExpTotal = 9030;
    calc.FuelExpTotalClean = 7530;
    calc.AverGSM = 41.8;
    calc.FuelIncCount = 1;
    calc.TotalFuelInc = 3000;
    calc.FuelDecCount = 1;
    calc.TotalFuelDec = 1500;
    calc.RegOffCount = 1;
    calc.FuelActions = {{46083.5, 46083.51, 3000}, {46084.2, 46084.21, -1501}};
    TCalcCar car;
    car.CarSpeedType = car.CarTachType = 1;
    car.CarTank1Vol = 300;
    car.CarTank2Vol = 200;
    order.SetStatistics(calc, car);
    const TOrderChartData charts = SampleOrderCharts();
    order.Pictures = DrawOrderCharts(charts);
    w.ShowPictures();
    ShootWindow(w, "order-page0");
    auto* pages = w.controls().pages;
    for (int page = 1; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        ShootWindow(w, QString("order-page%1").arg(page));
    }
    for (int chart = 1; chart < 5; ++chart) {
        w.controls().chartPages->setCurrentIndex(chart);
        ShootWindow(w, QString("order-chart%1").arg(chart));
    }
    order.SetModified(false);
}

} // namespace

TEST_F(OrderWindowScreenshot, NewOrderInTheMainWindow)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    TfrmMain main;
    RegisterOrderWindows(main, *data_);
    main.resize(1000, 700);
    main.show();
    main.runCommand("actionOrdersNew");
    ShootWindow(main, "main-new-order");
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        qobject_cast<TfrmOrderData*>(sub->widget())->order().SetModified(false);
}
