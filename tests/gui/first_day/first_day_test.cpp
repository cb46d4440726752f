// A new user's first day, through the windows only: a fresh working directory that holds nothing
// but the programs, a Russian desktop, the recorder simulator on a pseudo-terminal. The workstation
// starts as the program does (its start sequence and modules, real message boxes and file dialogs
// answered as a user answers them); the user enters a car type, a recorder, a car with an
// 8-character Cyrillic number and a driver, makes an order, issues it onto the recorder, the
// simulator drives a trip, the order is read, saved, shown as charts, found in the orders list and
// in the period data, its report saved as PDF, and completed. The stored order is compared with the
// simulator's true figures, the files on disk are looked at, and every text shown on the way must
// be Russian.
//
// The locale is taken by the application when it starts, so the test runs itself again in a child
// process started under ru_RU.UTF-8 and Europe/Moscow, whatever the environment it was started in.
#include "../refdata/window_child.h"
#include "modal_answerer.h"
#include "shown_texts.h"

#include "../window_shot.h"
#include "browsing/frm_order_filter.h"
#include "browsing/frm_orders.h"
#include "charts/frm_kdd_charts.h"
#include "core/settings/config.h"
#include "data.h"
#include "db_module.h"
#include "device/frm_device_info.h"
#include "order_store.h"
#include "orders/frm_order_data.h"
#include "period/frm_period_data.h"
#include "refdata/equipment_fields.h"
#include "refdata/frm_car_types.h"
#include "refdata/frm_cars.h"
#include "refdata/frm_devices.h"
#include "refdata/frm_drivers.h"
#include "refdata/serial_field.h"
#include "reports/frm_preview.h"
#include "shell/main_window.h"
#include "shell/qt_interaction.h"
#include "shell/workstation_services.h"
#include "sim_process.h"
#include "temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <clocale>
#include <gtest/gtest.h>

namespace {

const char* const kChildMark = "KEM_FIRST_DAY_CHILD";
const QString kCar = QStringLiteral("А123ВС77");
const QString kRecorder = QStringLiteral("1.01.0001.9-0000001.2"); // the simulator's own

// Runs this one test again in a process of its own under the Russian desktop's environment.
void RunUnderRussianDesktop()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "ru_RU.UTF-8");
    env.insert("LC_ALL", "ru_RU.UTF-8");
    env.remove("LANGUAGE");
    env.insert("TZ", "Europe/Moscow");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert(kChildMark, "1");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    ASSERT_TRUE(child.waitForStarted(10000));
    if (!child.waitForFinished(540000)) {
        child.kill();
        child.waitForFinished(10000);
        FAIL() << "the first day did not end in time";
    }
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << "the first day failed under ru_RU.UTF-8 (see its output above)";
}

// The empty working directory of a new user, with the programs copied in.
bool CopyPrograms(const TestDir& dir)
{
    for (const char* program : {"kemsys", "kemsys-cli", "kem-recorder-sim"})
        if (!QFile::copy(QString(KEM_BIN_DIR) + "/" + program, dir.file(program)))
            return false;
    return true;
}

