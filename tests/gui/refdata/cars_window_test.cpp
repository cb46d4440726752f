// The cars window on a real database: create, change and delete with their messages, the recorder
// binding, the type defaults, the conversions and a change the server refuses.
#include "ref_db_fixture.h"
#include "refdata/equipment_fields.h"
#include "refdata/extra_inputs_pages.h"
#include "refdata/frm_cars.h"
#include "window_child.h"
#include "workflows/cars/car_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

class CarsWindowTest : public RefDbTest {
protected:
    void addRecorder(const QString& serial, const QString& car = {}, int calibrated = 0)
    {
        sql("INSERT INTO T_Registrators (RegSerNum, HWVersion, SWVersion, CarNumber, Calibrated) VALUES (?, 100, 100, "
            "?, ?)",
            {serial, car, calibrated});
    }
    void addCar(const QString& number, int inUse = 1)
    {
        sql("INSERT INTO T_Cars (CarNumber, InUse, CarUPower, CarFuelMeasureType) VALUES (?, ?, 1200, 1)",
            {number, inUse});
    }
    std::unique_ptr<TfrmCars> open()
    {
        auto w = std::make_unique<TfrmCars>(*data_);
        ui_.clear();
        return w;
    }
    // "Создать" (unless a failed entry left the window in add mode), the fields of a minimal valid
    // car, then "Добавить".
    void create(TfrmCars& w, const QString& number, const QString& recorder = {})
    {
        if (!w.addMode())
            w.btnCreate->click();
        Child<QLineEdit>(w, "edtNumber")->setText(number);
        Child<QSpinBox>(w, "spnRObr")->setValue(100);
        Child<QComboBox>(w, "cmbRecorder")->setEditText(recorder);
        w.btnCreate->click();
    }
    QVariant carValue(const QString& column, const QString& number)
    {
        return scalar("SELECT " + column + " FROM T_Cars WHERE CarNumber = ?", {number});
    }
    QVariant recorderValue(const QString& column, const QString& serial)
    {
        return scalar("SELECT " + column + " FROM T_Registrators WHERE RegSerNum = ?", {serial});
    }
};

TEST_F(CarsWindowTest, CreateStoresUpperCaseCutNumberRoundedVoltageAndBindsRecorder)
{
    const QString rec = Serial(0x1234);
    addRecorder(rec, {}, 1);
    auto w = open();
    w->btnCreate->click();
    EXPECT_EQ(w->btnCreate->text(), "Добавить");
    EXPECT_FALSE(Child<QPushButton>(w, "btnChange")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(w, "chkInUse")->isChecked());
    Child<QLineEdit>(w, "edtNumber")->setText("а123вс77rus");
    Child<TEquipmentFields>(w, "fields")->edtUPower->setText("16,3");
    Child<TEquipmentFields>(w, "fields")->memDescription->setPlainText("Кузов \"фургон\"\nвторая строка");
    Child<QComboBox>(w, "cmbRecorder")->setEditText(rec.toLower());
    w->btnCreate->click();

    EXPECT_EQ(shownKinds(), QStringList{WarningOk(
                                "Не указано значение образцового сопротивления!Будет использовано значение 10 Ом.")});
    EXPECT_EQ(Child<QLineEdit>(w, "edtNumber")->text(), "А123ВС77");
    EXPECT_EQ(carValue("CarUPower", "А123ВС77").toInt(), 1630);
    EXPECT_EQ(carValue("CarFuelMeasureRObr", "А123ВС77").toInt(), 10);
    EXPECT_EQ(carValue("CarDescLong", "А123ВС77").toString(), "Кузов \"фургон\"\nвторая строка");
    EXPECT_EQ(recorderValue("CarNumber", rec).toString(), "А123ВС77");
    EXPECT_EQ(recorderValue("Calibrated", rec).toInt(), 0);
    // The new car is selected and shown again as stored.
    EXPECT_EQ(w->btnCreate->text(), "Создать");
    EXPECT_EQ(w->grid()->selectedText(0), "А123ВС77");
    EXPECT_EQ(w->grid()->selectedText(3), " Кузов \"фургон\" вторая строка");
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->edtUPower->text(), "16,30");
    EXPECT_EQ(Child<QComboBox>(w, "cmbRecorder")->currentText(), rec);
}

