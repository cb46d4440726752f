// The device information window and the order window's device commands on a simulated recorder:
// the request when the recorder is found, an issued order taken through "Выдать", the trip read
// back with "Чтение" in the window that holds it, and "Выполнено".
#include "../refdata/ref_db_fixture.h"
#include "../window_shot.h"
#include "calibration/calibration_windows.h"
#include "calibration/frm_grad.h"
#include "calibration_order_header.h"
#include "device/device_link.h"
#include "device/frm_device_info.h"
#include "device/frm_technolog_read.h"
#include "device/tech_read_model.h"
#include "orders/frm_order_data.h"
#include "orders/order_from_header.h"
#include "orders/order_windows.h"
#include "shell/main_window.h"
#include "sim_process.h"
#include "tech_protocol.h"

#include "core/calibration/grad_blob.h"
#include "core/files/protocol_file.h"
#include "core/settings/app_state.h"
#include "core/settings/config.h"
#include "device_operations.h"
#include "orders/order_lookups.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

const QString kRecorder = "1.01.0001.9-0000001.2"; // the simulator's own
const QString kCarrier = "1.02.0304.E-0000012.1";

QByteArray Table(double litres)
{
    TGrad t;
    for (int i = 0; i <= 10; ++i) {
        TGradPoint p;
        p.U = 600 + i * 1300;
        p.VAL = litres * i / 10;
        t.push_back(p);
    }
    return GradToHeaderTable(t);
}

class DeviceInfoWindowTest : public RefDbTest {
protected:
    void SetUp() override
    {
        RefDbTest::SetUp();
        ASSERT_TRUE(sim.started());
        AppConfig().DataPath = dir_.file("Data");
        AppConfig().ProtPath = dir_.file("Prot");
        QDir().mkpath(AppConfig().DataPath);
        QDir().mkpath(AppConfig().ProtPath);
        AppState().RememberedCarrierMode = 0;
        sql("INSERT INTO T_Cars (CarNumber, InUse, CarTank1Vol, CarSpeedType, CarSpeedK, CarTachType, CarTachK, "
            "CarIncCriterion, CarDecCriterion, DInput3Type, DInput4Type) "
            "VALUES ('К001КК', 1, 250, 1, 3000, 1, 2, 10, 10, 1, 1)");
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber, Tank1K) VALUES (?, 'К001КК', ?)",
            {kRecorder, Table(250)});
        // As the start sequence does: the link first, then the windows attach themselves.
        StartDeviceLink(main, sim.path());
        RegisterOrderWindows(main, *data_);
        RegisterDeviceInfoWindow(main, *data_);
    }

    // A calibration order's header for the car on the carrier, then the run the recorder records.
    void calibrationCarrier()
    {
        const TOrderHeader h = CalibrationOrderHeader("К001КК", kRecorder, kCarrier);
        ASSERT_TRUE(sim.load(dir_.file("calibration.bin"), h.data(), hdr::kSize, 0));
        ASSERT_TRUE(sim.command("calibrate " + QString(KEM_TEST_DATA) + "/scenarios/two-tank.calib").startsWith("ok"));
    }

    // The records on the carrier from page 128, the recording position after them.
    void protocolOnCarrier(const TProtokolRecords& records)
    {
        ASSERT_TRUE(sim.load(dir_.file("protocol.bin"), records.data(),
                             qint64(records.size() * sizeof(TProtokolRecord)), protokol::kFirstProtocolPage));
        const size_t perPage = protokol::kRecordsPerPage;
        const QString position = QString("position %1 %2")
                                     .arg(protokol::kFirstProtocolPage + records.size() / perPage)
                                     .arg(records.size() % perPage);
        ASSERT_TRUE(sim.command(position).startsWith("ok"));
        ASSERT_TRUE(sim.command("mode 2").startsWith("ok"));
    }

    TfrmTechnologRead* techReadWindow()
    {
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            if (auto* w = qobject_cast<TfrmTechnologRead*>(sub->widget()))
                return w;
        return nullptr;
    }

    TfrmDeviceInfo* deviceWindow()
    {
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            if (auto* w = qobject_cast<TfrmDeviceInfo*>(sub->widget()))
                return w;
        return nullptr;
    }

    SimProcess sim;
    TfrmMain main;
};

} // namespace

