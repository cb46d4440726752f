// The calibration windows over a real database: what the grid shows and marks, the questions on
// closing, and the temperature window committing each change.
#include "../refdata/ref_db_fixture.h"
#include "../refdata/window_child.h"
#include "../window_shot.h"
#include "calibration/calibration_windows.h"
#include "calibration/frm_grad.h"
#include "calibration/frm_grad_temp.h"
#include "core/calibration/grad_blob.h"
#include "refdata/equipment_fields.h"
#include "refdata/extra_inputs_pages.h"
#include "refdata/frm_cars.h"
#include "refdata/ref_windows.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <qcustomplot.h>

namespace {

TGrad Points(int n, double supply)
{
    TGrad t;
    for (int i = 0; i < n; ++i)
        t.push_back({1000.0L + 800 * i, 0, i == 3 ? 8.9 : supply, 0, 0, 13107});
    return t;
}

class CalibrationWindowsTest : public RefDbTest {
protected:
    void SetUp() override
    {
        RefDbTest::SetUp();
        sql("INSERT INTO T_Cars (CarNumber, CarTank1Vol, CarTank2Vol, CarUPower, CarUsePowerForVolume, "
            "CarFuelMeasureType, CarFuelMeasureRObr) VALUES ('A001AA', 200, 100, 2400, 0, 0, 100)");
        sql("INSERT INTO T_Registrators (RegSerNum, CarNumber) VALUES (?, 'A001AA')", {serial});
    }
    const QString serial = Serial(77);
};

TEST_F(CalibrationWindowsTest, RecorderPointsFillTheGridAndPaintLowSupplyRows)
{
    TfrmGrad w(*data_, ui_);
    ASSERT_TRUE(w.ShowFromRecorder("A001AA", Points(6, 27.5), {}, Points(6, 27.5)));
    EXPECT_EQ(w.windowTitle(), "Градуировка датчиков автомобиля \"A001AA\"");
    ASSERT_EQ(w.grdPoints->rowCount(), 6);
    EXPECT_FALSE(w.grdPoints->isColumnHidden(2));
    EXPECT_TRUE(w.grdPoints->isColumnHidden(3));
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(w.grdPoints->item(3, col)->background().color(), QColor(0xFD, 0xA5, 0x9D)) << col;
    EXPECT_TRUE(w.btnSave->isEnabled());
    w.editor().setValue(1, 0, 0);
    for (int row = 1; row < 6; ++row)
        w.editor().setValue(1, row, 20.0 * row);
    w.chkShowValues->setChecked(true);
    if (!ScreenshotDir().isEmpty())
        ShootWindow(w, "calibration-window");

    ui_.queueYes();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(ui_.textsOf("yesnocancel"), QStringList{"Данные изменены. Сохранить перед закрытием?"});
    EXPECT_EQ(ui_.textsOf("information"), QStringList{"Градуировка сохранена."});
    EXPECT_EQ(GradFromBlob(scalar("SELECT Tank1K FROM T_Registrators").toByteArray()).size(), 6u);
}

// The volume of a point typed into the input box (Enter in the grid): the box names the tank and
// the point and offers the value shown; a text that is no number asks to try again, a comma is
// read as the decimal point; "Очистить" empties a cell. The tank 2 column edits tank 2 only.
TEST_F(CalibrationWindowsTest, VolumesAreTypedIntoTheInputBoxAndClearedFromTheMenu)
{
    TfrmGrad w(*data_, ui_);
    ASSERT_TRUE(w.ShowFromRecorder("A001AA", Points(4, 27.5), {}, Points(4, 27.5)));
    w.show();
    w.editor().setValue(1, 2, 7.25);
    w.grdPoints->setCurrentCell(2, 1); // "Бак 1, л"

    QStringList asked;                       // caption | prompt | offered text
    QStringList typed{"двенадцать", "12,5"}; // the second answer after "Повторить?" Yes
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box || typed.isEmpty())
            return;
        asked << box->windowTitle() + " | " + box->labelText() + " | " + box->textValue();
        box->setTextValue(typed.takeFirst());
        box->accept();
    });
    answerer.start(10);
    ui_.queueYes();
    QTest::keyClick(w.grdPoints, Qt::Key_Return);
    answerer.stop();

    EXPECT_EQ(asked, (QStringList{"Ввод значения объема топлива в баке 1, л | Точка 2 | 7,25",
                                  "Ввод значения объема топлива в баке 1, л | Точка 2 | двенадцать"}));
    EXPECT_EQ(ui_.textsOf("yesno"), QStringList{"Введено некорректное значение. Повторить?"});
    EXPECT_DOUBLE_EQ(double(w.editor().table(1)[2].VAL), 12.5);
    EXPECT_EQ(w.grdPoints->item(2, 1)->text(), "12,50");
    EXPECT_TRUE(w.editor().modified());

    w.grdPoints->setCurrentCell(1, 2); // "Бак 2, л"
    QAction* clear = nullptr;
    for (QAction* a : w.grdPoints->actions())
        if (a->text() == "Очистить")
            clear = a;
    ASSERT_TRUE(clear);
    clear->trigger();
    EXPECT_DOUBLE_EQ(double(w.editor().table(2)[1].VAL), -1);
    EXPECT_EQ(w.grdPoints->item(1, 2)->text(), "");
    EXPECT_DOUBLE_EQ(double(w.editor().table(1)[1].VAL), double(Points(4, 27.5)[1].VAL));
}

