#include "report_columns.h"

// The columns in the order of the schema; the binary blobs (pictures, events, tables) are left out:
// no template prints them as text.
const QStringList& OrderReportColumns()
{
    static const QStringList names = {
        "OrderUID",
        "GUID",
        "OrderState",
        "Original",
        "OrderComplete",
        "OrderStartDate",
        "OrderEndDate",
        "CreationDate",
        "LastEditDate",
        "OrderCompleteDate",
        "CreatorName",
        "LastEditName",
        "OrderCompleteName",
        "RecorderInitDate",
        "RecorderInitName",
        "RecorderReadDate",
        "RecorderReadName",
        "StartRecordDate",
        "EndRecordDate",
        "OrderFileName",
        "DocNum",
        "DocDate",
        "PathName",
        "CarNumber",
        "CarTypeName",
        "CarTank1Vol",
        "CarTank2Vol",
        "CarMinRPM",
        "CarMaxRPM",
        "CarMaxIdleRPM",
        "CarBestRPM",
        "CarTypGSM",
        "CarUsePowerForVolume",
        "CarUPower",
        "CarIncCriterion",
        "CarDecCriterion",
        "CarDescLong",
        "OrderDescLong",
        "RegSerNum",
        "CarrierSerNum",
        "Driver1Name",
        "Driver2Name",
        "Driver3Name",
        "Driver4Name",
        "Path",
        "PathReal",
        "PathRol",
        "AverSpeed",
        "AverSpeedTotal",
        "MaxSpeed",
        "EngineActiveTime",
        "EngineIdleTime",
        "StopTime",
        "TotalTime",
        "RolTime",
        "StartFuelVol1",
        "StartFuelVol2",
        "EndFuelVol1",
        "EndFuelVol2",
        "FuelExpIdle",
        "FuelExpTotal",
        "FuelExpTotalClean",
        "FuelIncCount",
        "FuelDecCount",
        "TotalFuelInc",
        "TotalFuelDec",
        "AverGSM",
        "AverRPM",
        "RegOffCount",
    };
    return names;
}

const QStringList& CarReportColumns()
{
    static const QStringList names = {
        "CarNumber",          "InUse",           "CarTypeRef",         "CarGSM",
        "CarTank1Vol",        "CarTank2Vol",     "CarMinRPM",          "CarMaxRPM",
        "CarMaxIdleRPM",      "CarBestRPM",      "CarDescLong",        "CarUsePowerForVolume",
        "CarUPower",          "CarIncCriterion", "CarDecCriterion",    "CarSpeedType",
        "CarSpeedK",          "CarTachType",     "CarTachK",           "CarFuelMeasureType",
        "CarFuelMeasureRObr", "CarrierSerNum",   "CARUSEPOWERFORTEMP", "AInputBak2Type",
        "AInputBak2Param",    "AInputBak2Descr", "AInputBak2R0",       "AInputBak2T0",
        "AInputBak2RObr",     "AInput6Type",     "AInput6Param",       "AInput6Descr",
        "DInput3Type",        "DInput3Param",    "DInput3Level",       "DInput3Descr",
        "DInput4Type",        "DInput4Param",    "DInput4Level",       "DInput4Descr",
    };
    return names;
}

const QStringList& RecorderReportColumns()
{
    static const QStringList names = {
        "RegSerNum",
        "HWVersion",
        "SWVersion",
        "InstallDate",
        "CarNumber",
        "Calibrated",
        "CalibrationStartDate",
        "CalibrationEndDate",
    };
    return names;
}

const QStringList& OrderHourColumns()
{
    static const QStringList names = {"EngineActiveTime", "EngineIdleTime", "StopTime", "TotalTime", "RolTime"};
    return names;
}