TEST_F(DeviceInfoWindowTest, FoundRecorderWithAnEmptyCarrierIsShownWithoutAHeaderRead)
{
    ASSERT_TRUE(WaitFor([&] { return deviceWindow() != nullptr; }, 8000));
    TfrmDeviceInfo* w = deviceWindow();
    EXPECT_EQ(w->windowTitle(), "Регистратор");
    EXPECT_TRUE(ui_.textsOf("warning").contains("Носитель пуст! Нет данных для чтения"));
    EXPECT_EQ(w->edtCarrierSerNum->text(), kCarrier);
    EXPECT_EQ(w->edtSWVersion->text(), "00");
    EXPECT_TRUE(w->edtRegSerNum->text().isEmpty());
    EXPECT_FALSE(w->Busy());
    EXPECT_TRUE(w->btnRequest->isEnabled());
    EXPECT_TRUE(w->btnFromFile->isEnabled());
    EXPECT_FALSE(w->btnCarInfo->isEnabled());
    EXPECT_FALSE(w->btnCalibration->isEnabled()); // no car known
    EXPECT_TRUE(w->btnTechRead->isEnabled());     // the poll got through
    EXPECT_FALSE(w->btnTechReadFile->isVisible());
    EXPECT_EQ(sim.stats()["rpage"], 0);
    if (!ScreenshotDir().isEmpty())
        ShootWindow(*w, "device_info_empty");
}

TEST_F(DeviceInfoWindowTest, IssueRequestReadAndCloseThroughTheWindows)
{
    ASSERT_TRUE(WaitFor([&] { return deviceWindow() != nullptr; }, 8000));
    TfrmOrderData* order = OpenNewOrder(main, *data_);
    ASSERT_TRUE(ChangeOrderCarNumber(order->order(), "К001КК", *data_));
    ui_.clear();
    order->controls().btnIssue->click();
    ASSERT_TRUE(ui_.textsOf("information").contains("Задание на регистратор выдано"))
        << qPrintable(ui_.texts().join('\n'));
    EXPECT_EQ(order->controls().lblState->text(), "Выдано");
    const int n = order->order().OrderNumber;
    ASSERT_GT(n, 0);
    const QString drive = sim.command("drive " + QString(KEM_TEST_DATA) + "/scenarios/highway.trip");
    ASSERT_TRUE(drive.startsWith("ok")) << qPrintable(drive);

    TfrmDeviceInfo* w = deviceWindow();
    // A window with unsaved changes comes forward as it is; an unchanged one shows the stored order
    // as it is now (here changed by another workstation).
    order->order().Edit([](TOrderFields& f) { f.OrderDescLong = "правка"; });
    sql("UPDATE T_Orders SET OrderDescLong = 'из базы' WHERE OrderUID = ?", {n});
    ui_.clear();
    EXPECT_EQ(w->RequestCarrier(), TRequestOutcome::OrderLoaded) << qPrintable(ui_.texts().join('\n'));
    EXPECT_EQ(order->order().Fields().OrderDescLong, "правка");
    EXPECT_TRUE(order->order().Modified());
    ASSERT_TRUE(order->SaveOrderCommand());
    sql("UPDATE T_Orders SET OrderDescLong = 'из базы' WHERE OrderUID = ?", {n});
    ui_.clear();
    EXPECT_EQ(w->RequestCarrier(), TRequestOutcome::OrderLoaded) << qPrintable(ui_.texts().join('\n'));
    EXPECT_EQ(order->order().Fields().OrderDescLong, "из базы");
    EXPECT_FALSE(order->order().Modified());
    EXPECT_EQ(w->edtRegSerNum->text(), kRecorder);
    EXPECT_EQ(w->edtCar->text(), "К001КК");
    EXPECT_TRUE(w->btnCarInfo->isEnabled());
    // The window that holds the order is brought forward, not replaced by another.
    EXPECT_EQ(FindOrderWindow(main, n), order);
    int orderWindows = 0;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        orderWindows += qobject_cast<TfrmOrderData*>(sub->widget()) != nullptr;
    EXPECT_EQ(orderWindows, 1);
    if (!ScreenshotDir().isEmpty())
        ShootWindow(*w, "device_info_order");

    ui_.clear();
    order->controls().btnRead->click();
    EXPECT_TRUE(ui_.textsOf("information").contains("Информация о задании считана"))
        << qPrintable(ui_.texts().join('\n'));
    EXPECT_EQ(order->controls().lblState->text(), "Считано");
    EXPECT_GT(order->order().Calc().PathReal, 0);
    EXPECT_FALSE(order->order().Pictures[0].IsEmpty());

    // An order made from a protocol file in a new window, as "Из файла..." makes it, shows its
    // pictures on the "Графики" page.
    QString protocol;
    ASSERT_TRUE(
        SaveProtocolFile(order->order().Records, order->order().OrderHeader, dir_.path(), kpr::kOrder, &protocol));
    TfrmOrderData* fromFile = OpenNewOrder(main, *data_);
    TOrderStorage storage{*data_, AppConfig().DataPath};
    TOrderContext context{fromFile->order(), storage, nullptr, {}, {}, {}};
    ASSERT_TRUE(OpenProtocolFileAsOrder(context, protocol, false)) << qPrintable(ui_.texts().join('\n'));
    for (QLabel* picture : fromFile->controls().ImageChart)
        EXPECT_FALSE(picture->pixmap().isNull());
    fromFile->order().SetModified(false);
    ASSERT_TRUE(order->SaveOrderCommand());
    if (!ScreenshotDir().isEmpty())
        ShootWindow(*order, "order_after_read");

    ui_.clear();
    order->controls().btnComplete->click();
    EXPECT_TRUE(ui_.textsOf("information").contains("Выбранное задание выполнено"));
    EXPECT_EQ(order->controls().lblState->text(), "Выполнено");
    EXPECT_EQ(scalar("SELECT OrderState FROM T_Orders WHERE OrderUID = ?", {n}).toInt(), 2);
}

