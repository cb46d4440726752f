#include "frm_cars.h"

#include "cars/calibration_order.h"
#include "cars/car_files.h"
#include "core/interfaces/interaction.h"
#include "core/recorder/carrier_text.h"
#include "core/recorder/ref_text.h"
#include "core/settings/config.h"
#include "data.h"
#include "equipment_fields.h"
#include "extra_inputs_pages.h"
#include "grad_blank_hook.h"
#include "serial_field.h"
#include "shell/date_field.h"
#include "shown_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace {

const QColor kInUse(238, 255, 234);
const QColor kNotInUse(255, 237, 234);
const QColor kDarkRed(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QDate kNoDate(1900, 1, 1);
constexpr int kNumberLength = 8;

TRefWindow::Options CarsOptions()
{
    TRefWindow::Options o;
    o.caption = "Автомобили";
    o.editorHeading = "Информация о выбранном автомобиле:";
    o.size = QSize(566, 420);
    o.minSize = QSize(566, 395);
    return o;
}

QString ShortDate(const QDate& d)
{
    return d.isValid() ? d.toString("dd.MM.yy") : QString();
}

} // namespace

TfrmCars::TfrmCars(TData& data, QWidget* parent)
    : TRefWindow(CarsOptions(), data.ui(), parent), data_(data), store_(data), types_(data)
{
    fields = new TEquipmentFields(TEquipmentFields::Kind::Car, this);
    QWidget* editor = buildEditor();
    btnToFile = new QPushButton("В файл...");
    btnFromFile = new QPushButton("Из файла...");
    connect(btnToFile, &QPushButton::clicked, this,
            [this] { RunSaveCarFileCommand(data_, grid()->rememberedKey().toString(), AppConfig().WorkDataPath); });
    connect(btnFromFile, &QPushButton::clicked, this, &TfrmCars::addFromFile);
    btnChange = new QPushButton("Изменить");
    btnDelete = new QPushButton("Удалить");
    connect(btnChange, &QPushButton::clicked, this, &TfrmCars::change);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmCars::remove);
    build(editor, {btnToFile, btnFromFile, makeCreateButton(), btnChange, btnDelete});
    fields->extras->tempGradAvailable = true;
    connect(fields->extras->btnTempGrad, &QPushButton::clicked, this, [this] {
        if (showGradTemp)
            showGradTemp(cmbRecorder->currentText().trimmed());
    });
    const std::pair<QObject*, const char*> named[] = {{edtNumber, "edtNumber"},
                                                      {cmbType, "cmbType"},
                                                      {chkInUse, "chkInUse"},
                                                      {pages, "pages"},
                                                      {fields, "fields"},
                                                      {spnRObr, "spnRObr"},
                                                      {cmbRecorder, "cmbRecorder"},
                                                      {dteInstall, "dteInstall"},
                                                      {lblGradState, "lblGradState"},
                                                      {edtGradStart, "edtGradStart"},
                                                      {edtGradEnd, "edtGradEnd"},
                                                      {btnShowGrad, "btnShowGrad"},
                                                      {btnDoGrad, "btnDoGrad"},
                                                      {btnPrintBlank, "btnPrintBlank"},
                                                      {btnToFile, "btnToFile"},
                                                      {btnFromFile, "btnFromFile"},
                                                      {btnChange, "btnChange"},
                                                      {btnDelete, "btnDelete"}};
    for (const auto& [object, name] : named)
        object->setObjectName(name);
    refresh();
}

