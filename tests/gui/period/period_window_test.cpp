// The period data window on a real database, and the fuel export window.
#include "../refdata/ref_db_fixture.h"
#include "period/frm_export_fuel.h"
#include "period/frm_period_data.h"
#include "period/period_windows.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PeriodWindowTest : public RefDbTest {
protected:
    void addOrder(int state, const QString& car, const char* from, const char* to, double km, double litres)
    {
        sql("INSERT INTO T_Orders (OrderState, OrderStartDate, StartRecordDate, EndRecordDate, CarNumber, PathReal, "
            "FuelExpTotal, AverGSM, PathName) VALUES (?, ?, ?, ?, ?, ?, ?, 10, 'Маршрут')",
            {state, QDateTime::fromString(from, "dd.MM.yyyy hh:mm"), QDateTime::fromString(from, "dd.MM.yyyy hh:mm"),
             QDateTime::fromString(to, "dd.MM.yyyy hh:mm"), car, km, litres});
    }
    const QDate today{2024, 3, 14};
};

TEST_F(PeriodWindowTest, OpensOnTheCurrentMonthWithAnEmptyGrid)
{
    sql("INSERT INTO T_Cars (CarNumber, InUse) VALUES ('В777ОР', 1)");
    sql("INSERT INTO T_Cars (CarNumber, InUse) VALUES ('А123ВС', 1)");
    addOrder(3, "А123ВС", "05.03.2024 08:00", "06.03.2024 18:00", 100, 10);
    TfrmPeriodData w(*data_, ui_, today);
    EXPECT_EQ(w.windowTitle(), "Данные за период");
    EXPECT_EQ(w.cmbPeriod->currentText(), "Текущий месяц");
    EXPECT_EQ(w.dtpStart->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w.dtpStop->date(), QDate(2024, 3, 31));
    EXPECT_EQ(w.grdData->rowCount(), 0);
    QStringList cars;
    for (int i = 0; i < w.cmbCar->count(); ++i)
        cars << w.cmbCar->itemText(i);
    EXPECT_EQ(cars, (QStringList{"Все", "А123ВС", "В777ОР"}));
    // Every command of the window can be used: no button waits for something that never comes.
    for (const QPushButton* b : w.findChildren<QPushButton*>())
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(PeriodWindowTest, PresetsKeepTheirNameAndDatesSetByHandAreTheUsersChoice)
{
    TfrmPeriodData w(*data_, ui_, today);
    w.cmbPeriod->setCurrentText("Прошлый квартал");
    EXPECT_EQ(w.cmbPeriod->currentText(), "Прошлый квартал");
    EXPECT_EQ(w.dtpStart->date(), QDate(2023, 10, 1));
    EXPECT_EQ(w.dtpStop->date(), QDate(2023, 12, 31));
    w.dtpStart->setDate(QDate(2023, 11, 1));
    EXPECT_EQ(w.cmbPeriod->currentText(), "Выбор пользователя");
    EXPECT_EQ(w.dtpStop->date(), QDate(2023, 12, 31));
}

TEST_F(PeriodWindowTest, ShowListsTheOrdersWithTheirFooter)
{
    addOrder(3, "А123ВС", "05.03.2024 08:00", "06.03.2024 18:00", 100.4, 10.5);
    addOrder(2, "В777ОР", "07.03.2024 08:00", "08.03.2024 18:00", 50, 4.4);
    addOrder(1, "В777ОР", "07.03.2024 08:00", "08.03.2024 18:00", 70, 7); // issued, not read back
    TfrmPeriodData w(*data_, ui_, today);
    QTest::mouseClick(w.btnShow, Qt::LeftButton);
    ASSERT_EQ(w.grdData->rowCount(), 2);
    EXPECT_EQ(w.grdData->item(0, 0)->text(), "05.03.2024-06.03.2024");
    EXPECT_EQ(w.grdData->item(0, 2)->text(), "100");
    EXPECT_EQ(w.grdData->item(0, 3)->text(), "11");
    EXPECT_EQ(w.grdFooter->item(0, 0)->text(), "ИТОГО:");
    EXPECT_EQ(w.grdFooter->item(0, 2)->text(), "150");
    EXPECT_EQ(w.grdFooter->item(0, 3)->text(), "15");

    w.cmbCar->setEditText("777");
    QTest::mouseClick(w.btnShow, Qt::LeftButton);
    ASSERT_EQ(w.grdData->rowCount(), 1);
    EXPECT_EQ(w.grdData->item(0, 1)->text(), "В777ОР");
}

TEST_F(PeriodWindowTest, StopBeforeStartIsAWarningAndLoadsNothing)
{
    addOrder(3, "А123ВС", "05.03.2024 08:00", "06.03.2024 18:00", 100, 10);
    TfrmPeriodData w(*data_, ui_, today);
    w.dtpStop->setDate(QDate(2024, 2, 1));
    QTest::mouseClick(w.btnShow, Qt::LeftButton);
    EXPECT_EQ(w.grdData->rowCount(), 0);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].kind, "warning");
    EXPECT_EQ(ui_.messages()[0].text, "Задан некорректный диапазон времени!");
}

