#include "frm_device_info.h"
#include "shell/child_frame.h"

#include "device_link.h"
#include "frm_technolog_read.h"

#include "data.h"

#include "calibration/calibration_windows.h"
#include "calibration/grad_run.h"
#include "orders/frm_order_data.h"
#include "orders/order_commands.h"
#include "orders/order_windows.h"
#include "refdata/frm_cars.h"
#include "refdata/ref_windows.h"
#include "shell/main_window.h"
#include "shell/window_arrangement.h"

#include "core/files/protocol_file.h"
#include "core/interfaces/interaction.h"
#include "core/settings/app_state.h"
#include "core/settings/config.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* Field(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    // A whole serial number stays readable.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance("0.00.0000.0-0000000.0") + 24);
    return e;
}

// Both cases: files copied from other systems often carry upper-case suffixes.
const QString kProtocolFilter = "Файлы протокола (*.kpr *.KPR);;Файлы градуировки (*.kpg *.KPG);;Все файлы (*)";

QPushButton* Button(const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text));
    b->setObjectName(name);
    return b;
}

} // namespace

TfrmDeviceInfo::TfrmDeviceInfo(TfrmMain& main, TData& data, QWidget* parent) : QWidget(parent), main_(main), data_(data)
{
    setObjectName("frmDeviceInfo");
    setWindowTitle("Регистратор");
    request_ = std::make_unique<TDeviceRequest>(data_, DeviceOps(), *this);
    storage_ = std::make_unique<TOrderStorage>(TOrderStorage{data_, AppConfig().DataPath});
    buildUi();
    EnableCarButtons(false);
    EnableTechnologicalRead(false);
}

TfrmDeviceInfo::~TfrmDeviceInfo() = default;

void TfrmDeviceInfo::buildUi()
{
    edtRegSerNum = Field("edtRegSerNum");
    edtHWVersion = Field("edtHWVersion");
    edtSWVersion = Field("edtSWVersion");
    edtCar = Field("edtCar");
    edtInstallDate = Field("edtInstallDate");
    edtCarrierSerNum = Field("edtCarrierSerNum");
    auto* panel = new QWidget;
    panel->setObjectName("pnlMain");
    auto* form = new QFormLayout(panel);
    form->addRow("Серийный номер:", edtRegSerNum);
    form->addRow("Версия оборудования:", edtHWVersion);
    form->addRow("Версия ПО:", edtSWVersion);
    form->addRow("Автомобиль:", edtCar);
    form->addRow("Дата установки:", edtInstallDate);
    form->addRow("Сер. номер носителя:", edtCarrierSerNum);
    form->setRowVisible(edtHWVersion, false); // the hardware version is kept, not shown
    lblBusy_ = new QLabel("Опрос носителя...");
    lblBusy_->setObjectName("lblBusy");
    lblBusy_->setAlignment(Qt::AlignCenter);
    stack_ = new QStackedWidget;
    stack_->addWidget(panel);
    stack_->addWidget(lblBusy_);

    btnClose = Button("btnClose", "Закрыть");
    btnRequest = Button("btnRequest", "Опрос носит.");
    btnFromFile = Button("btnFromFile", "Из файла...");
    btnCalibration = Button("btnCalibration", "Градуировка");
    btnCarInfo = Button("btnCarInfo", "Инфо авто");
    btnTechRead = Button("btnTechRead", "Техн. чтение");
    btnTechReadFile = Button("btnTechReadFile", "Техн. чт. из файла");
    btnTechReadFile->setVisible(AppState().DebugMode);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnRequest, btnFromFile, btnCalibration, btnCarInfo, btnTechRead, btnTechReadFile})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(stack_, 1);
    layout->addLayout(buttons);

    connect(btnClose, &QPushButton::clicked, this, [this] { CloseChildWindow(*this); });
    connect(btnRequest, &QPushButton::clicked, this, [this] { RequestCarrier(); });
    connect(btnFromFile, &QPushButton::clicked, this, [this] {
        if (const QString path = chooseProtocolFile(); !path.isEmpty())
            RequestFromFile(path);
    });
    connect(btnCarInfo, &QPushButton::clicked, this, [this] { carInfo(); });
    connect(btnCalibration, &QPushButton::clicked, this, [this] { calibration(); });
    connect(btnTechRead, &QPushButton::clicked, this, [this] { TechnologicalRead(); });
    connect(btnTechReadFile, &QPushButton::clicked, this, [this] {
        if (const QString path = chooseProtocolFile(); !path.isEmpty())
            TechnologicalReadFromFile(path);
    });
}

bool TfrmDeviceInfo::Busy() const
{
    return stack_->currentWidget() == lblBusy_;
}