QWidget* TfrmCars::buildEditor()
{
    auto* editor = new QWidget;
    edtNumber = new QLineEdit;
    edtNumber->setMaxLength(kNumberLength); // the column holds 8 characters
    cmbType = new QComboBox;
    cmbType->setEditable(true);
    cmbType->setInsertPolicy(QComboBox::NoInsert);
    cmbType->setMinimumContentsLength(14);
    chkInUse = new QCheckBox("Используется");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Госномер:"));
    top->addWidget(edtNumber);
    top->addWidget(new QLabel("Тип автомобиля:"));
    top->addWidget(cmbType, 1);
    top->addWidget(chkInUse);

    pages = TRefWindow::newPages();
    pages->addTab(characteristicsPage(), "Характеристика");
    pages->addTab(equipmentPage(), "Оборудование");
    pages->addTab(fields->extras, "Доп.оборудование");
    pages->addTab(recorderPage(), "Регистратор");
    pages->addTab(calibrationPage(), "Градуировка");
    pages->addTab(fields->memDescription, "Описание");

    auto* layout = new QVBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(pages);

    connect(cmbType, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!loading_)
            onTypeChosen(t);
    });
    connect(cmbRecorder, &QComboBox::editTextChanged, this, [this] {
        if (!loading_)
            onRecorderEdited();
    });
    return editor;
}

QWidget* TfrmCars::characteristicsPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    spnRObr = new QSpinBox;
    spnRObr->setRange(0, 1000000);
    auto pair = [g](int row, int col, QWidget* label, QWidget* field) {
        g->addWidget(label, row, col * 2);
        g->addWidget(field, row, col * 2 + 1);
    };
    pair(0, 0, new QLabel("Объем бака 1 (л):"), fields->spnTank1);
    pair(1, 0, new QLabel("Объем бака 2 (л):"), fields->spnTank2);
    pair(2, 0, new QLabel("Критер. заправ. (л):"), fields->spnInc);
    pair(3, 0, new QLabel("Критер. слива (л):"), fields->spnDec);
    pair(0, 1, new QLabel("Расход (л/100км):"), fields->edtGSM);
    pair(1, 1, fields->lblUPower, fields->edtUPower);
    pair(2, 1, new QLabel("Образц. сопр. (Ом):"), spnRObr);
    g->addWidget(new QLabel("Метод измерения уровня:"), 4, 0, 1, 2);
    g->addWidget(fields->cmbMethod, 4, 2, 1, 2);
    g->addWidget(fields->chkUsePower, 5, 0, 1, 4);
    g->addWidget(fields->chkOnlyInMotion, 6, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(7, 1);
    return page;
}

QWidget* TfrmCars::equipmentPage()
{
    auto* page = new QWidget;
    auto* speed = new QGroupBox("Спидометр");
    auto* sf = new QFormLayout(speed);
    sf->addRow("Тип:", fields->cmbSpeedType);
    sf->addRow(fields->lblSpeedK, fields->edtSpeedK);
    auto* tach = new QGroupBox("Тахометр");
    auto* tf = new QGridLayout(tach);
    tf->addWidget(new QLabel("Тип:"), 0, 0);
    tf->addWidget(fields->cmbTachType, 0, 1, 1, 3);
    tf->addWidget(fields->lblTachK, 1, 0);
    tf->addWidget(fields->edtTachK, 1, 1, 1, 3);
    QSpinBox* rpm[4] = {fields->spnMinRpm, fields->spnMaxRpm, fields->spnMaxIdleRpm, fields->spnBestRpm};
    for (int i = 0; i < 4; ++i) {
        tf->addWidget(fields->lblRpm[i], 2 + i / 2, (i % 2) * 2);
        tf->addWidget(rpm[i], 2 + i / 2, (i % 2) * 2 + 1);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(speed);
    layout->addWidget(tach);
    layout->addStretch();
    return page;
}

QWidget* TfrmCars::recorderPage()
{
    auto* page = new QWidget;
    cmbRecorder = new QComboBox;
    cmbRecorder->setEditable(true);
    cmbRecorder->setInsertPolicy(QComboBox::NoInsert);
    cmbRecorder->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    cmbRecorder->setMinimumContentsLength(kSerialLength);
    dteInstall = new TDateField;
    dteInstall->setCalendarPopup(true);
    dteInstall->setMinimumDate(kNoDate);
    dteInstall->setSpecialValueText(" ");
    dteInstall->setDisplayFormat("dd.MM.yyyy");
    auto* form = new QFormLayout(page);
    form->addRow("Серийный номер:", cmbRecorder);
    form->addRow("Дата установки:", dteInstall);
    return page;
}

QWidget* TfrmCars::calibrationPage()
{
    auto* page = new QWidget;
    lblGradState = new QLabel;
    edtGradStart = new QLineEdit;
    edtGradEnd = new QLineEdit;
    edtGradStart->setReadOnly(true);
    edtGradEnd->setReadOnly(true);
    btnShowGrad = new QPushButton("Показать результ.");
    btnDoGrad = new QPushButton("Выполнить град.");
    btnPrintBlank = new QPushButton("  Печать  бланка  ");
    for (QPushButton* b : {btnDoGrad, btnPrintBlank})
        b->setEnabled(false);
    connect(btnDoGrad, &QPushButton::clicked, this, &TfrmCars::issueCalibrationOrder);
    connect(btnPrintBlank, &QPushButton::clicked, this, [this] {
        if (GradBlankPrinter())
            GradBlankPrinter()(grid()->rememberedKey().toString(), cmbType->currentText());
    });
    connect(btnShowGrad, &QPushButton::clicked, this, [this] {
        const QString number = CarrierKey(edtNumber->text());
        if (!number.isEmpty() && showGradForCar)
            showGradForCar(number);
    });
    auto* form = new QFormLayout(page);
    form->addRow(lblGradState);
    form->addRow("Дата выдачи задания на градуировку:", edtGradStart);
    form->addRow("Дата чтения данных градуировки:", edtGradEnd);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnShowGrad);
    buttons->addWidget(btnDoGrad);
    buttons->addWidget(btnPrintBlank);
    buttons->addStretch();
    form->addRow(buttons);
    return page;
}

