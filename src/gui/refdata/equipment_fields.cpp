#include "equipment_fields.h"

#include "core/interfaces/interaction.h"
#include "core/recorder/equipment_vocabulary.h"
#include "core/recorder/ref_text.h"
#include "db/refdata/car_equipment.h"
#include "extra_inputs_pages.h"
#include "shown_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

QSpinBox* Spin(int min, int max, int step = 1)
{
    auto* s = new QSpinBox;
    s->setRange(min, max);
    s->setSingleStep(step);
    return s;
}

QComboBox* List(const QStringList& items)
{
    auto* c = new QComboBox;
    c->addItems(items);
    return c;
}

} // namespace

TEquipmentFields::TEquipmentFields(Kind k, QObject* parent) : QObject(parent), kind(k)
{
    const bool car = kind == Kind::Car;
    edtGSM = new QLineEdit;
    spnTank1 = Spin(0, 1000000);
    spnTank2 = Spin(0, 1000000);
    spnInc = Spin(1, car ? 100 : 1000);
    spnDec = Spin(1, car ? 100 : 1000);
    edtUPower = new QLineEdit;
    lblUPower = new QLabel(car ? "Напряжение (В):" : "Напряжение сети, В:");
    cmbMethod = List(equipment::FuelMeasureMethods());
    chkUsePower = new QCheckBox(car ? "Учитывать напряжение питания" : "Учитывать напряжение");
    chkOnlyInMotion = new QCheckBox("Определять только в движении");
    cmbSpeedType = List(equipment::SpeedTypes());
    edtSpeedK = new QLineEdit;
    lblSpeedK = new QLabel("Коэф. пересчета (имп./км):");
    cmbTachType = List(car ? equipment::TachTypes() : equipment::SpeedTypes());
    edtTachK = new QLineEdit;
    lblTachK = new QLabel("Коэф. пересчета (имп./об.):");
    spnMinRpm = Spin(300, 10000, 100);
    spnMaxRpm = Spin(car ? 1000 : 500, 10000, 100);
    spnMaxIdleRpm = Spin(500, 10000, 100);
    spnBestRpm = Spin(500, 10000, 100);
    const QStringList rpmCaptions =
        car ? QStringList{"Мин. об./мин:", "Макс. об./мин:", "Макс. об. ХХ/мин:", "Опт. об./мин:"}
            : QStringList{"Мин. обороты двиг. (об./мин):", "Макс. обороты двиг. (об./мин):",
                          "Макс. обороты ХХ (об./мин):", "Оптим. обороты двиг. (об./мин):"};
    for (int i = 0; i < 4; ++i)
        lblRpm[i] = new QLabel(rpmCaptions[i]);
    memDescription = new QPlainTextEdit;
    extras = new TExtraInputsPages(car);

    connect(cmbSpeedType, &QComboBox::currentIndexChanged, this, &TEquipmentFields::applySpeedRule);
    connect(cmbTachType, &QComboBox::currentIndexChanged, this, &TEquipmentFields::applyTachRule);
    connect(cmbMethod, &QComboBox::currentIndexChanged, this, &TEquipmentFields::applyMethodRule);
    reset();
}

void TEquipmentFields::reset()
{
    CarEquipment e;
    e.gsm = 0;
    e.uPower = 1200;
    e.maxRpm = spnMaxRpm->minimum();
    load(e);
    edtGSM->setText(kind == Kind::Car ? "0" : "");
    edtUPower->setText(reftext::FormatFixed(12.0, 1));
    edtSpeedK->setText("0");
    edtTachK->setText("0");
    chkUsePower->setChecked(false);
    chkOnlyInMotion->setChecked(false);
    extras->chkUsePowerForTemp->setChecked(false);
    extras->resetSensorGrid();
    applySpeedRule();
    applyTachRule();
    extras->applyAllRules();
    chkOnlyInMotion->setChecked(false);
}

