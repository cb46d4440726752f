#pragma once
// The calibration order ("Выполнить град." of the cars window): a header of its own kind written
// into the empty carrier of the connected recorder, which then records a calibration run for the
// car; the recorder's row is marked as waiting for its calibration.
#include "core/recorder/order_header.h"

#include <QDate>
#include <QString>
#include <functional>

class DeviceOperations;
class Interaction;
class TData;

struct TCalibrationOrderContext {
    TData& Data;
    DeviceOperations* Device = nullptr; // null: no recorder link, the order cannot be written
    // Called when the order takes the recorder and when it gives it back (see TOrderContext).
    std::function<void()> SuspendPolling;
    std::function<void()> ResumePolling;
    // "Дата выдачи задания на градуировку:" once the user agreed.
    std::function<void(const QDate& day)> ShowIssueDate;
    // The calibration blank of the car; unset: nothing is printed.
    std::function<void(const QString& carNumber, const QString& carTypeName)> PrintBlank;
};

// The header of a calibration order, sealed: record type 2 and kind 1; the report period start
// and the initialisation time both now; the car number, the recorder serial (trimmed) and the
// carrier serial (cut to 21 characters). Every other byte is 0.
TOrderHeader CalibrationOrderHeader(const QString& carNumber, const QString& recorderSerial,
                                    const QString& carrierSerial, const QDateTime& now);

// The device steps: the carrier emptied (the user agreeing to a clear), the header written, the
// recorder serial and the date-time into registers 7 and 10, the clock set and calibration
// recording switched on. Polling is suspended throughout. carrierSerial: the carrier's serial
// text once read. False after the step's own message, or after the answer No without one.
bool WriteCalibrationOrder(TCalibrationOrderContext& context, const QString& carNumber, const QString& recorderSerial,
                           QString& carrierSerial);

// The whole command for the car number (already in upper case), the recorder field and the type
// field of the cars window. True when the order was written and recorded in the database.
bool RunCalibrationOrder(TCalibrationOrderContext& context, const QString& carNumber, const QString& recorderSerial,
                         const QString& carTypeName);