QStringList TfrmCars::headers() const
{
    return {"Гос.номер", "Исп.", "Марка", "Описание"};
}

QList<TRefRow> TfrmCars::rows(int sortColumn)
{
    QList<TRefRow> out;
    for (const CarListRow& c : store_.Cars(sortColumn))
        out.append({c.number, {c.number, {}, c.typeName, c.description}, c.inUse ? kInUse : kNotInUse, {c.inUse}});
    return out;
}

void TfrmCars::refreshLists()
{
    const QSignalBlocker typeBlock(cmbType), recorderBlock(cmbRecorder);
    loading_ = true;
    const QString type = cmbType->currentText();
    cmbType->clear();
    cmbType->addItems(store_.TypeNames());
    cmbType->setEditText(type);
    const QString recorder = cmbRecorder->currentText();
    cmbRecorder->clear();
    cmbRecorder->addItem(QString());
    cmbRecorder->addItems(FreeRecorders(store_.Recorders()));
    cmbRecorder->setEditText(recorder);
    loading_ = false;
}

void TfrmCars::ShowCar(const QString& carNumber)
{
    if (carNumber.isEmpty())
        return;
    grid()->setRememberedKey(carNumber);
    refresh();
}

void TfrmCars::showKey(const QVariant&)
{
    ReloadCarDetails();
}

void TfrmCars::setGradState(const QString& text, const QColor& colour)
{
    lblGradState->setText(text);
    lblGradState->setStyleSheet(QString("color: %1;").arg(colour.name()));
}

void TfrmCars::resetEditor()
{
    edtNumber->clear();
    cmbType->setEditText(QString());
    chkInUse->setChecked(false);
    fields->reset();
    spnRObr->setValue(0);
    cmbRecorder->setCurrentIndex(-1);
    cmbRecorder->setEditText(QString());
    dteInstall->setDate(kNoDate);
    edtGradStart->clear();
    edtGradEnd->clear();
    setGradState("Нет данных градуировки", kDarkRed);
    for (QPushButton* b : {btnDoGrad, btnPrintBlank, btnChange, btnDelete})
        b->setEnabled(false);
}

