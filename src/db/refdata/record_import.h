#pragma once
// Cars and recorders taken over from a car description record or an order header: a car file
// being added, or a carrier (or protocol file) whose car or recorder the database does not know.
// The user is asked before anything is added or rebound; every real keeps its full precision.
#include "core/recorder/order_header.h"

#include <QString>

class TData;

// Who asks decides the messages and how much of the record is taken over.
struct TRecordImport {
    bool withExtraInputs = false; // the extra-input columns of the car and CarUsePowerForTemp
    bool withTemperature = false; // the recorder's temperature points (T_GRAD)
    bool trimDescription = false; // description: characters below 33 cut at both ends
    QString carInsertFailed, carCommitFailed;
    QString recorderInsertFailed, recorderInsertEndFailed;
    QString recorderBoundElsewhere; // "%1" serial, "%2" the car it is installed in
    QString recorderUpdateFailed, recorderUpdateEndFailed;
    // The device window goes on after a car insert whose commit failed (the message said so); the
    // car file's add stops there.
    bool goOnAfterCarCommitFailed = false;
};

// The car file's add (messages E0003 ... E0009), with the extra inputs and temperature points.
const TRecordImport& CarFileImport();
// The device window's checks of a header read (messages E1319 ... E1325).
const TRecordImport& HeaderImport();

// True when the record's car is in T_Cars afterwards or the user chose not to add it; false on
// Cancel or a failed insert (a failed commit: as the importer says).
bool AddCarFromRecord(TData& data, const TOrderHeader& record, const TRecordImport& how = CarFileImport());
// True when the recorder is known and bound to the record's car, or the user chose to leave it;
// false on Cancel, a failure, or a recorder installed in another car.
bool AddRecorderFromRecord(TData& data, const TOrderHeader& record, const TRecordImport& how = CarFileImport());