TEST_F(CarsWindowTest, CreateRefusalsWriteNothing)
{
    addCar("А001АА");
    const QString bound = Serial(0x77);
    addRecorder(bound, "А001АА");
    struct Case {
        QString number, recorder, voltage, message;
    } cases[] = {
        {"", "", "12", Error("E1101: Не задан номер автомобиля: Информация не добавлена!")},
        {"а001аа", "", "12", WarningCancel("Автомобиль гос.номер \"А001АА\" уже есть в базе данных!")},
        {" а001аа ", "", "12", WarningCancel("Автомобиль гос.номер \"А001АА\" уже есть в базе данных!")},
        // The number goes onto carriers: what the carrier cannot hold is refused, never changed.
        {"В002\tВВ", "", "12",
         WarningCancel("Госномер автомобиля: управляющие символы (табуляция, перевод строки) недопустимы")},
        {"В002中", "", "12", WarningCancel("Госномер автомобиля: символы \"中\" не входят в кодировку Windows-1251")},
        {"В002ВВ", "1.02.0304.E-0000012.2", "12",
         Error("E1102: Указан неверный серийный номер регистратора: Информация не добавлена!")},
        {"В002ВВ", bound, "12",
         Error("E1103: Указанный регистратор привязан к другому (А001АА) автомобилю!: Информация не добавлена!")},
        {"В002ВВ", "", "0",
         Error("E1127: Не указано номинальное бортовое напряжение питания!Информация не добавлена!")},
        {"В002ВВ", "", "12 В",
         Error("E1127: Не указано номинальное бортовое напряжение питания!Информация не добавлена!")},
        {"В002ВВ", "", "0,004",
         Error("E1127: Не указано номинальное бортовое напряжение питания!Информация не добавлена!")},
        {"В002ВВ", "", "-12",
         Error("E1127: Не указано номинальное бортовое напряжение питания!Информация не добавлена!")},
    };
    auto w = open();
    for (const Case& c : cases) {
        ui_.clear();
        w->btnCreate->click();
        Child<QLineEdit>(w, "edtNumber")->setText(c.number);
        Child<QSpinBox>(w, "spnRObr")->setValue(100);
        Child<TEquipmentFields>(w, "fields")->edtUPower->setText(c.voltage);
        Child<QComboBox>(w, "cmbRecorder")->setEditText(c.recorder);
        w->btnCreate->click();
        EXPECT_EQ(shownKinds(), QStringList{c.message}) << c.number.toStdString() << " " << c.voltage.toStdString();
        EXPECT_EQ(count("T_Cars"), 1);
        EXPECT_EQ(w->btnCreate->text(), "Добавить"); // still in add mode, the entry can be mended
        w->ShowCar("А001АА");
    }
    EXPECT_EQ(recorderValue("CarNumber", bound).toString(), "А001АА");
}

TEST_F(CarsWindowTest, FactorWarningsDoNotStopTheSave)
{
    auto w = open();
    w->btnCreate->click();
    Child<QLineEdit>(w, "edtNumber")->setText("С100СС");
    Child<QSpinBox>(w, "spnRObr")->setValue(0);
    Child<TEquipmentFields>(w, "fields")->cmbSpeedType->setCurrentIndex(1);
    Child<TEquipmentFields>(w, "fields")->edtSpeedK->setText("abc");
    Child<TEquipmentFields>(w, "fields")->cmbTachType->setCurrentIndex(2);
    Child<TEquipmentFields>(w, "fields")->edtTachK->setText("2,5");
    Child<TEquipmentFields>(w, "fields")->edtGSM->setText("нет");
    w->btnCreate->click();
    EXPECT_EQ(
        shownKinds(),
        (QStringList{WarningOk("Не указано значение образцового сопротивления!Будет использовано значение 10 Ом."),
                     WarningOk("Внимание! Вы выбрали датчик скорости,\r\nно не установили или не корректно "
                               "установили коэффициент пересчета скорости.\r\nДанные скорости "
                               "регистрироваться не будут.")}));
    EXPECT_EQ(carValue("CarSpeedK", "С100СС").toDouble(), 0.0);
    EXPECT_EQ(carValue("CarTachK", "С100СС").toDouble(), 2.5);
    EXPECT_EQ(carValue("CarGSM", "С100СС").toDouble(), 0.0);
    EXPECT_EQ(carValue("CarSpeedType", "С100СС").toInt(), 1);
    // Speed sensor chosen: "only in motion" was checked by the rule and is stored in bit 7.
    EXPECT_EQ(carValue("CarFuelMeasureType", "С100СС").toInt(), 129);
}

