// Pictures of the five reference windows with a few rows, for a look at labels and layout. Runs
// only when KEM_SCREENSHOT_DIR names a directory (under Xvfb: xvfb-run -a gui_tests ...).
#include "../window_shot.h"
#include "ref_db_fixture.h"
#include "refdata/frm_car_types.h"
#include "refdata/frm_carriers.h"
#include "refdata/frm_cars.h"
#include "refdata/frm_devices.h"
#include "refdata/frm_drivers.h"
#include "refdata/ref_windows.h"
#include "shell/main_window.h"
#include "window_child.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace {

class RefWindowsScreenshot : public RefDbTest {
protected:
    // Every page of the page control, and every page of a page control on one of its pages.
    void shootPages(QWidget& w, QTabWidget* pages, const QString& name)
    {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            const QString pageName = QString("%1-page%2").arg(name).arg(page);
            ShootWindow(w, pageName);
            QWidget* shown = pages->widget(page);
            auto* inner = qobject_cast<QTabWidget*>(shown);
            if (!inner)
                inner = shown->findChild<QTabWidget*>();
            if (inner)
                shootPages(w, inner, pageName);
        }
    }
};

TEST_F(RefWindowsScreenshot, FiveWindows)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    sql("INSERT INTO T_CarTypes (TypeName, Description, DefaultUPower, DefaultSpeedType) VALUES ('КамАЗ-65115', "
        "'Самосвал', 2400, 1)");
    sql("INSERT INTO T_Cars (CarNumber, InUse, CarTypeRef, CarUPower, CarFuelMeasureType, CarDescLong) "
        "VALUES ('А123ВС77', 1, (SELECT MIN(UID) FROM T_CarTypes), 2400, 1, 'Самосвал \"Северный\"')");
    sql("INSERT INTO T_Cars (CarNumber, InUse, CarUPower, AInputBak2Type, AInput6Type, DInput3Type, DInput4Type) "
        "VALUES ('Е777КХ', 0, 1200, 1, 1, 1, 2)");
    sql("INSERT INTO T_Registrators (RegSerNum, HWVersion, SWVersion, CarNumber, Calibrated) VALUES (?, 120, 351, "
        "'А123ВС77', 1)",
        {Serial(0x1234)});
    sql("INSERT INTO T_Registrators (RegSerNum, HWVersion, SWVersion, Calibrated) VALUES (?, 100, 200, 0)",
        {Serial(0x99)});
    sql("INSERT INTO T_Carriers (SerNum, InUse, InitDate) VALUES (?, 1, '2024-03-05')", {Serial(0x4242)});
    sql("INSERT INTO T_Carriers (SerNum, InUse) VALUES (?, 0)", {Serial(0x4243)});
    sql("INSERT INTO T_Drivers (DRIVERSNAME, DRIVERNAME, DRIVERFNAME) VALUES ('Иванов', 'Пётр', 'Сергеевич')");
    TfrmCars cars(*data_);
    cars.ShowCar("Е777КХ"); // the car whose extra inputs are in use
    shootPages(cars, Child<QTabWidget>(cars, "pages"), "cars");
    TfrmCarTypes types(*data_);
    shootPages(types, types.pages, "car-types");
    TfrmDevices devices(*data_);
    ShootWindow(devices, "recorders");
    TfrmCarriers carriers(*data_);
    ShootWindow(carriers, "carriers");
    TfrmDrivers drivers(*data_);
    ShootWindow(drivers, "drivers");
}

// Each window in the main window's frame, as it opens there, with its title bar buttons.
TEST_F(RefWindowsScreenshot, InTheMainWindow)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    TfrmMain main;
    RegisterReferenceWindows(main, *data_);
    main.resize(1280, 960);
    main.show();
    for (const char* action : {"actionCarsTable", "actionCarTypesTable", "actionDevicesTable", "actionCarriersTable",
                               "actionDriversTable"}) {
        QWidget* w = main.runCommand(action);
        ASSERT_NE(w, nullptr);
        ShootWindow(main, QString("main-") + action);
        w->parentWidget()->close();
    }
}

} // namespace
