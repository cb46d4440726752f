// The preview window: a stored order's reports shown and saved, its commands with their hints,
// one window in the frame that a failed report closes, and a picture of it.
#include "../refdata/ref_db_fixture.h"
#include "../window_shot.h"
#include "chart_trip.h"
#include "charts/chart_windows.h"
#include "core/charts/chart_kinds.h"
#include "core/fuel/fuel_actions_blob.h"
#include "core/settings/config.h"
#include "orders/frm_order_data.h"
#include "refdata/grad_blank_hook.h"
#include "reports/frm_preview.h"
#include "reports/report_document.h"
#include "reports/report_windows.h"
#include "shell/main_window.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

class PreviewWindowTest : public RefDbTest {
protected:
    void SetUp() override
    {
        RefDbTest::SetUp();
        QDir().mkpath(dir_.file("Data"));
        ASSERT_TRUE(WriteFile(dir_.file("Data/060301_A123BC___.kdd"), ChartTripImage(2000)));
        std::optional<TDbRow> r;
        ASSERT_TRUE(data_->SelectOne(
            "INSERT INTO T_Orders (CarNumber, CarTypeName, OrderFileName, FuelActions, AverGSM, PathReal, DocNum, "
            "PathName) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING OrderUID",
            {"А123ВС", "ГАЗель", "D:\\KEM\\Data\\060301_A123BC___.kdd",
             FuelActionsToBlob({{45352.4, 45352.41, 3000}, {45352.6, 45352.61, -1250}}), 11.75, 420.0, "П-17",
             "Склад — Магазин"},
            r));
        order_ = r->integer("OrderUID");
        sql("INSERT INTO T_Cars (CarNumber, CarTank1Vol) VALUES (?, ?)", {"А123ВС", 300});
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES (?, ?)", {"1.11.1111.1-1111111.1", "А123ВС"});
        // The frame's windows read the settings and answer with message boxes: a box that comes up
        // is recorded and closed, so that a test fails instead of waiting.
        saved_ = AppConfig();
        AppConfig().DataPath = place().dataPath;
        AppConfig().ReportsPath = place().reportsPath;
        QObject::connect(&boxes_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shownBoxes_ << box->text();
                box->reject();
            }
        });
        boxes_.start(200);
    }
    void TearDown() override
    {
        AppConfig() = saved_;
        EXPECT_TRUE(shownBoxes_.isEmpty()) << shownBoxes_.join('\n').toStdString();
        TfrmOrderData::reportRunner() = nullptr;
        TfrmKDDCharts::periodReport() = nullptr;
        GradBlankPrinter() = nullptr;
        ClosePreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TReportPlace place() const { return {dir_.file("Data"), dir_.file("Reports")}; }
    int order_ = 0;
    TConfig saved_;
    QTimer boxes_;
    QStringList shownBoxes_;
};

TEST_F(PreviewWindowTest, CommandsCarryTheirHints)
{
    TfrmPreview w(*data_, place(), ui_);
    EXPECT_EQ(w.windowTitle(), "Предварительный просмотр");
    EXPECT_EQ(w.sizeHint(), QSize(500, 400));
    QStringList hints;
    for (QAction* a : w.toolBar->actions())
        if (!a->isSeparator())
            hints << a->toolTip();
    EXPECT_EQ(hints, (QStringList{"Масштаб: 100%", "Масштаб: страница целиком", "Масштаб: по ширине страницы",
                                  "Первая страница", "Предыдущая страница", "Следующая страница", "Последняя страница",
                                  "Сохранить в файл", "Печать", "Выход"}));
}

TEST_F(PreviewWindowTest, ReportsOfTheOrderAreShownAndPagedThrough)
{
    TfrmPreview w(*data_, place(), ui_);
    w.resize(500, 400);
    w.show();
    for (int report = 0; report < 3; ++report) {
        SCOPED_TRACE(report);
        const bool shown = report == 0   ? w.ShowFiscalReport(order_)
                           : report == 1 ? w.ShowMovementReport(order_)
                                         : w.ShowProtocolReport(order_);
        ASSERT_TRUE(shown);
        EXPECT_GE(w.preview->pageCount(), 1);
    }
    ASSERT_TRUE(w.ShowFiscalReport(order_));
    ASSERT_GE(w.preview->pageCount(), 2);
    w.findChild<QAction*>("tbtnLastPage")->trigger();
    EXPECT_EQ(w.preview->currentPage(), w.preview->pageCount());
    w.findChild<QAction*>("tbtnPriorPage")->trigger();
    EXPECT_EQ(w.preview->currentPage(), w.preview->pageCount() - 1);
    w.findChild<QAction*>("tbtnFirstPage")->trigger();
    EXPECT_EQ(w.preview->currentPage(), 1);
    w.findChild<QAction*>("tbtnZoom100")->trigger();
    EXPECT_DOUBLE_EQ(w.preview->zoomFactor(), 1.0);
    EXPECT_TRUE(ui_.messages().empty());

    EXPECT_FALSE(w.ShowFiscalReport(order_ + 100));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].kind, "error");
    EXPECT_EQ(ui_.messages()[0].text, "E1901: Задание не найдено в базе данных!");
}

