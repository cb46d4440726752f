// Closing a read order with "Выполнено": the report period becomes the recorded span, the order is
// stored complete and shown again as stored; a failed save leaves the read order as it was.
#include "orders/close_order.h"

#include "db_fixture.h"
#include "order_store.h"
#include "schema_upgrade.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QDateTime kSeriesStart(QDate(2026, 3, 3), QTime(6, 0));
const QDateTime kSeriesEnd(QDate(2026, 3, 5), QTime(18, 30));

class CloseOrderTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prepare(path, {"INSERT INTO T_Cars (CarNumber, CarTank1Vol) VALUES ('А1', 100)",
                       "INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES ('1.01.0001.9-0000001.2', 'А1')"});
        UpgradeSchema(open(path));
        QDir().mkpath(dataPath);
        storage = std::make_unique<TOrderStorage>(TOrderStorage{*data, dataPath});
        order.NewOrder(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        order.Edit([](TOrderFields& f) { f.CarNumber = "А1"; });
        ASSERT_TRUE(SaveOrder(order, *storage));
        ui.clear();
    }

    // The order as a read leaves it: samples, the recorded span, state "Считано", not saved.
    void readResults(const QDateTime& start, const QDateTime& end)
    {
        order.Samples.assign(10, TKDDSample{});
        for (TKDDSample& s : order.Samples)
            s.Flags = sfData;
        order.SeriesStart = start;
        order.SeriesEnd = end;
        order.SetOrderState(osRead);
        order.SetModified(true);
    }

    TOrderContext context() { return TOrderContext{order, *storage, nullptr, {}, {}, {}}; }
    TDbRow row()
    {
        std::optional<TDbRow> r;
        EXPECT_TRUE(TOrderStore(*data).find(order.OrderNumber, r));
        return r.value_or(TDbRow());
    }

    QString dataPath = dir.file("Data");
    std::unique_ptr<TOrderStorage> storage;
    TOrder order;
};

} // namespace

TEST_F(CloseOrderTest, ClosedOrderTakesTheRecordedSpanAndIsStoredComplete)
{
    readResults(kSeriesStart, kSeriesEnd);
    TOrderContext c = context();
    ASSERT_TRUE(CloseOrder(c));
    EXPECT_EQ(ui.textsOf("information"), QStringList{"Выбранное задание выполнено"});
    EXPECT_TRUE(ui.textsOf("error").isEmpty());
    const TDbRow r = row();
    EXPECT_EQ(r.integer("OrderState"), int(osCompleted));
    EXPECT_EQ(r.integer("OrderComplete"), 1);
    EXPECT_EQ(r.value("OrderStartDate").toDateTime().date(), kSeriesStart.date());
    EXPECT_EQ(r.value("OrderEndDate").toDateTime().date(), kSeriesEnd.date());
    EXPECT_FALSE(r.text("OrderFileName").isEmpty()); // the samples went into a data file
    // Completed today, days after it was made: the completion date says so.
    EXPECT_EQ(r.value("OrderCompleteDate").toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(order.Fields().OrderCompleteDate.date(), QDate::currentDate());
    EXPECT_EQ(order.State(), int(osCompleted));
    EXPECT_FALSE(order.Modified());
}

// A span that is unknown or reversed never becomes the report period (30.12.1899 and the like).
TEST_F(CloseOrderTest, ReportPeriodChangesOnlyForAValidSpan)
{
    const QDateTime periodStart = order.Fields().OrderStartDate, periodEnd = order.Fields().OrderEndDate;
    const std::pair<QDateTime, QDateTime> spans[] = {{QDateTime(), QDateTime()},
                                                     {kSeriesEnd, kSeriesStart},
                                                     {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), kSeriesEnd}};
    for (const auto& [start, end] : spans) {
        SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
        readResults(start, end);
        TOrderContext c = context();
        ASSERT_TRUE(CloseOrder(c));
        EXPECT_EQ(row().value("OrderStartDate").toDateTime().date(), periodStart.date());
        EXPECT_EQ(row().value("OrderEndDate").toDateTime().date(), periodEnd.date());
    }
}

TEST_F(CloseOrderTest, FailedSaveKeepsTheReadOrderAndSaysNothingIsDone)
{
    readResults(kSeriesStart, kSeriesEnd);
    const TOrderFields fields = order.Fields();
    // Another workstation deleted the row: the save changes no row and fails.
    ASSERT_TRUE(data->RunOperation({"E", "E"}, [&] { return TOrderStore(*data).remove(order.OrderNumber); }));
    ui.clear();
    TOrderContext c = context();
    EXPECT_FALSE(CloseOrder(c));
    EXPECT_TRUE(ui.textsOf("error").contains("E1742: Ошибка при сохранении данных о выполнении задания!"));
    EXPECT_TRUE(ui.textsOf("information").isEmpty());
    EXPECT_EQ(order.State(), int(osRead));
    EXPECT_TRUE(order.Modified());
    EXPECT_EQ(order.Samples.size(), 10u);
    EXPECT_EQ(order.Fields().OrderStartDate, fields.OrderStartDate);
    EXPECT_EQ(order.Fields().OrderEndDate, fields.OrderEndDate);
    EXPECT_EQ(order.Fields().OrderFileName, fields.OrderFileName);
    EXPECT_EQ(QDir(dataPath).entryList(QDir::Files), QStringList()); // no file that nothing names
}