TEST_F(CarsWindowTest, ChangeMovesTheRecorderBindingInOneStep)
{
    const QString a = Serial(0xA), b = Serial(0xB);
    addCar("М100ММ");
    addRecorder(a, "М100ММ", 1);
    addRecorder(b);
    auto w = open();
    EXPECT_EQ(Child<QComboBox>(w, "cmbRecorder")->currentText(), a);
    EXPECT_EQ(Child<QLabel>(w, "lblGradState")->text(), "Градуировка выполнена");

    Child<QComboBox>(w, "cmbRecorder")->setEditText(b);
    EXPECT_EQ(Child<QLabel>(w, "lblGradState")->text(), "Нет данных градуировки");
    Child<QDateEdit>(w, "dteInstall")->setDate(QDate(2024, 3, 5));
    Child<QSpinBox>(w, "spnRObr")->setValue(5);
    Child<QPushButton>(w, "btnChange")->click();
    EXPECT_EQ(shown(), QStringList{});
    EXPECT_EQ(recorderValue("CarNumber", a).toString(), "");
    EXPECT_EQ(recorderValue("Calibrated", a).toInt(), 0);
    EXPECT_EQ(recorderValue("CarNumber", b).toString(), "М100ММ");
    EXPECT_EQ(recorderValue("InstallDate", b).toDateTime().date(), QDate(2024, 3, 5));
    // A is free again and offered among the free recorders.
    EXPECT_GE(Child<QComboBox>(w, "cmbRecorder")->findText(a), 1);

    // The empty item only frees the current recorder.
    Child<QComboBox>(w, "cmbRecorder")->setCurrentIndex(0);
    Child<QPushButton>(w, "btnChange")->click();
    EXPECT_EQ(recorderValue("CarNumber", b).toString(), "");
    EXPECT_EQ(count("T_Registrators", "CarNumber = ?", {"М100ММ"}), 0);
}

TEST_F(CarsWindowTest, TheChosenInstallDateIsSavedWhateverCaseTheSerialIsTypedIn)
{
    const QString a = Serial(0xA1), b = Serial(0xB1), c = Serial(0xC1);
    addCar("М101ММ");
    addRecorder(a, "М101ММ");
    addRecorder(b);
    addRecorder(c);
    const struct {
        QString serial, typed;
        QDate date;
    } cases[] = {{b, "  " + b.toLower() + " ", QDate(2024, 3, 5)}, {c, c.toLower(), QDate(2023, 11, 30)}};
    auto w = open();
    Child<QSpinBox>(w, "spnRObr")->setValue(47);
    for (const auto& k : cases) {
        Child<QComboBox>(w, "cmbRecorder")->setEditText(k.typed);
        Child<QDateEdit>(w, "dteInstall")->setDate(k.date);
        Child<QPushButton>(w, "btnChange")->click();
        EXPECT_EQ(shownKinds(), QStringList{}) << k.typed.toStdString();
        EXPECT_EQ(recorderValue("CarNumber", k.serial).toString(), "М101ММ");
        EXPECT_EQ(recorderValue("InstallDate", k.serial).toDateTime().date(), k.date) << k.typed.toStdString();
        EXPECT_EQ(Child<QDateEdit>(w, "dteInstall")->date(), k.date);
    }
}