TEST_F(CalibrationWindowsTest, ClosingAsksAboutUnsavedVolumesAndMismatchedPointsKeepTheWindow)
{
    const struct {
        Interaction::Answer answer;
        bool closes;
    } cases[] = {{Interaction::Answer::Cancel, false}, {Interaction::Answer::No, true}};
    for (const auto& c : cases) {
        auto* w = new TfrmGrad(*data_, ui_);
        QPointer<TfrmGrad> alive(w);
        w->ShowFromRecorder("A001AA", Points(3, 27.5), {}, Points(3, 27.5));
        w->editor().setValue(2, 1, 8);
        // Points of another car whose tanks disagree change nothing, even after "discard" was answered.
        ui_.queueNo();
        w->ShowFromRecorder("B002BB", Points(3, 27.5), {}, Points(2, 27.5));
        EXPECT_EQ(w->windowTitle(), "Градуировка датчиков автомобиля \"A001AA\"");
        EXPECT_EQ(w->editor().cellText(2, 1), "8,00"); // the edit stays (the grid shows it when refreshed)
        ui_.clear();
        ui_.queueAnswer(c.answer);
        EXPECT_EQ(w->close(), c.closes);
        EXPECT_EQ(ui_.textsOf("yesnocancel"), QStringList{"Данные изменены. Сохранить перед закрытием?"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(alive.isNull(), c.closes);
        delete alive.data();
    }
    EXPECT_TRUE(scalar("SELECT Tank1K FROM T_Registrators").isNull());
}

// Points whose tanks disagree are refused with E1607: no calibration window is filled, made or
// shown for them.
TEST_F(CalibrationWindowsTest, MismatchedPointsFromARecorderShowNoWindow)
{
    {
        TfrmGrad w(*data_, ui_);
        EXPECT_FALSE(w.ShowFromRecorder("A001AA", Points(3, 27.5), {}, Points(2, 27.5)));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(ui_.textsOf("warning"), QStringList{"E1607: Нарушена целостность градуировки!"});
    }
    TfrmMain main;
    QStringList boxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->reject();
        }
    });
    closer.start(50);
    ShowFromRecorder(main, *data_, "A001AA", Points(3, 27.5), {}, Points(2, 27.5));
    EXPECT_EQ(boxes, QStringList{"E1607: Нарушена целостность градуировки!"});
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
}

TEST_F(CalibrationWindowsTest, TemperatureWindowStoresEachPointAtOnce)
{
    TfrmGradTemp w(*data_, ui_);
    ASSERT_TRUE(w.open(serial, 1));
    w.addRecord();
    w.grdPoints->item(0, 0)->setText("1,2345");
    w.grdPoints->item(0, 2)->setText("90");
    ASSERT_TRUE(w.saveRecord());
    data_->Rollback(); // a later failure elsewhere must not drop the point
    EXPECT_EQ(count("T_GRAD"), 1);
    EXPECT_NEAR(scalar("SELECT U FROM T_GRAD").toDouble(), 1.2345, 1e-6);
    EXPECT_EQ(w.grdPoints->item(0, 0)->text(), "1,23");
    EXPECT_EQ(w.ChartTemp->graph(0)->dataCount(), 1);
    if (!ScreenshotDir().isEmpty())
        ShootWindow(w, "temperature-window");

    TfrmGradTemp blank(*data_, ui_);
    ui_.clear();
    EXPECT_FALSE(blank.open("  ", 1));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].kind, "error");
    EXPECT_EQ(ui_.messages()[0].text, "Не задан регистратор автомобиля!");
}