TEST_F(PreviewWindowTest, SavedInTheFormatItsNameSays)
{
    TfrmPreview w(*data_, place(), ui_);
    ASSERT_TRUE(w.ShowFiscalReport(order_));
    const struct {
        QString chosen, written;
        QByteArray starts;
    } cases[] = {
        {dir_.file("report"), dir_.file("report.pdf"), "%PDF"},
        {dir_.file("r.PDF"), dir_.file("r.PDF"), "%PDF"},
        {dir_.file("r.HTML"), dir_.file("r.HTML"), "<!DOCTYPE"},
        {dir_.file("r.odt"), dir_.file("r.odt"), "PK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        ui_.queueFile(c.chosen);
        w.SaveToFile();
        QFile f(c.written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith(c.starts));
        if (c.starts == "<!DOCTYPE") {
            EXPECT_TRUE(bytes.contains("data:image/png;base64,")); // the pictures travel with the page
            EXPECT_TRUE(bytes.contains("А123ВС"));
        }
    }
    EXPECT_TRUE(ui_.textsOf("error").isEmpty());
}

TEST_F(PreviewWindowTest, OneWindowInTheFrameClosedWhenAReportFails)
{
    TfrmMain main;
    PrintGradBlank(main, *data_, "А123ВС", "ГАЗель");
    TfrmPreview* first = CurrentPreview();
    ASSERT_TRUE(first);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
    PrintGradBlank(main, *data_, "А123ВС", "ГАЗель");
    EXPECT_EQ(CurrentPreview(), first);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);

    PrintGradBlank(main, *data_, "Н000НН", "ГАЗель"); // no such car: closed without a message
    EXPECT_EQ(CurrentPreview(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
}

TEST_F(PreviewWindowTest, OrderWindowMenuOpensTheReports)
{
    TfrmMain main;
    RegisterReportWindows(main, *data_);
    TfrmOrderData order(*data_, dir_.file("Data"));
    ASSERT_TRUE(order.LoadOrder(order_));
    const QString titles[] = {"Отчет по заданию", "Отчет о движении автомобиля", "Протокол движения"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAction* entry = order.controls().reportActions[size_t(i)];
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
        ASSERT_TRUE(CurrentPreview());
        ASSERT_TRUE(CurrentPreview()->document());
        EXPECT_TRUE(CurrentPreview()->document()->toPlainText().contains(titles[i]));
    }
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
}

// The cars window's blank button and the answer after a calibration order reach the preview
// through one hook, which the reports set.
TEST_F(PreviewWindowTest, CalibrationBlankHookOpensTheBlank)
{
    TfrmMain main;
    ASSERT_FALSE(GradBlankPrinter());
    RegisterReportWindows(main, *data_);
    ASSERT_TRUE(GradBlankPrinter());
    GradBlankPrinter()("А123ВС", "ГАЗель");
    ASSERT_TRUE(CurrentPreview());
    ASSERT_TRUE(CurrentPreview()->document());
    const QString text = CurrentPreview()->document()->toPlainText();
    EXPECT_TRUE(text.contains("А123ВС"));
    EXPECT_TRUE(text.contains("ГАЗель"));
    EXPECT_TRUE(text.contains("1.11.1111.1-1111111.1"));
}

TEST_F(PreviewWindowTest, ChartWindowReportsTheVisiblePeriod)
{
    TfrmMain main;
    RegisterReportWindows(main, *data_);
    const QByteArray image = ChartTripImage(600);
    TChartSource source;
    source.stream = &image;
    std::unique_ptr<TfrmKDDCharts> charts(ShowChartWindow(source, TChartOrder{ChartTripCar()}, ui_));
    charts->PressChartButton(0); // speed below tank 1
    ASSERT_TRUE(charts->tbtnReport->isEnabled());
    charts->tbtnReport->click();
    ASSERT_TRUE(CurrentPreview());
    ASSERT_TRUE(CurrentPreview()->document());
    const QString text = CurrentPreview()->document()->toPlainText();
    if (qEnvironmentVariableIsSet("KEM_REPORT_DIR")) // keeps the PDF for a look
        SaveReportPdf(*CurrentPreview()->document(), qEnvironmentVariable("KEM_REPORT_DIR") + "/period.pdf");
    EXPECT_TRUE(text.contains("Отчет за период"));
    EXPECT_TRUE(text.contains("А123ВС"));
    EXPECT_TRUE(text.contains(ChartTitle(charts->chartSlots().Upper(), charts->data()->header)));
    EXPECT_TRUE(text.contains(ChartTitle(charts->chartSlots().Lower(), charts->data()->header)));
    EXPECT_TRUE(text.contains(QString::number(charts->periodStatistics().PathReal)));
    for (const char* picture : {"picture:PictureChart1", "picture:PictureChart2"})
        EXPECT_FALSE(CurrentPreview()
                         ->document()
                         ->resource(QTextDocument::ImageResource, QUrl(picture))
                         .value<QImage>()
                         .isNull());
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(PreviewWindowTest, Screenshot)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    TfrmPreview w(*data_, place(), ui_);
    w.resize(w.sizeHint()); // as it opens
    ASSERT_TRUE(w.ShowFiscalReport(order_));
    ShootWindow(w, "preview-fiscal-opening");
    w.resize(900, 800);
    w.preview->fitToWidth();
    ShootWindow(w, "preview-fiscal");
}

} // namespace