// A new car keeps the install date chosen on the recorder page, and its car record (what
// "car export" writes) carries it.
TEST_F(CarsWindowTest, ANewCarKeepsTheChosenInstallDateOfItsRecorder)
{
    const QString rec = Serial(0x4D1);
    addRecorder(rec);
    auto w = open();
    w->btnCreate->click();
    Child<QLineEdit>(w, "edtNumber")->setText("А123ВС77");
    Child<QSpinBox>(w, "spnRObr")->setValue(100);
    Child<QComboBox>(w, "cmbRecorder")->setCurrentIndex(Child<QComboBox>(w, "cmbRecorder")->findText(rec));
    ASSERT_EQ(Child<QComboBox>(w, "cmbRecorder")->currentText(), rec);
    ASSERT_TRUE(Child<QDateEdit>(w, "dteInstall")->isEnabled());
    Child<QDateEdit>(w, "dteInstall")->setDate(QDate(2026, 12, 1));
    w->btnCreate->click();
    EXPECT_EQ(shownKinds(), QStringList{});
    EXPECT_EQ(recorderValue("CarNumber", rec).toString(), "А123ВС77");
    EXPECT_EQ(recorderValue("InstallDate", rec).toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(Child<QDateEdit>(w, "dteInstall")->date(), QDate(2026, 12, 1)); // shown again as stored
    TOrderHeader record;
    ASSERT_EQ(FillCarRecord(*data_, "А123ВС77", record), THeaderFill::Filled);
    EXPECT_EQ(record.InstallDate().date(), QDate(2026, 12, 1));
}

TEST_F(CarsWindowTest, SavingAgainKeepsTheStoredValuesOfFieldsTheUserDidNotEdit)
{
    // Values that the fields show rounded ("%.1f", "%.2f") or that need all their digits.
    sql("INSERT INTO T_Cars (CarNumber, InUse, CarUPower, CarFuelMeasureType, CarGSM, CarSpeedType, CarSpeedK, "
        "CarTachType, CarTachK, CarTank2Vol, AInputBak2Type, AInputBak2R0, AInputBak2T0, AInputBak2Param, "
        "AInputBak2RObr, DInput3Type, DInput3Param, DInput4Type, DInput4Param, CarFuelMeasureRObr) "
        "VALUES ('Н600НН', 1, 1385, 1, 7.123456789012345, 1, 0.385, 1, 12.345, 0, 1, 1000.125, 20.005, 0.385, "
        "470.333, 1, 0.1234567890123456, 2, 1e-7, 47)");
    const QStringList columns{"CarUPower",    "CarGSM",          "CarSpeedK",      "CarTachK",     "AInputBak2R0",
                              "AInputBak2T0", "AInputBak2Param", "AInputBak2RObr", "DInput3Param", "DInput4Param"};
    const QStringList before = columnsOf("T_Cars", columns, "CarNumber = ?", {"Н600НН"});
    auto w = open();
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->edtSpeedK->text(), "0,4");
    Child<QPushButton>(w, "btnChange")->click();
    EXPECT_EQ(shownKinds(), QStringList{});
    EXPECT_EQ(columnsOf("T_Cars", columns, "CarNumber = ?", {"Н600НН"}), before);

    // A field the user typed in counts as typed, even when the digits are the shown ones.
    Child<TEquipmentFields>(w, "fields")->edtSpeedK->clear();
    QTest::keyClicks(Child<TEquipmentFields>(w, "fields")->edtSpeedK, "0,4");
    Child<TEquipmentFields>(w, "fields")->edtUPower->setText("13,9");
    Child<QPushButton>(w, "btnChange")->click();
    EXPECT_DOUBLE_EQ(carValue("CarSpeedK", "Н600НН").toDouble(), 0.4);
    EXPECT_EQ(carValue("CarUPower", "Н600НН").toInt(), 1390);
    EXPECT_EQ(columnsOf("T_Cars", {"CarTachK"}, "CarNumber = ?", {"Н600НН"}), QStringList{before[3]});
}

