// The child windows of the frame as a user meets them in one session: each opens inside the
// workspace and fully in view, whatever was opened before it; its own "Закрыть" takes its frame
// with it; the data file information window opens over the workspace and never outlives "Выход".
#include "chart_trip.h"
#include "refdata/ref_db_fixture.h"
#include "window_shot.h"

#include "browsing/browsing_windows.h"
#include "calibration/calibration_windows.h"
#include "calibration/frm_grad.h"
#include "calibration/frm_grad_temp.h"
#include "charts/chart_windows.h"
#include "charts/frm_kdd_charts.h"
#include "charts/frm_kdd_info.h"
#include "device/frm_device_info.h"
#include "device/frm_technolog_read.h"
#include "orders/frm_order_data.h"
#include "orders/order_windows.h"
#include "period/period_windows.h"
#include "refdata/ref_windows.h"
#include "reports/frm_preview.h"
#include "reports/report_windows.h"
#include "shell/main_window.h"

#include "core/settings/app_state.h"
#include "core/settings/config.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

struct ChildCase {
    const char* name;
    std::function<QWidget*()> open; // the window's content, opened as the user opens it
};

class ChildWindowsTest : public RefDbTest {
protected:
    void SetUp() override
    {
        RefDbTest::SetUp();
        AppConfig().DataPath = dir_.file("Data");
        AppConfig().ReportsPath = dir_.file("Reports");
        sql("INSERT INTO T_Cars (CarNumber, InUse, CarTank1Vol) VALUES ('К001КК', 1, 250)");
        RegisterReferenceWindows(main, *data_);
        RegisterOrderWindows(main, *data_);
        RegisterDeviceInfoWindow(main, *data_);
        RegisterPeriodWindows(main, *data_);
        RegisterOptionsDialog(main, *data_);
        RegisterBrowsingWindows(main, *data_);
        RegisterChartWindows(main);
        RegisterReportWindows(main, *data_);
        // The main window of a small desktop (1024 × 768 less a panel).
        main.resize(1024, 740);
        main.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            if (auto* order = qobject_cast<TfrmOrderData*>(sub->widget()))
                order->order().SetModified(false);
        TfrmOrderData::chartWindowFactory() = nullptr;
        RefDbTest::TearDown();
    }