// On a fresh working directory (no "Data", no "Prot") the first read order is saved with its data
// file, and the protocol of the read is kept: both directories are made when they are needed.
TEST_F(DeviceInfoWindowTest, FirstReadOrderIsSavedOnAFreshWorkingDirectory)
{
    ASSERT_TRUE(WaitFor([&] { return deviceWindow() != nullptr; }, 8000));
    TfrmOrderData* order = OpenNewOrder(main, *data_);
    ASSERT_TRUE(ChangeOrderCarNumber(order->order(), "К001КК", *data_));
    order->controls().btnIssue->click();
    ASSERT_EQ(order->controls().lblState->text(), "Выдано") << qPrintable(ui_.texts().join('\n'));
    const QString drive = sim.command("drive " + QString(KEM_TEST_DATA) + "/scenarios/highway.trip");
    ASSERT_TRUE(drive.startsWith("ok")) << qPrintable(drive);
    ASSERT_TRUE(QDir(AppConfig().DataPath).removeRecursively());
    ASSERT_TRUE(QDir(AppConfig().ProtPath).removeRecursively());

    ui_.clear();
    order->controls().btnRead->click();
    ASSERT_EQ(order->controls().lblState->text(), "Считано") << qPrintable(ui_.texts().join('\n'));
    EXPECT_EQ(QDir(AppConfig().ProtPath).entryList({"*.kpr"}).size(), 1);
    ui_.clear();
    order->controls().btnSave->click();
    EXPECT_TRUE(ui_.textsOf("error").isEmpty()) << qPrintable(ui_.texts().join('\n'));
    EXPECT_FALSE(ui_.texts().contains("Задание не сохранено!"));
    const QString file =
        scalar("SELECT OrderFileName FROM T_Orders WHERE OrderUID = ?", {order->order().OrderNumber}).toString();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo(QDir(AppConfig().DataPath).filePath(file)).isFile());
}

