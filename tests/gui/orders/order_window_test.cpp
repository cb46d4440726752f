// The order window on a real embedded database: a new order as the user finds it, the lists and
// look-ups, the close prompt, storing and loading through the window, the state of a stored
// order, and one window per stored order.
#include "../refdata/ref_db_fixture.h"
#include "core/fuel/statistics_fields.h"
#include "orders/frm_order_data.h"
#include "orders/order_commands.h"
#include "orders/order_windows.h"
#include "refdata/serial_field.h"
#include "shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

class OrderWindowTest : public RefDbTest {
protected:
    void SetUp() override
    {
        RefDbTest::SetUp();
        sql("INSERT INTO T_CarTypes (UID, TypeName) VALUES (4, 'МАЗ-5440')");
        sql("INSERT INTO T_Cars (CarNumber, CarTypeRef, CarTank1Vol, CarTank2Vol) VALUES ('К001КК', 4, 300, 200)");
        sql("INSERT INTO T_Cars (CarNumber, CarTypeRef, CarTank1Vol) VALUES ('М555ММ', 4, 150)");
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES (?, 'М555ММ')", {Serial(0x77)});
        sql("INSERT INTO T_Drivers (DRIVERSNAME, DRIVERNAME, DRIVERFNAME) VALUES ('Петров', NULL, 'Ильич')");
        sql("INSERT INTO T_Drivers (DRIVERSNAME, DRIVERNAME, DRIVERFNAME) VALUES ('Смирнов', 'Олег', NULL)");
    }
    std::unique_ptr<TfrmOrderData> newWindow()
    {
        auto w = std::make_unique<TfrmOrderData>(*data_, dir_.file("Data"));
        w->NewOrder();
        return w;
    }
    static QStringList items(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

TEST_F(OrderWindowTest, NewOrderIsDatedTodayAndOnlyIssueIsOffered)
{
    auto w = newWindow();
    const TOrderControls& c = w->controls();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->windowTitle(), "Новое задание");
    EXPECT_EQ(c.lblState->text(), "Создано");
    EXPECT_TRUE(c.lblState->styleSheet().contains("#0000ff"));
    for (QDateEdit* d :
         {c.edtOrderStartDate, c.edtDocDate, c.edtCreationDate, c.edtLastEditDate, c.edtOrderCompleteDate})
        EXPECT_EQ(d->date(), today) << d->objectName().toStdString();
    EXPECT_EQ(c.edtOrderEndDate->date(), today.addDays(7));
    EXPECT_TRUE(c.btnIssue->isEnabled());
    EXPECT_FALSE(c.btnRead->isEnabled());
    EXPECT_FALSE(c.btnComplete->isEnabled());
    EXPECT_TRUE(c.btnSave->isEnabled()); // a new order counts as changed
    EXPECT_FALSE(c.btnShowChartForm->isEnabled());
    for (QAction* a : c.reportActions)
        EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(c.statistics.at("edtTotalTime")->text(), "0");
    EXPECT_EQ(c.statistics.at("edtRegOffCount")->text(), "0");
    EXPECT_TRUE(c.cmbCarNumber->isEnabled());
    EXPECT_FALSE(c.memOrderDescLong->isReadOnly());
    EXPECT_EQ(items(c.cmbCarNumber).size(), 2);
    // A missing first name leaves no double or trailing blank; all four lists hold the same names.
    EXPECT_EQ(items(c.cmbDriver[0]), QStringList({"Петров Ильич", "Смирнов Олег"}));
    EXPECT_EQ(items(c.cmbDriver[3]), items(c.cmbDriver[0]));
    EXPECT_EQ(c.cmbDriver[2]->currentText(), "");
}

TEST_F(OrderWindowTest, TypedCarNumberIsUpperCasedAndLooksUpRecorderAndType)
{
    struct Case {
        QString typed;
        QString number;
        QString recorder;
        QString type;
    };
    const Case cases[] = {
        {"м555мм", "М555ММ", Serial(0x77), "МАЗ-5440"},
        {"к001кк", "К001КК", "", "МАЗ-5440"}, // a car without a recorder
        {"Х1", "Х1", "", ""},                 // a car the database does not know
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        auto w = newWindow();
        w->order().SetModified(false);
        w->controls().cmbCarNumber->setEditText(k.typed);
        EXPECT_EQ(w->order().Fields().CarNumber, k.number);
        EXPECT_EQ(w->controls().cmbCarNumber->currentText(), k.number);
        EXPECT_EQ(w->order().Fields().RegSerNum, k.recorder);
        EXPECT_EQ(w->controls().edtRegSerNum->serial(), k.recorder.isEmpty() ? " .  .    . -       . " : k.recorder);
        EXPECT_EQ(w->controls().edtCarType->text(), k.type);
        EXPECT_TRUE(w->controls().btnSave->isEnabled());
    }
}

TEST_F(OrderWindowTest, TypedTextsTheCarrierCannotHoldAreNotTaken)
{
    auto w = newWindow();
    const TOrderControls& c = w->controls();
    // The fields hold no more than their columns.
    EXPECT_EQ(c.cmbCarNumber->lineEdit()->maxLength(), 8);
    EXPECT_EQ(c.cmbPathName->lineEdit()->maxLength(), 255);
    EXPECT_EQ(c.cmbDriver[0]->lineEdit()->maxLength(), 64);

    c.cmbPathName->setEditText("Минск");
    c.cmbPathName->setEditText("Минск → Брест"); // no Windows-1251 code for the arrow
    EXPECT_EQ(w->order().Fields().PathName, "Минск");
    EXPECT_EQ(c.cmbPathName->currentText(), "Минск");
    c.cmbDriver[1]->setEditText("Петров\tИльич");
    EXPECT_EQ(w->order().Fields().Drivers[1], "");
    EXPECT_EQ(c.cmbDriver[1]->currentText(), "");
    c.memOrderDescLong->setPlainText("строка ✓");
    EXPECT_EQ(w->order().Fields().OrderDescLong, "");

    // Outer blanks of the number are no part of it: the car and its recorder are found.
    c.cmbCarNumber->setEditText(" м555мм ");
    EXPECT_EQ(w->order().Fields().CarNumber, "М555ММ");
    EXPECT_EQ(w->order().Fields().RegSerNum, Serial(0x77));
}

TEST_F(OrderWindowTest, EditsGoIntoTheOrderAndSaveStoresThem)
{
    auto w = newWindow();
    const TOrderControls& c = w->controls();
    c.cmbCarNumber->setEditText("М555ММ");
    c.edtDocNum->setText("42");
    emit c.edtDocNum->textEdited("42");
    c.cmbPathName->setEditText("Минск — Брест");
    c.spnPath->setValue(350);
    c.cmbDriver[1]->setCurrentIndex(1);
    c.memOrderDescLong->setPlainText("одна\nдве");
    c.edtOrderEndDate->setDate(QDate::currentDate().addDays(3));
    c.btnSave->click();
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_FALSE(w->order().IsNewOrder);
    EXPECT_FALSE(c.btnSave->isEnabled());
    const int n = w->order().OrderNumber;
    EXPECT_EQ(c.edtOrderUID->text(), QString::number(n));

    TfrmOrderData again(*data_, dir_.file("Data"));
    ASSERT_TRUE(again.LoadOrder(n));
    const TOrderControls& a = again.controls();
    EXPECT_EQ(a.cmbCarNumber->currentText(), "М555ММ");
    EXPECT_EQ(a.edtDocNum->text(), "42");
    EXPECT_EQ(a.cmbPathName->currentText(), "Минск — Брест");
    EXPECT_EQ(items(a.cmbPathName), QStringList({"Минск — Брест"}));
    EXPECT_EQ(a.spnPath->value(), 350);
    EXPECT_EQ(a.cmbDriver[1]->currentText(), "Смирнов Олег");
    EXPECT_EQ(a.memOrderDescLong->toPlainText(), "одна\nдве");
    EXPECT_EQ(a.edtOrderEndDate->date(), QDate::currentDate().addDays(3));
    EXPECT_EQ(a.edtRegSerNum->serial(), Serial(0x77));
    EXPECT_EQ(a.edtCarType->text(), "МАЗ-5440");
    EXPECT_FALSE(a.btnSave->isEnabled());
    EXPECT_TRUE(again.windowTitle().startsWith("Задание: \"М555ММ\" "));
    EXPECT_TRUE(a.tank2Column->isHidden()); // the car has one tank
}

TEST_F(OrderWindowTest, ClosePromptAnswers)
{
    struct Case {
        const char* what;
        std::vector<Interaction::Answer> answers;
        bool closes;
        QStringList messages;
    };
    using A = Interaction::Answer;
    const QString ask = "Задание не сохранено! Сохранить?";
    const QString noCar = "Не указан госномер автомобиля. Все равно сохранить?";
    const Case cases[] = {
        {"cancel", {A::Cancel}, false, {ask}},
        {"no", {A::No}, true, {ask}},
        {"yes, no car, no", {A::Yes, A::No}, false, {ask, noCar, "Задание не сохранено!"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ui_.clear();
        auto w = newWindow();
        w->show();
        for (A a : k.answers)
            ui_.queueAnswer(a);
        EXPECT_EQ(w->close(), k.closes);
        EXPECT_EQ(ui_.texts(), k.messages);
        ASSERT_FALSE(ui_.messages().empty());
        EXPECT_EQ(ui_.messages().front().kind, "yesnocancel");
        EXPECT_EQ(ui_.messages().front().icon, "warning");
        EXPECT_EQ(ui_.messages().back().kind, k.messages.size() == 3 ? "warning" : "yesnocancel");
    }
    // Unchanged: closes without asking.
    ui_.clear();
    auto w = newWindow();
    w->order().SetModified(false);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(OrderWindowTest, StoredOrderInStateCompletedOffersNothing)
{
    sql("INSERT INTO T_Orders (OrderUID, OrderState, OrderComplete, CarNumber, CarTank2Vol, GUID, TotalTime, "
        "StartFuelVol2, RecorderReadDate, StartRecordDate, FuelActions) VALUES (9, 2, 1, 'К001КК', 200, "
        "'{00000000-0000-0000-0000-000000000009}', 5400, 12.5, NULL, '2026-03-01 10:00:05', NULL)");
    TfrmOrderData w(*data_, dir_.file("Data"));
    ASSERT_TRUE(w.LoadOrder(9));
    const TOrderControls& c = w.controls();
    EXPECT_EQ(c.lblState->text(), "Выполнено");
    for (QPushButton* b : {c.btnIssue, c.btnRead, c.btnComplete, c.btnSave})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(c.cmbCarNumber->isEnabled());
    EXPECT_TRUE(c.memOrderDescLong->isReadOnly());
    EXPECT_TRUE(c.chkOrderComplete->isChecked());
    EXPECT_EQ(c.statistics.at("edtTotalTime")->text(), "1,5");
    EXPECT_EQ(c.statistics.at("edtStartFuelVol2")->text(), "12,5");
    EXPECT_FALSE(c.tank2Column->isHidden());
    EXPECT_EQ(c.edtCarrierReadDate->text(), "");
    EXPECT_EQ(c.edtRegStartRecordDate->text(), "01.03.26 10:00:05");
    EXPECT_EQ(c.memFuelActions->count(), 0);
    ui_.clear();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(OrderWindowTest, ChartButtonAndReportsCallTheirWindows)
{
    int made = 0;
    QWidget chart;
    TfrmOrderData::chartWindowFactory() = [&](TfrmOrderData&) -> QWidget* { return ++made == 1 ? &chart : nullptr; };
    std::vector<std::pair<int, int>> reports;
    TfrmOrderData::reportRunner() = [&](int report, int number) {
        reports.emplace_back(report, number);
        return true;
    };
    auto w = newWindow();
    const TOrderControls& c = w->controls();
    EXPECT_TRUE(c.btnShowChartForm->isEnabled());
    for (QAction* a : c.reportActions)
        EXPECT_FALSE(a->isEnabled()); // nothing stored to report on yet
    c.btnShowChartForm->click();
    c.btnShowChartForm->click(); // the same chart window again
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(chart.isVisible());

    c.cmbCarNumber->setEditText("М555ММ");
    ASSERT_TRUE(w->SaveOrderCommand());
    for (QAction* a : c.reportActions)
        EXPECT_TRUE(a->isEnabled());
    c.reportActions[2]->trigger();
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{2, w->order().OrderNumber}}));

    auto other = newWindow();
    other->controls().btnShowChartForm->click(); // no window came back
    EXPECT_EQ(ui_.textsOf("error"), QStringList({"E1740: Ошибка создания формы графиков"}));
    TfrmOrderData::chartWindowFactory() = nullptr;
    TfrmOrderData::reportRunner() = nullptr;
    other->order().SetModified(false);
}

TEST_F(OrderWindowTest, OneWindowPerStoredOrder)
{
    TfrmMain main;
    RegisterOrderWindows(main, *data_);
    main.runCommand("actionOrdersNew");
    main.runCommand("actionOrdersNew");
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 2);

    auto* first = qobject_cast<TfrmOrderData*>(main.mdiArea()->subWindowList().front()->widget());
    ASSERT_TRUE(first);
    first->controls().cmbCarNumber->setEditText("М555ММ");
    ASSERT_TRUE(first->SaveOrderCommand());
    const int n = first->order().OrderNumber;

    EXPECT_EQ(OpenStoredOrder(main, *data_, n), first);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(OpenStoredOrder(main, *data_, 999), nullptr);
    EXPECT_TRUE(ui_.texts().contains("E1701: Указанного задания нет в базе данных!"));

    // Unsaved changes are never reloaded without the prompt.
    first->controls().edtDocNum->setText("77");
    emit first->controls().edtDocNum->textEdited("77");
    ui_.clear();
    ui_.queueAnswer(Interaction::Answer::Cancel);
    EXPECT_FALSE(ReloadStoredOrder(*first));
    EXPECT_EQ(first->order().Fields().DocNum, "77");
    ui_.queueAnswer(Interaction::Answer::No);
    EXPECT_TRUE(ReloadStoredOrder(*first));
    EXPECT_EQ(first->order().Fields().DocNum, "");
    EXPECT_EQ(ui_.textsOf("yesnocancel").size(), 2);
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        qobject_cast<TfrmOrderData*>(sub->widget())->order().SetModified(false);
}

// A read finds the carrier's order open in another window: that window comes forward and the user
// learns why this read stopped; a window holding no other copy may take the order.
TEST_F(OrderWindowTest, ReadOfAnOrderOpenElsewhereSaysSo)
{
    TfrmMain main;
    RegisterOrderWindows(main, *data_);
    main.runCommand("actionOrdersNew");
    main.runCommand("actionOrdersNew");
    const QList<QMdiSubWindow*> subs = main.mdiArea()->subWindowList();
    auto* holder = qobject_cast<TfrmOrderData*>(subs[0]->widget());
    auto* reading = qobject_cast<TfrmOrderData*>(subs[1]->widget());
    holder->controls().cmbCarNumber->setEditText("М555ММ");
    ASSERT_TRUE(holder->SaveOrderCommand());
    main.mdiArea()->setActiveSubWindow(subs[1]);
    reading->order().SetModified(false);
    ui_.clear();

    EXPECT_FALSE(MayLoadOtherOrder(main, *reading, ui_, holder->order().OrderNumber));
    EXPECT_EQ(
        ui_.textsOf("warning"),
        QStringList{"Задание, выданное на этот носитель, открыто в другом окне!\r\nВыполните чтение в том окне."});
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), subs[0]);

    ui_.clear();
    EXPECT_TRUE(MayLoadOtherOrder(main, *reading, ui_, holder->order().OrderNumber + 1));
    EXPECT_TRUE(ui_.messages().empty());
    holder->order().SetModified(false);
}