    QWidget* activeContent() const
    {
        QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // Every child window of the program, in the order a user might open them one after another.
    std::vector<ChildCase> everyChild()
    {
        auto command = [this](const char* action) { return [this, action] { return this->command(action); }; };
        return {
            {"Информация об устройстве", command("actionDeviceInfo")},
            {"Градуировка (из окна устройства)",
             [this]() -> QWidget* {
                 ShowFromRecorder(main, *data_, "К001КК", {}, {}, {});
                 return GradWindow(main, *data_);
             }},
            {"Список автомобилей", command("actionCarsTable")},
            {"Список типов автомобилей", command("actionCarTypesTable")},
            {"Список регистраторов", command("actionDevicesTable")},
            {"Список носителей", command("actionCarriersTable")},
            {"Список водителей", command("actionDriversTable")},
            {"Список заданий", command("actionOrdersTable")},
            {"Данные за период", command("actionOrderPeriodData")},
            {"Настройка", command("actionFileOptions")},
            {"Новое задание", command("actionOrdersNew")},
            {"Графики", [this]() -> QWidget* { return openChartWindow(); }},
            {"Технологическое чтение", [this]() -> QWidget* { return ShowTechnologRead(main, {}); }},
            {"Градуировка датчика температуры",
             [this]() -> QWidget* { return ShowGradTemp(main, *data_, Serial(5), 1); }},
            {"Предварительный просмотр", [this]() -> QWidget* { return PreviewWindow(main, *data_); }},
        };
    }

    // A chart window as the order window's "Графики" opens it.
    QWidget* openChartWindow()
    {
        auto* order = qobject_cast<TfrmOrderData*>(command("actionOrdersNew"));
        if (!order)
            return nullptr;
        order->order().DataStream = ChartTripImage(300);
        order->order().SetModified(false);
        order->controls().btnShowChartForm->click();
        return qobject_cast<TfrmKDDCharts*>(activeContent());
    }
    QWidget* command(const char* action)
    {
        QWidget* w = main.runCommand(action);
        return w ? w : activeContent();
    }

    static QMdiSubWindow* frameOf(QWidget* content)
    {
        return content ? qobject_cast<QMdiSubWindow*>(content->parentWidget()) : nullptr;
    }

    // Frames that are shown although their content is gone or hidden.
    int emptyFrames() const
    {
        int n = 0;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            if (sub->isVisible() && !sub->isMinimized() && (!sub->widget() || sub->widget()->isHidden()))
                ++n;
        return n;
    }

    TfrmMain main;
};

TEST_F(ChildWindowsTest, EveryChildOpensInsideTheWorkspaceFullyInView)
{
    for (const ChildCase& c : everyChild()) {
        SCOPED_TRACE(c.name);
        QWidget* content = c.open();
        QApplication::processEvents();
        QMdiSubWindow* frame = frameOf(content);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        const QRect workspace = main.mdiArea()->viewport()->rect();
        EXPECT_TRUE(workspace.contains(frame->geometry()))
            << "frame " << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height() << " in "
            << workspace.width() << "x" << workspace.height();
        // Shrunk to the workspace where needed, never below what the content needs.
        EXPECT_GE(content->width(), content->minimumSizeHint().width());
        EXPECT_GE(content->height(), content->minimumSizeHint().height());
    }
}

// Pictures of the main window with each child just opened in it, at its opening size, for a look
// at texts, numbers, dates and what is cut off; taken only when a screenshot directory is named.
TEST_F(ChildWindowsTest, ScreenshotOfEveryChild)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    int n = 0;
    for (const ChildCase& c : everyChild()) {
        QPointer<QWidget> content = c.open();
        ASSERT_TRUE(content) << c.name;
        ShootWindow(main, QString("child-%1-%2").arg(++n, 2, 10, QChar('0')).arg(QString::fromUtf8(c.name)));
        if (auto* order = qobject_cast<TfrmOrderData*>(content.data()))
            order->order().SetModified(false);
        if (QMdiSubWindow* frame = frameOf(content))
            frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChildWindowsTest, CloseButtonTakesTheFrameAlong)
{
    for (const ChildCase& c : everyChild()) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> content = c.open();
        ASSERT_TRUE(content);
        QPointer<QMdiSubWindow> frame = frameOf(content);
        ASSERT_TRUE(frame);
        QAbstractButton* close = nullptr;
        for (QAbstractButton* b : content->findChildren<QAbstractButton*>())
            if (b->text() == "Закрыть" || b->text() == "Выход" || b->text() == "Отмена")
                close = b;
        if (auto* order = qobject_cast<TfrmOrderData*>(content.data()))
            order->order().SetModified(false); // no question about saving
        if (!close) {
            frame->close(); // a window without its own button closes from its title bar
        } else {
            close->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.isNull() || frame->isHidden());
        EXPECT_EQ(emptyFrames(), 0);
    }
}

TEST_F(ChildWindowsTest, ShowingAClosedOrderAgainOpensTheOrder)
{
    sql("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES (?, 'К001КК')", {Serial(0x31)});
    auto* first = qobject_cast<TfrmOrderData*>(command("actionOrdersNew"));
    ASSERT_TRUE(first);
    first->controls().cmbCarNumber->setEditText("К001КК");
    ASSERT_TRUE(first->SaveOrderCommand()) << shown().join(" | ").toStdString();
    const int number = first->order().OrderNumber;
    first->controls().btnClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    TfrmOrderData* again = OpenStoredOrder(main, *data_, number);
    ASSERT_TRUE(again);
    QApplication::processEvents();
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->order().OrderNumber, number);
    EXPECT_EQ(activeContent(), again);
    EXPECT_EQ(emptyFrames(), 0);
}

TEST_F(ChildWindowsTest, DataFileInformationOpensOverTheWorkspaceAndEndsWithTheProgram)
{
    AppState().DebugMode = true;
    auto* charts = qobject_cast<TfrmKDDCharts*>(openChartWindow());
    AppState().DebugMode = false;
    ASSERT_TRUE(charts);
    auto* dump = charts->findChild<QToolButton*>("tbtnKDDFileInfo");
    ASSERT_TRUE(dump);
    dump->click();
    QApplication::processEvents();
    QPointer<TfrmKDDInfo> info = main.findChild<TfrmKDDInfo*>();
    ASSERT_TRUE(info) << "the window belongs to the main window";
    EXPECT_TRUE(info->isWindow()); // a window of its own, as it always was
    EXPECT_EQ(info->windowTitle(), "frmKDDInfo");
    const QRect workspace(main.mdiArea()->mapToGlobal(QPoint(0, 0)), main.mdiArea()->size());
    EXPECT_TRUE(workspace.contains(info->frameGeometry())) << info->x() << "," << info->y();

    // "Выход" ends the program's event loop although the window is still open.
    QTimer::singleShot(0, &main, [this] { main.action("actionFileExit")->trigger(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
    stuck.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