void TfrmCars::ReloadCarDetails()
{
    loading_ = true;
    resetEditor();
    const QString number = grid()->rememberedKey().toString();
    const bool selected = !grid()->selectedItems().isEmpty() && !number.isEmpty();
    if (selected) {
        edtNumber->setText(number);
        cmbType->setEditText(grid()->selectedText(2));
        chkInUse->setChecked(grid()->selectedCheck(1));
        if (const auto car = store_.Car(number)) {
            fields->load(car->equipment);
            spnRObr->setValue(qRound(car->fuelMeasureRObr));
            btnChange->setEnabled(!addMode());
            btnDelete->setEnabled(!addMode());
            loadRecorder(number);
        } else {
            ui_.error("E1126: Указанный автомобиль не найден в базе данных!");
        }
    }
    fields->extras->applyAllRules();
    dteInstall->setEnabled(!cmbRecorder->currentText().isEmpty());
    loading_ = false;
}

void TfrmCars::loadRecorder(const QString& number)
{
    const auto r = store_.RecorderOfCar(number);
    if (!r)
        return;
    cmbRecorder->setEditText(r->serial);
    if (r->installDate.isValid())
        dteInstall->setDate(r->installDate);
    edtGradStart->setText(ShortDate(r->calibrationStart));
    btnDoGrad->setEnabled(!addMode());
    btnPrintBlank->setEnabled(!addMode() && bool(GradBlankPrinter()));
    if (r->calibrated) {
        setGradState("Градуировка выполнена", kGreen);
        edtGradEnd->setText(ShortDate(r->calibrationEnd));
    }
    if (QLabel* temp = fields->extras->lblTempGradState) {
        temp->setText(r->temperatureCalibrated ? "Градуировка задана" : "Градуировка не задана");
        temp->setStyleSheet(QString("color: %1;").arg((r->temperatureCalibrated ? kGreen : kRed).name()));
    }
}

void TfrmCars::onTypeChosen(const QString& typeName)
{
    if (const auto type = types_.TypeByName(typeName)) {
        loading_ = true;
        const int robr = spnRObr->value();
        CarEquipment e = type->equipment;
        e.description = fields->memDescription->toPlainText(); // the car keeps its own description
        fields->load(e);
        shown::SetNumber(fields->edtGSM, e.gsm, reftext::FormatFixed(e.gsm, 1));
        fields->showVoltage(e.uPower, 1);
        spnRObr->setValue(robr);
        btnChange->setEnabled(!addMode());
        btnDelete->setEnabled(!addMode());
        loading_ = false;
    }
    fields->applySpeedRule();
    fields->applyTachRule();
    fields->applyMethodRule();
    fields->extras->applyCountingRule(3);
    fields->extras->applyCountingRule(4);
    fields->extras->applySecondAdditionalRule();
    fields->extras->applySecondMainRule();
}

void TfrmCars::onRecorderEdited()
{
    setGradState("Нет данных градуировки", kDarkRed);
    dteInstall->setDate(QDate::currentDate());
    dteInstall->setEnabled(!cmbRecorder->currentText().isEmpty());
}

QDate TfrmCars::installDate() const
{
    return dteInstall->date() == kNoDate ? QDate() : dteInstall->date();
}

void TfrmCars::addModeChanged(bool on)
{
    if (on) {
        for (QPushButton* b : {btnChange, btnDelete, btnDoGrad, btnPrintBlank})
            b->setEnabled(false);
    }
}

void TfrmCars::enterAddMode()
{
    edtNumber->clear();
    grid()->forget();
    cmbRecorder->setCurrentIndex(0);
    cmbRecorder->setEditText(QString());
    onRecorderEdited();
    edtGradStart->clear();
    edtGradEnd->clear();
    chkInUse->setChecked(true);
    edtNumber->setFocus();
}

bool TfrmCars::follow(const TCarVerdict& verdict)
{
    if (ShowVerdict(ui_, verdict))
        return true;
    if (verdict.focusNumber)
        edtNumber->setFocus();
    if (verdict.selectNumber)
        edtNumber->selectAll();
    return false;
}

