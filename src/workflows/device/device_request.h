#pragma once
// The device information window's work, below the window: the carrier request (state, header,
// the carrier, car and recorder made known to the database, then the order or the calibration
// run handed on), the same from a protocol file, and the protocol reads of a calibration run and
// of the technological read. The window, the main window and the command line run this code.
#include "core/decoding/calibration_points.h"
#include "core/decoding/protokol_record.h"
#include "core/recorder/order_header.h"
#include "workflows/orders/order_context.h"

#include <QString>

class DeviceOperations;
class TData;

// What the window shows ("Версия оборудования:" and the others), all texts.
struct TDeviceFields {
    QString RegSerNum, HWVersion, SWVersion, Car, InstallDate, CarrierSerNum;
};

// The window side of a request: its fields and buttons, and the windows it hands on to.
class TDeviceRequestHost {
public:
    virtual ~TDeviceRequestHost() = default;
    // Busy: "Опрос носителя..." instead of the fields; idle: the fields again.
    virtual void SetBusy(bool busy) = 0;
    virtual void ShowFields(const TDeviceFields& fields) = 0;
    virtual void EnableCarButtons(bool on) = 0;        // "Градуировка", "Инфо авто"
    virtual void EnableTechnologicalRead(bool on) = 0; // "Техн. чтение"
    // The stored order in an order window: the window that holds it brought forward, else a new
    // window that loads it. fileMode, path: a protocol-file request. False when it is not shown.
    virtual bool OpenStoredOrder(int orderNumber, bool fileMode, const QString& path) = 0;
    // A new order window for an order made from the header or the file; null when none can be made.
    virtual TOrderContext* NewOrderWindow(bool fileMode, const QString& path) = 0;
    // The calibration window with the run's points for the car.
    virtual void ShowCalibration(const QString& car, const TCalibrationRun& run) = 0;
};

// How the last request ended.
enum class TRequestOutcome {
    Failed,  // a message said why
    Stopped, // the user declined, or the carrier had nothing to hand on
    EmptyCarrier,
    Calibration,  // the run's points went to the calibration window
    OrderLoaded,  // the issued order found in the database
    OrderCreated, // a new order from the header (saved or not)
    OrderNotAdded // no issued order and the user cancelled
};

class TDeviceRequest {
public:
    TDeviceRequest(TData& data, DeviceOperations* device, TDeviceRequestHost& host,
                   TWorkflowSettings settings = DefaultWorkflowSettings())
        : data_(data), device_(device), host_(host), settings_(std::move(settings))
    {
    }

    // Decoding and the keeping of calibration runs for the following requests.
    void SetSettings(TWorkflowSettings settings) { settings_ = std::move(settings); }

    TRequestOutcome RequestCarrier();
    TRequestOutcome RequestFromFile(const QString& path);
    bool ReadCalibrationFromCarrier();
    bool ReadProtocolForTechnologicalRead();

    const TOrderHeader& Header() const { return header_; }
    const TProtokolRecords& Records() const { return records_; }
    const TCalibrationRun& Calibration() const { return calibration_; }
    const TDeviceFields& Fields() const { return fields_; }
    // The order the request loaded or created (0 when none, or not stored).
    int OrderNumber() const { return orderNumber_; }

private:
    struct ReadMessages;
    void Begin();
    bool ReadCarrierProtocol(const ReadMessages& messages);
    bool PollForRequest(bool& empty);
    bool HeaderAccepted(bool keepCheckValue);
    void ShowRecorderRow();
    TRequestOutcome HandOverOrder(bool fileMode, const QString& path);
    void Show();

    TData& data_;
    DeviceOperations* device_;
    TDeviceRequestHost& host_;
    TWorkflowSettings settings_;
    TOrderHeader header_;
    TProtokolRecords records_;
    TCalibrationRun calibration_;
    TDeviceFields fields_;
    int orderNumber_ = 0;
};

// The carrier is in T_Carriers afterwards, or the user chose to go on without it.
bool CheckCarrier(TData& data, const QString& serialText);
// The header's car and recorder made known to the database for a protocol-file request.
bool EnsureCarFromHeader(TData& data, const TOrderHeader& header);
bool EnsureRecorderFromHeader(TData& data, const TOrderHeader& header);