// Every field of the statistics table is the window's, under the order window's caption (the
// hidden idle consumption has none).
TEST_F(OrderWindowTest, EveryStatisticsFieldIsShownWithItsCaption)
{
    auto w = newWindow();
    const TOrderControls& c = w->controls();
    QStringList captions;
    for (const QLabel* l : w->findChildren<QLabel*>())
        captions << l->text();
    for (const TStatisticField& f : StatisticFields()) {
        auto* e = w->findChild<QLineEdit*>(f.Name);
        ASSERT_TRUE(e) << f.Name;
        EXPECT_EQ(c.statistics.at(f.Name), e) << f.Name;
        if (QLatin1String(f.Name) != "edtFuelExpIdle") {
            EXPECT_TRUE(captions.contains(QString::fromUtf8(f.OrderCaption))) << f.Name;
        }
    }
    w->order().SetModified(false);
}

// The hidden idle consumption field belongs to the window like every other field, so it is freed
// with it.
TEST_F(OrderWindowTest, HiddenIdleConsumptionFieldBelongsToTheWindow)
{
    QPointer<QLineEdit> idle;
    {
        auto w = newWindow();
        idle = w->findChild<QLineEdit*>("edtFuelExpIdle");
        ASSERT_TRUE(idle);
        EXPECT_TRUE(idle->isHidden());
        w->order().SetModified(false);
    }
    EXPECT_FALSE(idle);
}

} // namespace