std::optional<QString> TfrmCars::checkRecorder(CarEdit command, const QString& number, RecorderLookup& lookup)
{
    const TCarVerdict serial = RecorderSerialVerdict(command, cmbRecorder->currentText());
    if (!serial.text.isEmpty()) {
        // Putting the normalised text back is no new choice of recorder: the install date stays.
        const QSignalBlocker block(cmbRecorder);
        cmbRecorder->setEditText(serial.text);
    }
    if (!follow(serial))
        return std::nullopt;
    if (serial.text.isEmpty())
        return serial.text;
    lookup = store_.Recorder(serial.text);
    if (!follow(RecorderBindingVerdict(command, number, lookup)))
        return std::nullopt;
    return serial.text;
}

std::optional<CarValues> TfrmCars::carValues(CarEdit command, const QString& number)
{
    const auto centivolts = fields->centivolts();
    if (!follow(VoltageVerdict(command, centivolts)))
        return std::nullopt;
    CarValues car;
    car.number = number;
    car.inUse = chkInUse->isChecked();
    car.equipment = fields->values(*centivolts);
    for (const QString& warning : CarSaveWarnings(command, car.equipment, spnRObr->value()))
        ui_.warning(warning);
    car.fuelMeasureRObr = StoredReferenceResistor(spnRObr->value());
    car.typeRef = store_.TypeUid(cmbType->currentText());
    return car;
}

void TfrmCars::add()
{
    const TCarVerdict number = CarNumberVerdict(CarEdit::Create, edtNumber->text());
    if (!follow(number))
        return;
    edtNumber->setText(number.text);
    if (!follow(DuplicateVerdict(number.text, store_.CarExists(number.text))))
        return;
    RecorderLookup lookup;
    const auto serial = checkRecorder(CarEdit::Create, number.text, lookup);
    if (!serial)
        return;
    const auto car = carValues(CarEdit::Create, number.text);
    if (!car || !store_.Create(*car, *serial, installDate()))
        return;
    grid()->setRememberedKey(number.text);
    setAddMode(false);
    refresh();
    // The car is stored; a recorder that is not in the table could not be bound to it.
    if (const auto note = UnboundRecorderNote(*serial, lookup))
        ui_.warning(*note);
}

void TfrmCars::change()
{
    const TCarVerdict number = CarNumberVerdict(CarEdit::Change, edtNumber->text());
    if (!follow(number))
        return;
    edtNumber->setText(number.text);
    RecorderLookup lookup;
    const auto serial = checkRecorder(CarEdit::Change, number.text, lookup);
    if (!serial)
        return;
    const auto car = carValues(CarEdit::Change, number.text);
    if (!car)
        return;
    store_.Change(*car, *serial, installDate());
    refresh();
}

void TfrmCars::remove()
{
    const TCarVerdict number = CarNumberVerdict(CarEdit::Delete, edtNumber->text());
    if (!follow(number))
        return;
    if (!ui_.askYesNo(QString("Вы хотите удалить автомобиль %1 из базы данных?").arg(number.text)))
        return;
    store_.Delete(number.text);
    grid()->forget();
    refresh();
}

void TfrmCars::addFromFile()
{
    switch (RunAddCarFileCommand(data_, AppConfig().WorkDataPath)) {
    case TCarFileAdd::Added:
    case TCarFileAdd::RecorderFailed: // the car may be new all the same
        refresh();
        break;
    case TCarFileAdd::NotRead:
    case TCarFileAdd::CarFailed:
        break;
    }
}

void TfrmCars::issueCalibrationOrder()
{
    const QString number = CarrierKey(edtNumber->text());
    edtNumber->setText(number);
    TCalibrationOrderContext context{data_, nullptr, {}, {}, {}, {}};
    if (attachDevice)
        attachDevice(context);
    context.ShowIssueDate = [this](const QDate& day) { edtGradStart->setText(ShortDate(day)); };
    context.PrintBlank = GradBlankPrinter();
    if (!RunCalibrationOrder(context, number, cmbRecorder->currentText(), cmbType->currentText()))
        return;
    // The recorder now waits for its calibration run.
    setGradState("Нет данных градуировки", kDarkRed);
    edtGradEnd->clear();
}