TRequestOutcome TfrmDeviceInfo::RequestCarrier()
{
    // The settings as they are now: the options dialog may have changed them since the window opened.
    request_->SetSettings(WorkflowSettingsFrom(AppConfig()));
    return request_->RequestCarrier();
}

TRequestOutcome TfrmDeviceInfo::RequestFromFile(const QString& path)
{
    request_->SetSettings(WorkflowSettingsFrom(AppConfig()));
    return request_->RequestFromFile(path);
}

QString TfrmDeviceInfo::chooseProtocolFile()
{
    return data_.ui().chooseOpenFile("Открыть", AppConfig().ProtPath, kProtocolFilter);
}

void TfrmDeviceInfo::TechnologicalRead()
{
    if (request_->ReadProtocolForTechnologicalRead() && !request_->Records().empty())
        ShowTechnologRead(main_, request_->Records());
}

void TfrmDeviceInfo::TechnologicalReadFromFile(const QString& path)
{
    TOrderHeader header;
    TProtokolRecords records;
    if (LoadProtocolFile(path, &header, &records, data_.ui()))
        ShowTechnologRead(main_, records);
}

void TfrmDeviceInfo::carInfo()
{
    if (edtCar->text().isEmpty()) {
        data_.ui().error("E1318: Не задан номер автомобиля!");
        return;
    }
    if (TfrmCars* cars = OpenCarsWindow(main_)) {
        cars->ShowCar(edtCar->text());
        BringChildForward(cars);
    }
}

void TfrmDeviceInfo::calibration()
{
    if (edtCar->text().isEmpty()) {
        data_.ui().error("E1309: Не задан номер автомобиля!");
        return;
    }
    ::ShowForCar(main_, data_, edtCar->text());
}

void TfrmDeviceInfo::SetBusy(bool busy)
{
    if (busy)
        ShowFields({});
    stack_->setCurrentWidget(busy ? static_cast<QWidget*>(lblBusy_) : stack_->widget(0));
    btnRequest->setEnabled(!busy);
    btnFromFile->setEnabled(!busy);
}

void TfrmDeviceInfo::ShowFields(const TDeviceFields& f)
{
    edtRegSerNum->setText(f.RegSerNum);
    edtHWVersion->setText(f.HWVersion);
    edtSWVersion->setText(f.SWVersion);
    edtCar->setText(f.Car);
    edtInstallDate->setText(f.InstallDate);
    edtCarrierSerNum->setText(f.CarrierSerNum);
}

void TfrmDeviceInfo::EnableCarButtons(bool on)
{
    btnCarInfo->setEnabled(on);
    btnCalibration->setEnabled(on);
}

void TfrmDeviceInfo::EnableTechnologicalRead(bool on)
{
    btnTechRead->setEnabled(on);
}

bool TfrmDeviceInfo::OpenStoredOrder(int orderNumber, bool fileMode, const QString& path)
{
    // A window that already holds the order loads it again, as a new window would; only a window
    // with unsaved changes comes forward as it is, so that nothing the user did there is lost.
    TfrmOrderData* window = FindOrderWindow(main_, orderNumber);
    if (window && !window->order().Modified() && !window->LoadOrder(orderNumber))
        return false;
    if (!window)
        window = ::OpenStoredOrder(main_, data_, orderNumber);
    if (!window)
        return false;
    BringChildForward(window);
    window->order().FileMode = fileMode;
    window->order().ProtocolFileName = path;
    return true;
}

TOrderContext* TfrmDeviceInfo::NewOrderWindow(bool fileMode, const QString& path)
{
    TfrmOrderData* window = OpenNewOrder(main_, data_);
    window->order().FileMode = fileMode;
    window->order().ProtocolFileName = path;
    newOrder_ = std::make_unique<TOrderContext>(
        TOrderContext{window->order(), *storage_, DeviceOps(), {}, {}, {}, WorkflowSettingsFrom(AppConfig())});
    return newOrder_.get();
}

void TfrmDeviceInfo::ShowCalibration(const QString& car, const TCalibrationRun& run)
{
    ::ShowFromRecorder(main_, data_, car, run.Tank1, GradCoefficientsOf(run), run.Tank2);
}

void RegisterDeviceInfoWindow(TfrmMain& main, TData& data)
{
    TfrmMain* m = &main;
    TData* d = &data;
    main.registerWindowCommand("actionDeviceInfo", [m, d] { return new TfrmDeviceInfo(*m, *d); });
    main.setOpenDeviceInformation([m] {
        if (auto* w = qobject_cast<TfrmDeviceInfo*>(m->runCommand("actionDeviceInfo")))
            w->RequestCarrier();
    });
}
