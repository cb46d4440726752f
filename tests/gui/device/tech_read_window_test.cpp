// The technological-read window: what its table shows in each role, its charts, and that one window
// at a time exists until it is closed.
#include "../window_shot.h"
#include "device/frm_technolog_read.h"
#include "device/tech_read_model.h"
#include "shell/main_window.h"
#include "tech_protocol.h"

#include "core/fuel/decimal_text.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace techread;

namespace {

QString ChartTitleOf(QCustomPlot& plot)
{
    return qobject_cast<QCPTextElement*>(plot.plotLayout()->element(0, 0))->text();
}

QColor ChartTitleColour(QCustomPlot& plot)
{
    return qobject_cast<QCPTextElement*>(plot.plotLayout()->element(0, 0))->textColor();
}

} // namespace

TEST(TechReadModel, CellsButtonAndColoursByRole)
{
    TTechReadModel model;
    const TTechRead read = BuildTechRead(TechProtocol(41));
    model.setRows(read.Rows);
    ASSERT_EQ(model.rowCount(), 42);
    ASSERT_EQ(model.columnCount(), 16);
    auto at = [&](int row, int column, int role) { return model.data(model.index(row, column), role); };
    // Group 1: U1 code 20000 (12.207 V), the status byte of part 3.
    EXPECT_EQ(at(0, colNumber, Qt::DisplayRole).toString(), "1");
    EXPECT_EQ(at(0, colU1, Qt::DisplayRole).toString(), "12,207");
    EXPECT_EQ(at(0, colD4, Qt::DisplayRole).toString(), "7");
    EXPECT_EQ(at(1, colDState, Qt::DisplayRole).toString(), "01");
    EXPECT_EQ(at(0, colEmpty, Qt::DisplayRole).toString(), "");
    // "Кн" is a check box without text; only group 3 had the button pressed.
    EXPECT_EQ(at(2, colButton, Qt::DisplayRole), QVariant());
    EXPECT_EQ(at(2, colButton, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(at(3, colButton, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(at(2, colU1, Qt::CheckStateRole), QVariant());
    // Every cell of a coloured row carries its colour.
    for (int column : {int(colNumber), int(colU3), int(colEmpty)}) {
        EXPECT_EQ(at(2, column, Qt::BackgroundRole).value<QColor>(), QColor(206, 255, 213)) << column;
        EXPECT_EQ(at(4, column, Qt::BackgroundRole).value<QColor>(), QColor(255, 242, 198)) << column;
        EXPECT_EQ(at(40, column, Qt::BackgroundRole).value<QColor>(), QColor(220, 220, 220)) << column;
        EXPECT_FALSE(at(0, column, Qt::BackgroundRole).isValid()) << column;
    }
    EXPECT_EQ(model.headerData(colDState, Qt::Horizontal, Qt::DisplayRole).toString(), "D_state");
    EXPECT_FALSE(model.index(42, 0).isValid());
}

TEST(TechReadWindow, TableAndTwelveChartsInOneWindowUntilClosed)
{
    TfrmMain main;
    const TProtokolRecords records = TechProtocol(80);
    QPointer<TfrmTechnologRead> w = ShowTechnologRead(main, records);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Технологические данные");
    EXPECT_EQ(w->size(), QSize(750, 500));
    EXPECT_EQ(w->btnClose->text(), "Закрыть");
    EXPECT_EQ(w->grdRecords->model()->rowCount(), 82);
    const TTechRead read = BuildTechRead(records);
    for (int channel = 0; channel < kChannels; ++channel) {
        QCustomPlot& plot = *w->charts[size_t(channel)];
        EXPECT_EQ(ChartTitleOf(plot), ChartTitle(channel));
        EXPECT_EQ(ChartTitleColour(plot), IsVoltChannel(channel) ? QColor(Qt::red) : QColor(Qt::darkGreen));
        ASSERT_EQ(plot.graph(0)->dataCount(), int(read.Charts[size_t(channel)].size())) << channel;
        // x is the row number: the switch-off group is row 41.
        EXPECT_EQ(plot.graph(0)->data()->at(40)->key, 41) << channel;
    }

    // No records change nothing; the same window takes the next records.
    EXPECT_EQ(ShowTechnologRead(main, {}), w);
    EXPECT_EQ(w->grdRecords->model()->rowCount(), 82);
    EXPECT_EQ(ShowTechnologRead(main, TechProtocol(3)), w);
    EXPECT_EQ(w->grdRecords->model()->rowCount(), 3);
    EXPECT_EQ(w->charts[chU1]->graph(0)->dataCount(), 3);

    w->btnClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w); // closing destroys it
    QPointer<TfrmTechnologRead> next = ShowTechnologRead(main, records);
    EXPECT_TRUE(next);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
}

TEST(TechReadWindowScreenshot, TwoHundredGroups)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    TfrmMain main;
    TfrmTechnologRead* w = ShowTechnologRead(main, TechProtocol(200));
    ShootWindow(*w, "technolog_read");
}
