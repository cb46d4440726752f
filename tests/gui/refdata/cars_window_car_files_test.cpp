// The cars window's car files, calibration order and calibration blank: which of the commands can
// be used when, what they pass on, and a picture of the calibration page with all three enabled.
#include "../window_shot.h"
#include "device/device_link.h"
#include "ref_db_fixture.h"
#include "refdata/frm_cars.h"
#include "refdata/grad_blank_hook.h"
#include "refdata/ref_windows.h"
#include "shell/main_window.h"
#include "sim_readback.h"
#include "window_child.h"

#include "core/files/car_file.h"
#include "kem_comm_dm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

const QString kCar = "А123ВС";

class CarsWindowCommandsTest : public RefDbTest {
protected:
    void SetUp() override
    {
        RefDbTest::SetUp();
        sql("INSERT INTO T_CarTypes (TypeName) VALUES ('КамАЗ-65115')");
        sql("INSERT INTO T_Cars (CarNumber, InUse, CarTypeRef, CarUPower) VALUES (?, 1, "
            "(SELECT MIN(UID) FROM T_CarTypes), 2400)",
            {kCar});
        sql("INSERT INTO T_Cars (CarNumber, InUse, CarUPower) VALUES ('Б2', 1, 1200)");
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber, Calibrated) VALUES (?, ?, 1)", {Serial(0x1234), kCar});
    }
    void TearDown() override
    {
        GradBlankPrinter() = {};
        RefDbTest::TearDown();
    }
    std::unique_ptr<TfrmCars> open(const QString& car)
    {
        auto w = std::make_unique<TfrmCars>(*data_);
        w->ShowCar(car);
        ui_.clear();
        return w;
    }
};

} // namespace

TEST_F(CarsWindowCommandsTest, CommandsAreOfferedForACarWithARecorder)
{
    struct Case {
        const char* name;
        QString car;
        bool printer, addMode;
        bool toFile, order, blank;
    };
    const Case cases[] = {
        {"a car with a recorder", kCar, true, false, true, true, true},
        {"no blank without the reports", kCar, false, false, true, true, false},
        {"a car without a recorder", "Б2", true, false, true, false, false},
        {"a car being added", kCar, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GradBlankPrinter() = c.printer ? TGradBlankPrinter([](const QString&, const QString&) {}) : TGradBlankPrinter();
        auto w = open(c.car);
        if (c.addMode)
            w->btnCreate->click();
        EXPECT_EQ(Child<QPushButton>(w, "btnToFile")->isEnabled(), c.toFile);
        EXPECT_TRUE(Child<QPushButton>(w, "btnFromFile")->isEnabled());
        EXPECT_EQ(Child<QPushButton>(w, "btnDoGrad")->isEnabled(), c.order);
        EXPECT_EQ(Child<QPushButton>(w, "btnPrintBlank")->isEnabled(), c.blank);
    }
}

TEST_F(CarsWindowCommandsTest, BlankIsPrintedForTheSelectedCarAndTheTypeField)
{
    QStringList printed;
    GradBlankPrinter() = [&](const QString& car, const QString& type) { printed << car << type; };
    auto w = open(kCar);
    Child<QPushButton>(w, "btnPrintBlank")->click();
    EXPECT_EQ(printed, (QStringList{kCar, "КамАЗ-65115"}));
}

TEST_F(CarsWindowCommandsTest, SavedCarComesBackFromItsFile)
{
    auto w = open(kCar);
    const QString file = dir_.file("car.kcr");
    ui_.queueFile(file);
    Child<QPushButton>(w, "btnToFile")->click();
    TOrderHeader record;
    ASSERT_TRUE(LoadCarFile(file, &record, ui_));
    EXPECT_EQ(record.CarNumber(), kCar);
    EXPECT_EQ(record.CarTypeName(), "КамАЗ-65115");

    sql("DELETE FROM T_Registrators");
    sql("DELETE FROM T_Cars WHERE CarNumber = ?", {kCar});
    w->refresh();
    ui_.clear();
    ui_.queueFile(file);
    ui_.queueYes(2);
    Child<QPushButton>(w, "btnFromFile")->click();
    EXPECT_EQ(ui_.textsOf("yesnocancel").size(), 2);
    EXPECT_EQ(count("T_Registrators", "CarNumber = ?", {kCar}), 1);
    // The list shows the car it took over.
    EXPECT_FALSE(w->grid()->findItems(kCar, Qt::MatchExactly).isEmpty());
}

TEST_F(CarsWindowCommandsTest, CalibrationOrderWithoutARecorderLinkIsNotIssued)
{
    auto w = open(kCar);
    Child<QLineEdit>(w, "edtNumber")->setText("а123вс");
    ui_.queueYes();
    Child<QPushButton>(w, "btnDoGrad")->click();
    EXPECT_EQ(shownKinds(),
              (QStringList{"yesno: Выдать задание на градуировку датчиков?", "error: E1117: Ошибка выдачи задания!"}));
    EXPECT_EQ(Child<QLineEdit>(w, "edtNumber")->text(), kCar);
    EXPECT_EQ(Child<QLineEdit>(w, "edtGradStart")->text(), QDate::currentDate().toString("dd.MM.yy"));
    EXPECT_EQ(scalar("SELECT Calibrated FROM T_Registrators").toInt(), 1);
}

TEST_F(CarsWindowCommandsTest, ScreenshotOfTheCalibrationCommands)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    GradBlankPrinter() = [](const QString&, const QString&) {};
    auto w = open(kCar);
    Child<QTabWidget>(w, "pages")->setCurrentIndex(4); // "Градуировка"
    ShootWindow(*w, "cars-calibration-commands");
}

// Through the main window as the workstation runs it: its recorder link and the cars window.
TEST_F(CarsWindowCommandsTest, CalibrationOrderLeavesTheCarrierRecordingACalibrationRun)
{
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    TfrmMain main;
    StartDeviceLink(main, sim.path());
    RegisterReferenceWindows(main, *data_);
    ASSERT_TRUE(WaitFor([] { return CommDM() && CommDM()->Connected(); }, 5000));
    TfrmCars* cars = OpenCarsWindow(main);
    ASSERT_NE(cars, nullptr);
    cars->ShowCar(kCar);
    ui_.clear();
    ui_.queueYes(); // the order; the blank is not printed
    Child<QPushButton>(cars, "btnDoGrad")->click();

    EXPECT_EQ(shownKinds(), (QStringList{"yesno: Выдать задание на градуировку датчиков?",
                                         "yesno: Задание на градуировку выдано. Печатать бланк градуировки?"}));
    EXPECT_TRUE(sim.command("status").contains("mode=2 calibration=1"));
    const TOrderHeader h = SimCarrierHeader(sim, dir_);
    EXPECT_TRUE(h.IsIntact());
    EXPECT_EQ(h.RecordType(), 2);
    EXPECT_EQ(h.Kind(), uint32_t(kOrderKindCalibration));
    EXPECT_EQ(h.CarNumber(), kCar);
    EXPECT_EQ(h.RegSerNum(), Serial(0x1234));
    EXPECT_EQ(Child<QLabel>(cars, "lblGradState")->text(), "Нет данных градуировки");
    EXPECT_EQ(Child<QLineEdit>(cars, "edtGradStart")->text(), QDate::currentDate().toString("dd.MM.yy"));
    EXPECT_EQ(scalar("SELECT Calibrated FROM T_Registrators").toInt(), 0);
}