class FirstDay : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The program's end: the main window closes (its questions answered), the link and the
        // database end before the working directory goes.
        if (main_) {
            main_->close();
            main_.reset();
        }
        if (HasAppData())
            CloseAppData();
        QCoreApplication::processEvents();
    }

    template <typename W> W* child() const
    {
        for (QMdiSubWindow* sub : main_->mdiArea()->subWindowList())
            if (auto* w = qobject_cast<W*>(sub->widget()))
                return w;
        return nullptr;
    }
    template <typename W> W* waitForChild(int ms = 5000)
    {
        W* found = nullptr;
        WaitFor([&] { return (found = child<W>()) != nullptr; }, ms);
        return found;
    }

    // Looks at every window shown now; the foreign texts go into the list with the step's name.
    void look(const QString& step)
    {
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            for (const QString& text : ShownTexts::foreignIn(w))
                noteForeign(step, text);
        if (!ScreenshotDir().isEmpty() && main_)
            ShootWindow(*main_, "first_day_" + step);
    }
    void noteForeign(const QString& step, const QString& text)
    {
        const QString line = step + ": \"" + text + "\"";
        if (!foreign_.contains(line))
            foreign_ << line;
    }
    void press(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
    // Each character as a key event carrying its text, as a Russian keyboard layout delivers it
    // (QTest's own key clicks know only ASCII).
    static void typeText(QWidget* widget, const QString& text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    static void choose(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
    }
    // The errors shown since the last expected one.
    QStringList errors() const
    {
        QStringList out;
        for (const SeenDialog& d : answerer_.seen())
            if (d.kind == "error" || d.kind == "plain")
                out << d.text;
        return out.mid(seenErrors_);
    }
    QVariant stored(const QString& column, int order)
    {
        std::optional<TDbRow> row;
        EXPECT_TRUE(TOrderStore(AppData()).find(order, row) && row);
        return row ? row->value(column) : QVariant();
    }

    TestDir dir_;
    std::unique_ptr<SimProcess> sim_;
    ModalAnswerer answerer_;
    QtInteraction ui_;
    std::unique_ptr<TfrmMain> main_;
    QStringList foreign_;
    qsizetype seenErrors_ = 0;
};

} // namespace