TEST_F(CarsWindowTest, ATypesValuesReachTheCarWhole)
{
    sql("INSERT INTO T_CarTypes (TypeName, DefaultUPower, DefaultTypGSM, DefaultSpeedType, DefaultSpeedK, "
        "DefaultTachType, DefaultTachK, DefaultFuelMeasureType) VALUES ('ЗИЛ', 1385, 31.25, 1, 0.385, 1, 2.25, 1)");
    addCar("Ф700ФФ");
    auto w = open();
    Child<QComboBox>(w, "cmbType")->setEditText("ЗИЛ");
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->edtUPower->text(), "13,8"); // one decimal, as a type shows
    Child<QSpinBox>(w, "spnRObr")->setValue(10);
    Child<QPushButton>(w, "btnChange")->click();
    EXPECT_EQ(carValue("CarUPower", "Ф700ФФ").toInt(), 1385);
    EXPECT_DOUBLE_EQ(carValue("CarGSM", "Ф700ФФ").toDouble(), 31.25);
    EXPECT_DOUBLE_EQ(carValue("CarSpeedK", "Ф700ФФ").toDouble(), 0.385);
    EXPECT_DOUBLE_EQ(carValue("CarTachK", "Ф700ФФ").toDouble(), 2.25);
}

TEST_F(CarsWindowTest, ACarCreatedWithAnUnknownRecorderIsStoredAndTheUserIsTold)
{
    const QString unknown = Serial(0x5151);
    auto w = open();
    create(*w, "П800ПП", unknown.toLower());
    EXPECT_EQ(shownKinds(), QStringList{WarningOk("Регистратор " + unknown +
                                                  " не найден в базе данных и не привязан к автомобилю.")});
    EXPECT_EQ(count("T_Cars", "CarNumber = ?", {"П800ПП"}), 1);
    EXPECT_EQ(count("T_Registrators"), 0);
    EXPECT_EQ(w->grid()->selectedText(0), "П800ПП");
    EXPECT_EQ(Child<QComboBox>(w, "cmbRecorder")->currentText(), "");

    // A known free recorder is bound without a word.
    const QString known = Serial(0x5152);
    addRecorder(known);
    ui_.clear();
    create(*w, "П801ПП", known);
    EXPECT_EQ(shownKinds(), QStringList{});
    EXPECT_EQ(recorderValue("CarNumber", known).toString(), "П801ПП");
}

TEST_F(CarsWindowTest, TheNumberFieldTakesTheEightStoredCharacters)
{
    auto w = open();
    w->btnCreate->click();
    Child<QLineEdit>(w, "edtNumber")->setFocus();
    QTest::keyClicks(Child<QLineEdit>(w, "edtNumber"), "A123BC77RUS"); // the test keyboard types Latin only
    EXPECT_EQ(Child<QLineEdit>(w, "edtNumber")->text(), "A123BC77");
}

TEST_F(CarsWindowTest, ChangeRefusals)
{
    const QString other = Serial(0xC0);
    addCar("Е200ЕЕ");
    addCar("К300КК");
    addRecorder(other, "К300КК");
    auto w = open();
    struct Case {
        QString number, recorder, voltage, message;
    } cases[] = {
        {"", "", "12", Error("E1109: Не задан номер автомобиля: Информация не изменена!")},
        {"Е200ЕЕ", "9.99.9999.9-9999999.9", "12",
         Error("E1110: Указан неверный серийный номер регистратора: Информация не добавлена!")},
        {"Е200ЕЕ", Serial(0xFFF), "12",
         Error("E1112: Указанного регистратора нет в базе данных!: Информация не добавлена! "
               "Сначала внесите регистратор в базу данных")},
        {"Е200ЕЕ", other, "12",
         Error("E1111: Указанный регистратор привязан к другому (К300КК) автомобилю!: Информация не добавлена!")},
        {"Е200ЕЕ", "", "", Error("E1128: Не указано номинальное бортовое напряжение питания!Информация не добавлена!")},
        // The number typed over names no car: nothing is written, no recorder is bound.
        {"Х999ХХ", "", "12", Error("E1126: Указанный автомобиль не найден в базе данных!")},
    };
    for (const Case& c : cases) {
        w->ShowCar("Е200ЕЕ");
        ui_.clear();
        Child<QLineEdit>(w, "edtNumber")->setText(c.number);
        Child<QSpinBox>(w, "spnRObr")->setValue(5);
        Child<TEquipmentFields>(w, "fields")->edtUPower->setText(c.voltage);
        Child<QComboBox>(w, "cmbRecorder")->setEditText(c.recorder);
        Child<QPushButton>(w, "btnChange")->click();
        EXPECT_EQ(shownKinds(), QStringList{c.message}) << c.number.toStdString();
    }
    EXPECT_EQ(count("T_Cars"), 2);
    EXPECT_EQ(carValue("CarFuelMeasureRObr", "Е200ЕЕ").toInt(), 0);
    EXPECT_EQ(recorderValue("CarNumber", other).toString(), "К300КК");
}

