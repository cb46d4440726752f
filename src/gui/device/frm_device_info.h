#pragma once
// "Регистратор": the office's view of the attached recorder and carrier. Its request reads the
// carrier and hands it on to the order window or the calibration window; the work itself is the
// device request workflow, which this window shows. It also starts the technological read.
#include "device/device_request.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TData;
class TfrmMain;

class TfrmDeviceInfo : public QWidget, public TDeviceRequestHost {
    Q_OBJECT
public:
    TfrmDeviceInfo(TfrmMain& main, TData& data, QWidget* parent = nullptr);
    ~TfrmDeviceInfo() override;

    // "Опрос носит." and the main window's request when a recorder is found.
    TRequestOutcome RequestCarrier();
    // "Из файла..." once a file was chosen.
    TRequestOutcome RequestFromFile(const QString& path);
    const TDeviceRequest& request() const { return *request_; }
    bool Busy() const;

    QLineEdit *edtRegSerNum, *edtHWVersion, *edtSWVersion, *edtCar, *edtInstallDate, *edtCarrierSerNum;
    QPushButton *btnClose, *btnRequest, *btnFromFile, *btnCalibration, *btnCarInfo, *btnTechRead, *btnTechReadFile;

    // "Техн. чтение": the carrier's whole protocol in the technological-read window.
    void TechnologicalRead();
    // "Техн. чт. из файла" once a protocol file was chosen.
    void TechnologicalReadFromFile(const QString& path);

    // What the request shows and opens.
    void SetBusy(bool busy) override;
    void ShowFields(const TDeviceFields& fields) override;
    void EnableCarButtons(bool on) override;
    void EnableTechnologicalRead(bool on) override;
    bool OpenStoredOrder(int orderNumber, bool fileMode, const QString& path) override;
    TOrderContext* NewOrderWindow(bool fileMode, const QString& path) override;
    void ShowCalibration(const QString& car, const TCalibrationRun& run) override;

private:
    void buildUi();
    QString chooseProtocolFile();
    void carInfo();
    void calibration();

    TfrmMain& main_;
    TData& data_;
    std::unique_ptr<TDeviceRequest> request_;
    QStackedWidget* stack_ = nullptr;
    QLabel* lblBusy_ = nullptr;
    std::unique_ptr<TOrderStorage> storage_;
    std::unique_ptr<TOrderContext> newOrder_; // the context of the last new order window
};

// The command "Информация об устройстве" and the request when a recorder is found.
void RegisterDeviceInfoWindow(TfrmMain& main, TData& data);