TEST_F(FirstDay, FreshInstallRussianDesktopWholeCycleThroughTheWindows)
{
    if (qgetenv(kChildMark) != "1")
        return RunUnderRussianDesktop();

    // The user's world: the C library and Qt both read the Russian desktop.
    ASSERT_EQ(QLocale::system().name(), "ru_RU");
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "ru_RU.UTF-8");
    PrepareWorkstationApplication(*qApp);
    ASSERT_TRUE(CopyPrograms(dir_));
    SetAppConfigLocation(ResolveConfigLocation(dir_.path()));
    sim_ = std::make_unique<SimProcess>(QStringList{}, dir_.file("kem-recorder-sim"));
    ASSERT_TRUE(sim_->started());
    answerer_.onSeen = [this](const SeenDialog& d) {
        for (const QString& text : ShownTexts::foreignIn(d.widget))
            noteForeign("dialog \"" + d.text.left(40) + "\"", text);
    };

    // First start: the database, the data and protocol directories are made; the recorder is found.
    main_ = RunStartSequence({"--port=" + sim_->path()}, ui_, WorkstationServices(ui_), 0);
    ASSERT_NE(main_, nullptr) << qPrintable(answerer_.all());
    main_->showMaximized();
    EXPECT_TRUE(QFileInfo(dir_.file("DB/Kem_M.fdb")).isFile());
    EXPECT_TRUE(QFileInfo(dir_.file("Data")).isDir());
    EXPECT_TRUE(QFileInfo(dir_.file("Prot")).isDir());
    ASSERT_NE(waitForChild<TfrmDeviceInfo>(10000), nullptr) << qPrintable(answerer_.all());
    look("start");

    // A car type with the sensors of the fleet.
    main_->action("actionCarTypesTable")->trigger();
    auto* types = waitForChild<TfrmCarTypes>();
    ASSERT_NE(types, nullptr);
    press(types->btnCreate);
    type(types->edtName, "Самосвал");
    type(types->fields->edtUPower, "24");
    types->fields->spnTank1->setValue(250);
    types->fields->cmbSpeedType->setCurrentIndex(1);
    type(types->fields->edtSpeedK, "3000");
    types->fields->cmbTachType->setCurrentIndex(1);
    type(types->fields->edtTachK, "2");
    look("car type");
    press(types->btnCreate);
    EXPECT_EQ(errors(), QStringList{}) << qPrintable(answerer_.all());

    // The recorder.
    main_->action("actionDevicesTable")->trigger();
    auto* recorders = waitForChild<TfrmDevices>();
    ASSERT_NE(recorders, nullptr);
    press(recorders->btnCreate);
    recorders->edtSerial->setText(kRecorder);
    type(recorders->edtHW, "01");
    type(recorders->edtSW, "01");
    look("recorder");
    press(recorders->btnCreate);
    EXPECT_EQ(errors(), QStringList{}) << qPrintable(answerer_.all());

    // The car, typed in lower case, of that type, with its recorder installed two days ago.
    const QDate installed = QDate::currentDate().addDays(-2);
    main_->action("actionCarsTable")->trigger();
    auto* cars = waitForChild<TfrmCars>();
    ASSERT_NE(cars, nullptr);
    press(cars->btnCreate);
    type(Child<QLineEdit>(cars, "edtNumber"), kCar.toLower());
    choose(Child<QComboBox>(cars, "cmbType"), "Самосвал");
    choose(Child<QComboBox>(cars, "cmbRecorder"), kRecorder);
    Child<QDateEdit>(cars, "dteInstall")->setDate(installed);
    Child<QSpinBox>(cars, "spnRObr")->setValue(100);
    look("car");
    press(cars->btnCreate);
    EXPECT_EQ(errors(), QStringList{}) << qPrintable(answerer_.all());
    EXPECT_EQ(Child<QLineEdit>(cars, "edtNumber")->text(), kCar);

    // A driver.
    main_->action("actionDriversTable")->trigger();
    auto* drivers = waitForChild<TfrmDrivers>();
    ASSERT_NE(drivers, nullptr);
    press(drivers->btnCreate);
    type(drivers->edtSurname, "Петров");
    type(drivers->edtName, "Иван");
    type(drivers->edtPatronymic, "Сергеевич");
    look("driver");
    press(drivers->btnCreate);
    EXPECT_EQ(errors(), QStringList{}) << qPrintable(answerer_.all());

    // A new order for the car and the driver, issued onto the recorder.
    main_->action("actionOrdersNew")->trigger();
    auto* order = waitForChild<TfrmOrderData>();
    ASSERT_NE(order, nullptr);
    const TOrderControls& c = order->controls();
    c.cmbCarNumber->setFocus();
    typeText(c.cmbCarNumber, kCar);
    ASSERT_GT(c.cmbDriver[0]->count(), 0);
    c.cmbDriver[0]->setCurrentIndex(c.cmbDriver[0]->count() - 1);
    typeText(c.cmbPathName, "Склад - карьер");
    look("new order");
    answerer_.clear();
    press(c.btnIssue);
    ASSERT_TRUE(WaitFor([&] { return c.lblState->text() == "Выдано"; }, 20000)) << qPrintable(answerer_.all());
    EXPECT_TRUE(answerer_.texts("information").contains("Задание на регистратор выдано"))
        << qPrintable(answerer_.all());
    const int n = order->order().OrderNumber;
    ASSERT_GT(n, 0);
    look("issued");

    // On the road.
    const QString drive = sim_->command("drive " + QString(KEM_TEST_DATA) + "/scenarios/highway.trip");
    ASSERT_TRUE(drive.startsWith("ok")) << qPrintable(drive);
    const QJsonObject truth = QJsonDocument::fromJson(drive.mid(drive.indexOf('{')).toUtf8()).object();

    // Back in the office: read, save.
    answerer_.clear();
    press(c.btnRead);
    ASSERT_TRUE(WaitFor([&] { return c.lblState->text() == "Считано"; }, 60000)) << qPrintable(answerer_.all());
    EXPECT_TRUE(answerer_.texts("information").contains("Информация о задании считана")) << qPrintable(answerer_.all());
    look("read");
    press(c.btnSave);
    // A new user's recorder has no tank table yet: the read says so and goes on.
    EXPECT_EQ(errors(), QStringList{"E1738: Не найдена градуировка бака 1!"}) << qPrintable(answerer_.all());
    seenErrors_ = errors().size();
    EXPECT_FALSE(c.btnSave->isEnabled()); // nothing left unsaved
    EXPECT_EQ(stored("OrderState", n).toInt(), 3);
    EXPECT_EQ(stored("CarNumber", n).toString(), kCar);
    EXPECT_EQ(int(stored("PathReal", n).toDouble()), int(truth["distance_km"].toDouble()));
    EXPECT_EQ(stored("StartRecordDate", n).toDateTime().date(), QDate(2026, 12, 11)); // the trip's start
    const QString dataFile = stored("OrderFileName", n).toString();
    ASSERT_FALSE(dataFile.isEmpty());
    EXPECT_TRUE(QFileInfo(dir_.file("Data/" + dataFile)).isFile());
    EXPECT_EQ(QDir(dir_.file("Prot")).entryList({"*.kpr"}).size(), 1);

    // The charts of the order.
    press(c.btnShowChartForm);
    auto* charts = waitForChild<TfrmKDDCharts>();
    ASSERT_NE(charts, nullptr) << qPrintable(answerer_.all());
    look("charts");

    // The orders list, filtered by the car number.
    main_->action("actionOrdersTable")->trigger();
    auto* list = waitForChild<TfrmOrders>();
    ASSERT_NE(list, nullptr);
    press(list->btnFilter);
    TfrmOrderFilter* filter = list->filterWindow();
    ASSERT_NE(filter, nullptr);
    filter->cmbCarNumber->setFocus();
    filter->cmbCarNumber->lineEdit()->selectAll();
    typeText(filter->cmbCarNumber, kCar);
    look("orders filter");
    press(filter->btnApply);
    EXPECT_EQ(errors(), QStringList{}) << qPrintable(answerer_.all());
    ASSERT_EQ(list->list().Rows().size(), 1u);
    EXPECT_EQ(list->list().Rows()[0].orderUid, n);
    look("orders list");

    // The period data of the car over the days of the trip.
    main_->action("actionOrderPeriodData")->trigger();
    auto* period = waitForChild<TfrmPeriodData>();
    ASSERT_NE(period, nullptr);
    period->dtpStart->setDate(QDate(2026, 12, 1));
    period->dtpStop->setDate(QDate(2026, 12, 31));
    choose(period->cmbCar, kCar);
    press(period->btnShow);
    EXPECT_EQ(errors(), QStringList{}) << qPrintable(answerer_.all());
    ASSERT_EQ(period->shown().orders.size(), 1u);
    EXPECT_EQ(period->shown().orders[0].orderUid, n);
    look("period data");

    // The order's report, saved as PDF.
    main_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(order->parentWidget()));
    c.reportActions[0]->trigger();
    auto* preview = waitForChild<TfrmPreview>(10000);
    ASSERT_NE(preview, nullptr) << qPrintable(answerer_.all());
    look("report");
    const QString pdf = dir_.file("Отчет А123ВС77.pdf");
    answerer_.queueFile(pdf);
    preview->findChild<QAction*>("tbtnSave")->trigger();
    EXPECT_EQ(errors(), QStringList{}) << qPrintable(answerer_.all());
    QFile report(pdf);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << qPrintable(answerer_.all());
    EXPECT_TRUE(report.read(5) == "%PDF-");

    // Completed today.
    main_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(order->parentWidget()));
    answerer_.clear();
    press(c.btnComplete);
    EXPECT_TRUE(answerer_.texts("information").contains("Выбранное задание выполнено")) << qPrintable(answerer_.all());
    EXPECT_EQ(c.lblState->text(), "Выполнено");
    EXPECT_EQ(stored("OrderState", n).toInt(), 2);
    EXPECT_EQ(stored("OrderCompleteDate", n).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(c.edtOrderCompleteDate->date(), QDate::currentDate());
    look("completed");

    EXPECT_EQ(errors(), QStringList{}) << qPrintable(answerer_.all());
    EXPECT_EQ(foreign_, QStringList{}) << "texts that are not Russian:\n" << qPrintable(foreign_.join('\n'));
}