TEST_F(CarsWindowTest, DeleteAsksThenFreesTheRecorderKeepingItsCalibration)
{
    const QString rec = Serial(0xD);
    addCar("Т400ТТ");
    addRecorder(rec, "Т400ТТ", 1);
    auto w = open();
    ui_.queueNo();
    Child<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(ui_.texts(), QStringList{"Вы хотите удалить автомобиль Т400ТТ из базы данных?"});
    EXPECT_EQ(count("T_Cars"), 1);
    ui_.queueYes();
    Child<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(count("T_Cars"), 0);
    EXPECT_EQ(recorderValue("CarNumber", rec).toString(), "");
    EXPECT_EQ(recorderValue("Calibrated", rec).toInt(), 1);
    EXPECT_EQ(w->grid()->rowCount(), 0);
    EXPECT_FALSE(Child<QPushButton>(w, "btnDelete")->isEnabled());
}

TEST_F(CarsWindowTest, ChoosingATypeCopiesItsDefaultsAndAppliesTheRules)
{
    sql("INSERT INTO T_CarTypes (TypeName, DefaultTank1Volume, DefaultTank2Volume, DefaultTypGSM, DefaultUPower, "
        "DefaultSpeedType, DefaultSpeedK, DefaultTachType, DefaultFuelMeasureType, DefaultUsePowerForVolume, "
        "DefaultIncCriterion, DefaultMinRPM, DefaultMaxRPM, DefaultMaxIdleRPM, DefaultBestRPM, DefaultDInput3Type, "
        "DefaultDInput3Descr, DefaultAInput6Type) "
        "VALUES ('КамАЗ', 350, 0, 32.5, 2400, 2, 3600, 0, 0, 0, 7, 600, 2600, 900, 1500, 1, 'Насос', 0)");
    addCar("У500УУ");
    auto w = open();
    Child<QSpinBox>(w, "spnRObr")->setValue(47);
    Child<QComboBox>(w, "cmbType")->setEditText("КамАЗ");
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->spnTank1->value(), 350);
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->edtGSM->text(), "32,5");
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->edtUPower->text(), "24,0");
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->cmbSpeedType->currentIndex(), 2);
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->spnInc->value(), 7);
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->spnMaxRpm->value(), 2600);
    EXPECT_EQ(Child<QSpinBox>(w, "spnRObr")->value(), 47); // the type has no reference resistor
    // Rules after the copy: the speed sensor checks "only in motion", the voltage method checks the
    // supply voltage box, engine speed "Нет" disables the rpm fields, input 3 is enabled.
    EXPECT_TRUE(Child<TEquipmentFields>(w, "fields")->chkOnlyInMotion->isChecked());
    EXPECT_TRUE(Child<TEquipmentFields>(w, "fields")->chkUsePower->isChecked());
    EXPECT_FALSE(Child<TEquipmentFields>(w, "fields")->spnMinRpm->isEnabled());
    EXPECT_TRUE(Child<TEquipmentFields>(w, "fields")->extras->counting[0].edtDescr->isEnabled());
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->extras->counting[0].edtDescr->text(), "Насос");
    EXPECT_FALSE(Child<TEquipmentFields>(w, "fields")->extras->edtAInput6Descr->isEnabled());

    Child<QPushButton>(w, "btnChange")->click();
    EXPECT_EQ(carValue("CarTypeRef", "У500УУ"), scalar("SELECT UID FROM T_CarTypes"));
    EXPECT_EQ(w->grid()->selectedText(2), "КамАЗ");
}

