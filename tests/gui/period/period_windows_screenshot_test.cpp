// Pictures of the options dialog (every page), the period data window with a few orders and the fuel
// export window, for a look at labels and layout. Runs only when KEM_SCREENSHOT_DIR names a
// directory (under Xvfb: xvfb-run -a gui_tests ...).
#include "../refdata/ref_db_fixture.h"
#include "../window_shot.h"
#include "options/frm_options.h"
#include "period/frm_export_fuel.h"
#include "period/frm_period_data.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

class PeriodWindowsScreenshot : public RefDbTest {};

TEST_F(PeriodWindowsScreenshot, ThreeWindows)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    TConfig config;
    SetDefaults(config);
    TfrmOptions options(config, {}, ui_, true);
    for (int page = 0; page < 4; ++page) {
        options.tvPages->setCurrentItem(options.tvPages->topLevelItem(page));
        ShootWindow(options, QString("options-page%1").arg(page));
    }
    options.btnFilters->click();
    ShootWindow(options, "options-filters");

    sql("INSERT INTO T_Cars (CarNumber, InUse) VALUES ('А123ВС77', 1)");
    for (int i = 0; i < 4; ++i)
        sql("INSERT INTO T_Orders (OrderState, OrderStartDate, StartRecordDate, EndRecordDate, CarNumber, PathReal, "
            "FuelExpTotal, AverGSM, PathName) VALUES (3, ?, ?, ?, 'А123ВС77', ?, ?, ?, 'Москва — Тверь')",
            {QDateTime(QDate(2024, 3, 2 + i), QTime(8, 0)), QDateTime(QDate(2024, 3, 2 + i), QTime(8, 0)),
             QDateTime(QDate(2024, 3, 3 + i), QTime(18, 0)), 180.4 + i, 41.6 + i, 23.06 + i});
    TfrmPeriodData period(*data_, ui_, QDate(2024, 3, 14));
    period.resize(700, 500);
    period.btnShow->click();
    ShootWindow(period, "period-data");

    TfrmExportFuel exportFuel(ui_);
    ShootWindow(exportFuel, "export-fuel");
}

} // namespace
