// The orders list window offscreen: the grid over the list model with its colours and check boxes,
// the details panel and its buttons, the filter window's button and label, applying a filter typed
// with a quote, and deleting the selected rows.
#include "../refdata/ref_db_fixture.h"
#include "../window_shot.h"
#include "browsing/frm_order_filter.h"
#include "browsing/frm_orders.h"
#include "browsing/orders_list_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class OrdersWindowTest : public RefDbTest {
protected:
    void SetUp() override
    {
        RefDbTest::SetUp();
        const struct {
            int complete;
            const char* doc;
            const char* car;
            int day;
            const char* driver;
        } orders[] = {{1, "W-1", "А123ВС77", 2, "Петров П.П."},
                      {0, "W-2", "О\"ХЕР'1", 5, "Иванов И.И."},
                      {0, "W-3", "В456ОР", 9, "Сидоров С.С."}};
        for (const auto& o : orders)
            sql("INSERT INTO T_Orders (OrderComplete, DocNum, CarNumber, CarTypeName, OrderStartDate, OrderEndDate, "
                "Driver1Name, Driver2Name, PathName, OrderDescLong) VALUES (?, ?, ?, 'КамАЗ-5320', ?, ?, ?, "
                "'Смирнов', 'Москва — Тверь', 'Рейс по заявке')",
                {o.complete, o.doc, o.car, QDateTime(QDate(2024, 3, o.day), QTime(8, 0)),
                 QDateTime(QDate(2024, 3, o.day + 1), QTime(18, 0)), o.driver});
        sql("INSERT INTO T_Cars (CarNumber, InUse) VALUES ('А123ВС77', 1)");
    }
    std::unique_ptr<TfrmOrders> openList()
    {
        TfrmOrders::Hooks hooks;
        hooks.openOrder = [this](int uid) { opened_.push_back(uid); };
        return std::make_unique<TfrmOrders>(*data_, ui_, hooks);
    }
    std::vector<int> opened_;
};

TEST_F(OrdersWindowTest, GridDetailsAndColours)
{
    auto w = openList();
    QAbstractItemModel* m = w->grdOrders->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Маршрут лист");
    EXPECT_TRUE(w->grdOrders->isColumnHidden(olUid));
    EXPECT_EQ(m->index(0, olDocNum).data().toString(), "W-3"); // newest first
    EXPECT_EQ(m->index(0, olStartDate).data().toString(), "09.03.2024");
    EXPECT_EQ(m->index(2, olComplete).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(m->index(2, olDriver1Name).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xEE, 0xFF, 0xEA));
    EXPECT_EQ(m->index(0, olCarNumber).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0xED, 0xEA));

    // The first row is current and shown below the grid.
    EXPECT_EQ(w->edtPath->text(), "Москва — Тверь");
    EXPECT_EQ(w->memDrivers->toPlainText(), "Сидоров С.С.\nСмирнов\n\n");
    EXPECT_TRUE(w->btnShow->isEnabled());
    w->btnShow->click();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], w->list().Rows()[0].orderUid);
    EXPECT_EQ(w->lblFilter->text(), "Фильтр: нет");
}

TEST_F(OrdersWindowTest, FilterWindowAppliesAQuotedNumberAndTheLabelFollowsTheButton)
{
    auto w = openList();
    w->btnFilter->setChecked(true);
    TfrmOrderFilter* f = w->filterWindow();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cmbCarNumber->currentText(), "---");
    EXPECT_EQ(f->cmbCarNumber->count(), 2); // "---" and the one car
    EXPECT_FALSE(f->dtpFrom->isEnabled());
    f->cmbCarNumber->setEditText("о\"хер'");
    f->btnApply->click();
    ASSERT_EQ(w->grdOrders->model()->rowCount(), 1);
    EXPECT_EQ(w->grdOrders->model()->index(0, olDocNum).data().toString(), "W-2");
    EXPECT_EQ(w->lblFilter->text(), "Фильтр: О\"ХЕР'");
    EXPECT_TRUE(ui_.messages().empty());

    // Releasing the button drops the condition, and the label says so.
    w->btnFilter->setChecked(false);
    EXPECT_EQ(w->grdOrders->model()->rowCount(), 3);
    EXPECT_EQ(w->lblFilter->text(), "Фильтр: нет");
    EXPECT_EQ(w->lblFilter->styleSheet(), "color: #008000");
}

TEST_F(OrdersWindowTest, DeleteRemovesTheSelectedRowsAfterTheQuestion)
{
    auto w = openList();
    w->grdOrders->selectionModel()->select(w->grdOrders->model()->index(0, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->grdOrders->selectionModel()->select(w->grdOrders->model()->index(2, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ui_.queueYes();
    w->btnDelete->click();
    EXPECT_EQ(ui_.textsOf("yesno"), QStringList{"Вы хотите удалить из базы данных?"});
    ASSERT_EQ(w->grdOrders->model()->rowCount(), 1);
    EXPECT_EQ(w->grdOrders->model()->index(0, olDocNum).data().toString(), "W-2");
    EXPECT_EQ(count("T_Orders"), 1);
}

TEST_F(OrdersWindowTest, Screenshots)
{
    if (ScreenshotDir().isEmpty())
        GTEST_SKIP() << "KEM_SCREENSHOT_DIR not set";
    auto w = openList();
    w->resize(760, 520);
    ShootWindow(*w, "orders-list");
    TfrmOrderFilter filter(*data_, ui_, QDate(2024, 3, 14));
    filter.resize(540, 370);
    filter.chkPeriod->setChecked(true);
    ShootWindow(filter, "orders-filter");
    w->SetFilter(*MakeOrderFilter({"А123", "", "", OrderStateFilter::Complete}, ui_));
    ShootWindow(*w, "orders-list-filtered");
}

} // namespace