void TEquipmentFields::load(const CarEquipment& e)
{
    shown::SetNumber(edtGSM, e.gsm, reftext::FormatPlain(e.gsm));
    spnTank1->setValue(e.tank1Vol);
    spnTank2->setValue(e.tank2Vol);
    spnMinRpm->setValue(e.minRpm);
    spnMaxRpm->setValue(e.maxRpm);
    spnMaxIdleRpm->setValue(e.maxIdleRpm);
    spnBestRpm->setValue(e.bestRpm);
    memDescription->setPlainText(e.description);
    showVoltage(e.uPower, 2);
    spnInc->setValue(e.incCriterion);
    spnDec->setValue(e.decCriterion);
    shown::SetNumber(edtSpeedK, e.speedK, reftext::FormatFixed(e.speedK, 1));
    shown::SetNumber(edtTachK, e.tachK, reftext::FormatFixed(e.tachK, 1));
    cmbSpeedType->setCurrentIndex(qBound(0, e.speedType, 2));
    cmbTachType->setCurrentIndex(qBound(0, e.tachType, 2));
    cmbMethod->setCurrentIndex(qBound(0, e.fuelMeasureType & equipment::kFuelMethodMask, 1));
    chkUsePower->setChecked(e.usePowerForVolume);
    chkOnlyInMotion->setChecked((e.fuelMeasureType & equipment::kFuelOnlyInMotion) != 0);
    extras->load(e);
}

CarEquipment TEquipmentFields::values(int uPower) const
{
    CarEquipment e;
    e.gsm = shown::DecimalOrZero(edtGSM);
    e.tank1Vol = spnTank1->value();
    e.tank2Vol = spnTank2->value();
    e.minRpm = spnMinRpm->value();
    e.maxRpm = spnMaxRpm->value();
    e.maxIdleRpm = spnMaxIdleRpm->value();
    e.bestRpm = spnBestRpm->value();
    e.description = memDescription->toPlainText();
    e.usePowerForVolume = chkUsePower->isChecked();
    e.uPower = uPower;
    e.incCriterion = spnInc->value();
    e.decCriterion = spnDec->value();
    e.speedType = cmbSpeedType->currentIndex();
    e.speedK = e.speedType == 0 && kind == Kind::Car ? 0 : shown::DecimalOrZero(edtSpeedK);
    e.tachType = cmbTachType->currentIndex();
    e.tachK = e.tachType == 0 && kind == Kind::Car ? 0 : shown::DecimalOrZero(edtTachK);
    e.fuelMeasureType = cmbMethod->currentIndex() + (chkOnlyInMotion->isChecked() ? equipment::kFuelOnlyInMotion : 0);
    extras->store(e);
    return e;
}

void TEquipmentFields::showVoltage(int uPower, int decimals)
{
    // The field keeps the stored hundredths of a volt behind its text.
    shown::SetNumber(edtUPower, uPower, reftext::FormatFixed(uPower / 100.0, decimals));
}

std::optional<int> TEquipmentFields::centivolts() const
{
    if (const auto kept = shown::Untouched(edtUPower))
        return qRound(*kept);
    return reftext::Centivolts(edtUPower->text());
}

void TEquipmentFields::applySpeedRule()
{
    const bool on = cmbSpeedType->currentIndex() > 0;
    edtSpeedK->setEnabled(on);
    chkOnlyInMotion->setEnabled(on);
    chkOnlyInMotion->setChecked(on);
    if (kind == Kind::CarType)
        lblSpeedK->setEnabled(on);
}

void TEquipmentFields::applyTachRule()
{
    const bool on = cmbTachType->currentIndex() > 0;
    for (QWidget* w :
         {static_cast<QWidget*>(edtTachK), static_cast<QWidget*>(spnMinRpm), static_cast<QWidget*>(spnMaxRpm),
          static_cast<QWidget*>(spnMaxIdleRpm), static_cast<QWidget*>(spnBestRpm)})
        w->setEnabled(on);
    if (kind == Kind::CarType) {
        lblTachK->setEnabled(on);
        for (QLabel* l : lblRpm)
            l->setEnabled(on);
    }
}

void TEquipmentFields::applyMethodRule()
{
    const bool voltage = cmbMethod->currentIndex() == 0;
    chkUsePower->setChecked(voltage);
    chkUsePower->setEnabled(voltage);
    if (voltage && kind == Kind::Car)
        lblUPower->setEnabled(true);
}