// A row that cannot be saved (a second point at the same voltage) keeps the user on it; its edit
// state never passes to another row, so no point is stored from the rounded values the grid shows.
TEST_F(CalibrationWindowsTest, TemperatureRowThatFailsToSaveKeepsItsEditToItself)
{
    sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, VAL) VALUES (?, 1, 1.2345, 10)", {serial});
    sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, VAL) VALUES (?, 1, 2.3456, 20)", {serial});
    TfrmGradTemp w(*data_, ui_);
    ASSERT_TRUE(w.open(serial, 1));
    w.addRecord();
    w.grdPoints->item(2, 0)->setText("1,2345");
    w.grdPoints->item(2, 2)->setText("30");
    ui_.clear();
    w.grdPoints->setCurrentCell(0, 2);
    EXPECT_EQ(ui_.textsOf("error").size(), 1);
    EXPECT_EQ(w.grdPoints->currentRow(), 2);

    w.grdPoints->item(0, 2)->setText("11"); // a change of another row while the failed one is open
    w.saveRecord();
    w.grdPoints->setCurrentCell(1, 0);
    w.saveRecord();
    data_->Rollback();
    EXPECT_EQ(count("T_GRAD"), 2);
    EXPECT_NEAR(scalar("SELECT MIN(U) FROM T_GRAD").toDouble(), 1.2345, 1e-6); // a FLOAT column
    EXPECT_NEAR(scalar("SELECT MAX(U) FROM T_GRAD").toDouble(), 2.3456, 1e-6);
    EXPECT_EQ(w.grdPoints->rowCount(), 2);
}

// "Отменить" drops the unsaved change of a row; "Удалить запись" asks first and removes only the
// current point, from the grid, the database and the chart.
TEST_F(CalibrationWindowsTest, TemperaturePointsAreCancelledAndDeletedThroughTheButtons)
{
    sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, VAL) VALUES (?, 1, 1.5, 10)", {serial});
    sql("INSERT INTO T_GRAD (REGSERNUM, TYPE_GRAD, U, VAL) VALUES (?, 1, 2.5, 20)", {serial});
    TfrmGradTemp w(*data_, ui_);
    ASSERT_TRUE(w.open(serial, 1));
    w.grdPoints->setCurrentCell(0, 2);
    w.btnEdit->click();
    w.grdPoints->item(0, 2)->setText("99");
    w.btnCancel->click();
    EXPECT_EQ(w.grdPoints->item(0, 2)->text().toDouble(), 10);
    EXPECT_EQ(scalar("SELECT VAL FROM T_GRAD WHERE U = 1.5").toDouble(), 10);

    ui_.clear();
    ui_.queueNo();
    w.btnDelete->click();
    EXPECT_EQ(ui_.textsOf("yesno"), QStringList{"Delete record?"});
    EXPECT_EQ(count("T_GRAD"), 2);
    ui_.queueYes();
    w.btnDelete->click();
    data_->Rollback(); // stored at once
    EXPECT_EQ(count("T_GRAD"), 1);
    EXPECT_EQ(scalar("SELECT VAL FROM T_GRAD").toDouble(), 20);
    EXPECT_EQ(w.grdPoints->rowCount(), 1);
    EXPECT_EQ(w.ChartTemp->graph(0)->dataCount(), 1);
}

// The cars window opens the calibration window of its car; a save there refreshes the cars window,
// and another car replacing unsaved edits asks first.
TEST_F(CalibrationWindowsTest, CarsWindowOpensBothCalibrationWindows)
{
    sql("UPDATE T_Cars SET AInput6Type = 1");
    TfrmMain main;
    RegisterReferenceWindows(main, *data_);
    auto* cars = qobject_cast<TfrmCars*>(main.runCommand("actionCarsTable"));
    ASSERT_NE(cars, nullptr);
    cars->ShowCar("A001AA");
    ASSERT_TRUE(Child<QPushButton>(cars, "btnShowGrad")->isEnabled());
    Child<QPushButton>(cars, "btnShowGrad")->click();
    TfrmGrad* grad = GradWindow(main, *data_);
    EXPECT_EQ(grad->windowTitle(), "Градуировка датчиков автомобиля \"A001AA\"");
    EXPECT_EQ(grad->editor().carNumber(), "A001AA");

    ShowFromRecorder(main, *data_, "A001AA", Points(4, 27.5), {}, Points(4, 27.5));
    EXPECT_EQ(GradWindow(main, *data_), grad); // one calibration window at a time
    // The main window's messages are real dialogs here: the stored state is set outside the window.
    sql("UPDATE T_Registrators SET Calibrated = 1");
    ASSERT_TRUE(grad->editor().afterSave);
    grad->editor().afterSave();
    EXPECT_EQ(Child<QLabel>(cars, "lblGradState")->text(), "Градуировка выполнена");

    ASSERT_TRUE(Child<TEquipmentFields>(cars, "fields")->extras->btnTempGrad->isEnabled());
    const int before = main.mdiArea()->subWindowList().size();
    Child<TEquipmentFields>(cars, "fields")->extras->btnTempGrad->click();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), before + 1);
    auto* temp = qobject_cast<TfrmGradTemp*>(main.mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->list().serial(), serial);
}

} // namespace