TEST_F(PeriodWindowTest, ExportWindowAsksForTheFileAndStaysOpenWhenThatIsCancelled)
{
    TfrmExportFuel w(ui_);
    EXPECT_EQ(w.windowTitle(), "Экспорт израсходованного топлива");
    EXPECT_EQ(w.dtpFrom->date(), QDate(2005, 7, 22));
    EXPECT_EQ(w.dtpTo->date(), QDate(2005, 7, 22));
    w.show();
    w.ExportClick(); // nothing queued: the file choice is cancelled
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    ui_.queueFile(dir_.file("Расход"));
    w.ExportClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.fileName(), dir_.file("Расход.txt"));
}

// A date typed into the export's date fields is the day exported, as a day picked in the calendar.
TEST_F(PeriodWindowTest, ExportDatesTakeTheDaysTyped)
{
    TfrmExportFuel w(ui_);
    w.show();
    QApplication::setActiveWindow(&w);
    const struct {
        const char* name;
        QDateEdit* field;
        bool selectAll;
        const char* keys;
        QDate day;
    } cases[] = {
        {"from, digits from the start of the field", w.dtpFrom, false, "01022005", QDate(2005, 2, 1)},
        {"to, the whole date over the selected text", w.dtpTo, true, "28.02.2005", QDate(2005, 2, 28)},
        {"to, one-digit day and month with points", w.dtpTo, false, "5.3.2024", QDate(2024, 3, 5)},
        {"from, the whole date with the points", w.dtpFrom, false, "13.12.2026", QDate(2026, 12, 13)},
        {"to, back to the last day of February", w.dtpTo, false, "28.02.2005", QDate(2005, 2, 28)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.field->setFocus();
        QTest::keyClick(c.field, Qt::Key_Home);
        if (c.selectAll)
            QTest::keyClick(c.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.field, c.keys);
        QTest::keyClick(c.field, Qt::Key_Tab); // on to the next field, as the user leaves it
        EXPECT_EQ(c.field->date(), c.day) << c.field->text().toStdString();
    }
    EXPECT_EQ(w.from(), QDate(2026, 12, 13));
    EXPECT_EQ(w.to(), QDate(2005, 2, 28));
}

TEST_F(PeriodWindowTest, MainWindowCommandsOpenTheWindows)
{
    TfrmMain main;
    RegisterPeriodWindows(main, *data_);
    RegisterOptionsDialog(main, *data_);
    for (const char* name : {"actionOrderPeriodData", "menuItemOrdersExportFuel", "actionFileOptions"})
        EXPECT_TRUE(main.action(name)->isEnabled()) << name;
    EXPECT_NE(qobject_cast<TfrmPeriodData*>(main.runCommand("actionOrderPeriodData")), nullptr);
    QWidget* options = main.runCommand("actionFileOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), "Настройка");
    EXPECT_EQ(main.runCommand("actionFileOptions"), options); // one instance
}

} // namespace