TEST_F(CarsWindowTest, ReloadShowsTheStoredMotionBitAndForcesTheSecondMainInputWithTwoTanks)
{
    sql("INSERT INTO T_Cars (CarNumber, InUse, CarUPower, CarSpeedType, CarFuelMeasureType, CarTank2Vol, "
        "AInputBak2Type, AInputBak2Descr) VALUES ('Н600НН', 0, 1260, 0, 129, 80, 1, 'датчик')");
    auto w = open();
    EXPECT_TRUE(Child<TEquipmentFields>(w, "fields")->chkOnlyInMotion->isChecked());
    EXPECT_FALSE(Child<TEquipmentFields>(w, "fields")->chkOnlyInMotion->isEnabled());
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->cmbMethod->currentIndex(), 1);
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->edtUPower->text(), "12,60");
    EXPECT_EQ(Child<TEquipmentFields>(w, "fields")->extras->cmbAInputBak2Type->currentIndex(), 0);
    EXPECT_FALSE(Child<TEquipmentFields>(w, "fields")->extras->cmbAInputBak2Type->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(w, "chkInUse")->isChecked());
    EXPECT_EQ(w->grid()->item(0, 0)->background().color(), QColor(255, 237, 234));
    Child<QSpinBox>(w, "spnRObr")->setValue(5);
    Child<QPushButton>(w, "btnChange")->click();
    EXPECT_EQ(carValue("AInputBak2Type", "Н600НН").toInt(), 0);
    EXPECT_EQ(carValue("CarFuelMeasureType", "Н600НН").toInt(), 129);
}

TEST_F(CarsWindowTest, SortingKeepsTheSelectedCar)
{
    addCar("А111АА", 1);
    addCar("Б222ББ", 0);
    addCar("В333ВВ", 1);
    auto w = open();
    EXPECT_EQ(w->grid()->selectedText(0), "А111АА");
    w->ShowCar("В333ВВ");
    EXPECT_EQ(Child<QLineEdit>(w, "edtNumber")->text(), "В333ВВ");
    w->grid()->sortBy(1);
    EXPECT_EQ(w->grid()->item(0, 0)->text(), "Б222ББ");
    EXPECT_EQ(w->grid()->selectedText(0), "В333ВВ");
    EXPECT_EQ(w->grid()->item(0, 0)->background().color(), QColor(255, 237, 234));
    EXPECT_EQ(w->grid()->item(1, 0)->background().color(), QColor(238, 255, 234));
    w->btnRefresh->click();
    EXPECT_EQ(Child<QLineEdit>(w, "edtNumber")->text(), "В333ВВ");
}

TEST_F(CarsWindowTest, AFailedStatementOrCommitLeavesTheTablesAsTheyWere)
{
    const QString rec = Serial(0xE);
    addRecorder(rec);
    refuseUpdateWhen("T_Registrators", "NEW.CarNumber = 'Р700РР'");
    refuseCommitWhen("T_Cars", "CarNumber = 'О800ОО'");
    auto w = open();
    create(*w, "Р700РР", rec);
    EXPECT_TRUE(
        shown().contains("E1104: Ошибка при добавлении: Информация не добавлена! Попробуйте повторить операцию"));
    create(*w, "О800ОО");
    EXPECT_TRUE(
        shown().contains("E1105: Ошибка при добавлении: Информация не добавлена! Попробуйте повторить операцию"));
    EXPECT_EQ(count("T_Cars"), 0);
    EXPECT_EQ(recorderValue("CarNumber", rec).toString(), "");
    // The window stays usable.
    create(*w, "Р701РР", rec);
    EXPECT_EQ(count("T_Cars"), 1);
}

} // namespace