// A calibration carrier's points go to the calibration window; "Градуировка" then shows the car's
// stored tables in the same window.
TEST_F(DeviceInfoWindowTest, CalibrationRunReachesTheCalibrationWindow)
{
    ASSERT_TRUE(WaitFor([&] { return deviceWindow() != nullptr; }, 8000));
    calibrationCarrier();
    TfrmDeviceInfo* w = deviceWindow();
    ui_.clear();
    ASSERT_EQ(w->RequestCarrier(), TRequestOutcome::Calibration) << qPrintable(ui_.texts().join('\n'));
    TfrmGrad* grad = GradWindow(main, *data_);
    EXPECT_EQ(grad->editor().origin(), TGradEditor::Origin::Recorder);
    EXPECT_EQ(grad->editor().carNumber(), "К001КК");
    EXPECT_EQ(grad->grdPoints->rowCount(), 10);
    EXPECT_EQ(double(grad->editor().table(1)[0].U), 800);
    EXPECT_EQ(double(grad->editor().table(2)[0].U), 400);
    EXPECT_FALSE(grad->editor().modified());
    EXPECT_TRUE(grad->btnSave->isEnabled());
    if (!ScreenshotDir().isEmpty())
        ShootWindow(*grad, "calibration_from_recorder");

    ASSERT_TRUE(w->btnCalibration->isEnabled());
    w->btnCalibration->click();
    EXPECT_EQ(GradWindow(main, *data_), grad);
    EXPECT_EQ(grad->editor().origin(), TGradEditor::Origin::Car);
    EXPECT_EQ(grad->grdPoints->rowCount(), 11); // the stored table
}

// "Техн. чтение" reads the carrier's whole protocol into the technological-read window; an empty
// carrier says so and opens nothing. "Техн. чт. из файла" does the same from a protocol file.
TEST_F(DeviceInfoWindowTest, TechnologicalReadOfTheCarrierAndOfAProtocolFile)
{
    ASSERT_TRUE(WaitFor([&] { return deviceWindow() != nullptr; }, 8000));
    TfrmDeviceInfo* w = deviceWindow();
    ASSERT_TRUE(w->btnTechRead->isEnabled());
    ui_.clear();
    w->btnTechRead->click();
    EXPECT_EQ(ui_.textsOf("warning"), QStringList{"E1327: Носитель пуст! Нет данных для чтения"});
    EXPECT_EQ(techReadWindow(), nullptr);

    const TProtokolRecords records = TechProtocol(100); // 302 records: pages 128 ... 134
    protocolOnCarrier(records);
    ui_.clear();
    w->btnTechRead->click();
    EXPECT_TRUE(ui_.messages().empty()) << qPrintable(ui_.texts().join('\n'));
    TfrmTechnologRead* tech = techReadWindow();
    ASSERT_NE(tech, nullptr);
    ASSERT_EQ(tech->model().rows().size(), 102u);
    EXPECT_EQ(tech->model().rows()[0].Codes, BuildTechRead(records).Rows[0].Codes);
    EXPECT_EQ(tech->model().rows()[101].Codes, BuildTechRead(records).Rows[101].Codes);

    // The file read takes the same window; a file that is no protocol file leaves it as it was.
    QString path;
    TOrderHeader header;
    ASSERT_TRUE(SaveProtocolFile(TechProtocol(7), header, dir_.path(), kpr::kOrder, &path));
    ui_.queueFile(path);
    w->btnTechReadFile->click();
    EXPECT_EQ(techReadWindow(), tech);
    EXPECT_EQ(tech->model().rows().size(), 7u);
    const QString junk = dir_.file("junk.kpr");
    ASSERT_TRUE(WriteFile(junk, "not a zip archive"));
    ui_.clear();
    ui_.queueFile(junk);
    w->btnTechReadFile->click();
    EXPECT_EQ(ui_.textsOf("error").size(), 1) << qPrintable(ui_.texts().join('\n'));
    EXPECT_EQ(tech->model().rows().size(), 7u);
}
