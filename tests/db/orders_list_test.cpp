// The orders list on real databases: the order of every sort column (chosen before the load or by
// a header click, which reads the rows again), every filter criterion with quotes and Cyrillic, the filter label,
// the current order across reloads, the details panel and the delete paths.
#include "db_fixture.h"
#include "order_rows_fixture.h"
#include "workflows/browsing/orders_list.h"

namespace {

struct ListedOrder {
    const char* doc;
    int complete;
    const char* car;
    const char* type;
    const char* start;
    const char* end;
    const char* driver1;
    const char* driver3 = "";
};

class OrdersListTest : public DbTest {
protected:
    void insert(const std::vector<ListedOrder>& orders)
    {
        for (const ListedOrder& o : orders) {
            ASSERT_TRUE(
                data->Exec("INSERT INTO T_Orders (DocNum, OrderComplete, CarNumber, CarTypeName, OrderStartDate, "
                           "OrderEndDate, Driver1Name, Driver2Name, Driver3Name, PathName, OrderDescLong) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {o.doc, o.complete, o.car, o.type, OrNull(At(o.start)), OrNull(At(o.end)), o.driver1,
                            QVariant(QMetaType(QMetaType::QString)), o.driver3, QString("route ") + o.doc,
                            QString("about ") + o.doc}))
                << data->LastErrorText().toStdString();
        }
        ASSERT_TRUE(data->Commit());
    }
    // The doc numbers of the listed rows.
    static QStringList docs(const TOrdersList& list)
    {
        QStringList out;
        for (const TOrderListRow& r : list.Rows())
            out << r.docNum;
        return out;
    }
    int uidOf(const TOrdersList& list, const QString& doc)
    {
        for (const TOrderListRow& r : list.Rows())
            if (r.docNum == doc)
                return r.orderUid;
        ADD_FAILURE() << "not listed: " << doc.toStdString();
        return -1;
    }
    // Five orders: two cars, two types, some sharing the start date, one completed late.
    void insertFive()
    {
        insert({{"D3", 1, "В456ОР", "КамАЗ", "10.03.2024 08:00", "12.03.2024 08:00", "Петров"},
                {"D1", 0, "А123ВС", "ГАЗ", "10.03.2024 08:00", "11.03.2024 08:00", "Сидоров"},
                {"D5", 0, "А123ВС", "КамАЗ", "20.03.2024 08:00", "21.03.2024 08:00", "Иванов"},
                {"D2", 1, "В456ОР", "ГАЗ", "01.03.2024 08:00", "25.03.2024 08:00", "Петров"},
                {"D4", 1, "А123ВС", "ГАЗ", "05.03.2024 08:00", "06.03.2024 08:00", "Антонов"}});
    }
};

TEST_F(OrdersListTest, EverySortColumnOrdersAsItsClauseAndMarksItsHeader)
{
    open(path);
    insertFive();
    const struct {
        int column;
        int marked;
        QStringList expected;
    } cases[] = {
        {-1, 4, {"D5", "D1", "D3", "D4", "D2"}}, // start date newest first, then car number
        {0, 0, {"D5", "D1", "D3", "D4", "D2"}},  // incomplete first
        {1, 1, {"D1", "D2", "D3", "D4", "D5"}},  {2, 2, {"D5", "D1", "D4", "D3", "D2"}},
        {3, 3, {"D1", "D4", "D2", "D5", "D3"}}, // ГАЗ before КамАЗ
        {4, 4, {"D5", "D1", "D3", "D4", "D2"}},  {5, 5, {"D2", "D5", "D3", "D1", "D4"}},
        {6, 6, {"D4", "D5", "D3", "D2", "D1"}},  {7, 4, {"D5", "D1", "D3", "D4", "D2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        TOrdersList fromDb(*data, ui);
        fromDb.SortBy(c.column);
        fromDb.LoadOrders();
        EXPECT_EQ(docs(fromDb), c.expected);
        EXPECT_EQ(fromDb.MarkedColumn(), c.marked);

        // A header click after another reads the rows again into the same order.
        TOrdersList resorted(*data, ui);
        resorted.LoadOrders();
        resorted.SortBy(2);
        resorted.SortBy(c.column);
        EXPECT_EQ(docs(resorted), c.expected);
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('|').toStdString();
}

TEST_F(OrdersListTest, NullsSortAsTheDatabaseSortsThemWhenTheColumnIsChosenAfterTheLoad)
{
    open(path);
    insert({{"N1", 0, "", "", "", "", ""}, {"N2", 0, "А1", "ГАЗ", "01.03.2024", "02.03.2024", "Петров"}});
    ASSERT_TRUE(data->Exec("UPDATE T_Orders SET CarNumber = NULL, CarTypeName = NULL, Driver1Name = NULL "
                           "WHERE DocNum = 'N1'"));
    ASSERT_TRUE(data->Commit());
    for (int column : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(column);
        TOrdersList fromDb(*data, ui);
        fromDb.SortBy(column);
        fromDb.LoadOrders();
        TOrdersList resorted(*data, ui);
        resorted.LoadOrders();
        resorted.SortBy(column);
        EXPECT_EQ(docs(resorted), docs(fromDb));
    }
}

TEST_F(OrdersListTest, HeaderClickReadsTheRowsAgain)
{
    open(path);
    insertFive();
    TOrdersList list(*data, ui);
    list.LoadOrders();
    // Another workstation stores one order and deletes another after the list was loaded.
    insert({{"D0", 0, "Е001ЕЕ", "ГАЗ", "15.03.2024 08:00", "16.03.2024 08:00", "Борисов"}});
    ASSERT_TRUE(data->Exec("DELETE FROM T_Orders WHERE DocNum = ?", {"D5"}));
    ASSERT_TRUE(data->Commit());
    list.SortBy(1);
    EXPECT_EQ(docs(list), (QStringList{"D0", "D1", "D2", "D3", "D4"}));
    EXPECT_EQ(list.MarkedColumn(), 1);
}

TEST_F(OrdersListTest, FilterCriteriaAreBoundValuesWithQuotesCyrillicAndWildcardsTakenLiterally)
{
    open(path);
    insert({{"plain", 0, "А123ВС", "ГАЗ-3307", "10.03.2024 08:00", "11.03.2024 08:00", "Петров"},
            {"quote", 1, "О\"Х'1", "Ford \"Transit\"", "12.03.2024 08:00", "13.03.2024 08:00", "O'Brien"},
            {"percent", 0, "Р%10", "ЗИЛ_130", "14.03.2024 08:00", "15.03.2024 08:00", "Иванов", "Сидоров"},
            {"other", 1, "Р510", "ЗИЛ-130", "16.03.2024 08:00", "17.03.2024 08:00", "Антонов"}});
    const struct {
        const char* name;
        TOrderFilterInput input;
        QStringList expected; // in the default order, newest first
    } cases[] = {
        {"nothing chosen", {"---", "---", "---"}, {"other", "percent", "quote", "plain"}},
        {"typed car part in lower case", {"а123"}, {"plain"}},
        {"double and single quote in a number", {"о\"х'"}, {"quote"}},
        {"percent typed is no wildcard", {"р%"}, {"percent"}},
        {"underscore typed is no wildcard", {"", "ЗИЛ_"}, {"percent"}},
        {"car type part", {"---", "\"Transit\""}, {"quote"}},
        {"driver in any of the four names", {"", "", "Сидор"}, {"percent"}},
        {"driver with a quote", {"", "", "O'Br"}, {"quote"}},
        {"completed", {"", "", "", OrderStateFilter::Complete}, {"other", "quote"}},
        {"not completed", {"", "", "", OrderStateFilter::Incomplete}, {"percent", "plain"}},
        {"two parts", {"Р", "", "", OrderStateFilter::Incomplete}, {"percent"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto filter = MakeOrderFilter(c.input, ui);
        ASSERT_TRUE(filter);
        TOrdersList list(*data, ui);
        list.SetFilter(*filter);
        EXPECT_EQ(docs(list), c.expected);
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join('|').toStdString();
}

TEST_F(OrdersListTest, PeriodSelectsOrdersStartingOrEndingInsideButNotSpanningIt)
{
    open(path);
    insert({{"starts inside", 0, "А1", "", "05.03.2024 08:00", "20.03.2024 08:00", ""},
            {"ends inside", 0, "А1", "", "25.02.2024 08:00", "02.03.2024 08:00", ""},
            {"spans", 0, "А1", "", "25.02.2024 08:00", "20.03.2024 08:00", ""},
            {"on the last midnight", 0, "А1", "", "10.03.2024", "20.03.2024", ""},
            {"after the last midnight", 0, "А1", "", "10.03.2024 00:01", "20.03.2024", ""},
            {"before", 0, "А1", "", "20.02.2024 08:00", "25.02.2024 08:00", ""}});
    TOrderFilterInput input;
    input.usePeriod = true;
    input.from = QDate(2024, 3, 1);
    input.to = QDate(2024, 3, 10);
    TOrdersList list(*data, ui);
    list.SetFilter(*MakeOrderFilter(input, ui));
    EXPECT_EQ(docs(list), (QStringList{"on the last midnight", "starts inside", "ends inside"}));
}

TEST_F(OrdersListTest, LabelTellsWhetherTheListIsFiltered)
{
    open(path);
    insertFive();
    TOrdersList list(*data, ui);
    list.LoadOrders();
    EXPECT_EQ(list.Label().text, "Фильтр: нет");
    EXPECT_FALSE(list.Label().active);

    TOrderFilterInput completed;
    completed.state = OrderStateFilter::Complete;
    list.SetFilter(*MakeOrderFilter(completed, ui));
    EXPECT_EQ(list.Label().text, "Фильтр: завершен.");
    EXPECT_TRUE(list.Label().active);
    EXPECT_EQ(list.Rows().size(), 3u);

    // The filter window's button clears the condition: the label must not claim a subset.
    list.ClearFilter();
    EXPECT_EQ(list.Label().text, "Фильтр: нет");
    EXPECT_FALSE(list.Label().active);
    EXPECT_EQ(list.Rows().size(), 5u);
}

TEST_F(OrdersListTest, CurrentOrderSurvivesReloadsAndShowsItsDetails)
{
    open(path);
    insertFive();
    TOrdersList list(*data, ui);
    list.LoadOrders();
    EXPECT_EQ(list.CurrentRow(), 0); // none current: the first row
    const int d3 = uidOf(list, "D3");
    list.SelectOrder(d3);
    ASSERT_TRUE(list.Details());
    EXPECT_EQ(list.Details()->pathName, "route D3");
    EXPECT_EQ(list.Details()->description, "about D3");
    EXPECT_EQ(list.Details()->drivers, (QStringList{"Петров", "", "", ""}));

    list.SortBy(1);
    EXPECT_EQ(list.CurrentRow(), 2);
    TOrderFilterInput car;
    car.carNumber = "в456";
    list.SetFilter(*MakeOrderFilter(car, ui));
    EXPECT_EQ(list.CurrentOrder(), d3);
    EXPECT_EQ(list.Rows()[size_t(list.CurrentRow())].docNum, "D3");

    // A filter that hides the current order makes the first listed row current, details and all.
    TOrderFilterInput other;
    other.carNumber = "а123";
    list.SetFilter(*MakeOrderFilter(other, ui));
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(list.Details()->pathName, "route D1"); // sorted by the waybill number
    other.carNumber = "нет такого";
    list.SetFilter(*MakeOrderFilter(other, ui));
    EXPECT_EQ(list.CurrentOrder(), -1);
    EXPECT_FALSE(list.Details());
}

TEST_F(OrdersListTest, DeleteAsksThenDeletesTheSelectedAndTheFirstRowBecomesCurrent)
{
    open(path);
    insertFive();
    TOrdersList list(*data, ui);
    list.LoadOrders();
    list.SelectOrder(uidOf(list, "D3"));

    ui.queueNo();
    EXPECT_EQ(list.DeleteOrders({uidOf(list, "D3")}), 0);
    EXPECT_EQ(list.Rows().size(), 5u);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, "yesno");
    EXPECT_EQ(ui.messages()[0].text, "Вы хотите удалить из базы данных?");

    ui.queueYes();
    EXPECT_EQ(list.DeleteOrders({uidOf(list, "D3"), uidOf(list, "D1")}), 2);
    EXPECT_EQ(docs(list), (QStringList{"D5", "D4", "D2"}));
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(list.CurrentOrder(), uidOf(list, "D5"));
}

TEST_F(OrdersListTest, DeleteStopsAtAFailedStatementAndKeepsWhatFollows)
{
    prepare(path, {"CREATE EXCEPTION E_KEPT 'order kept'", "CREATE TRIGGER TR_KEEP FOR T_Orders BEFORE DELETE AS BEGIN "
                                                           "IF (OLD.DocNum = 'D1') THEN EXCEPTION E_KEPT; END"});
    open(path);
    insertFive();
    TOrdersList list(*data, ui);
    list.LoadOrders();
    ui.queueYes();
    EXPECT_EQ(list.DeleteOrders({uidOf(list, "D3"), uidOf(list, "D1"), uidOf(list, "D5")}), 1);
    EXPECT_EQ(docs(list), (QStringList{"D5", "D1", "D4", "D2"}));
    const QStringList errors = ui.textsOf("error");
    EXPECT_EQ(errors, QStringList{"E1801: Ошибка при удалении: Информация не удалена! Попробуйте повторить операцию"});
}

TEST_F(OrdersListTest, AnOrderDeletedMeanwhileIsAFailureNotASuccess)
{
    open(path);
    insertFive();
    TOrdersList list(*data, ui);
    list.LoadOrders();
    const int d2 = uidOf(list, "D2");
    ASSERT_TRUE(data->Exec("DELETE FROM T_Orders WHERE OrderUID = ?", {d2}));
    ASSERT_TRUE(data->Commit());
    ui.queueYes();
    EXPECT_EQ(list.DeleteOrders({d2, uidOf(list, "D4")}), 0);
    EXPECT_EQ(ui.textsOf("error"),
              QStringList{"E1801: Ошибка при удалении: Информация не удалена! Попробуйте повторить операцию"});
    EXPECT_EQ(list.Rows().size(), 4u);
}

} // namespace
