#pragma once
// The value columns of the tables reports read (binary blobs left out), spelt as the schema spells
// them: the names a template uses ({{AverGSM}}, {{CarTank1Vol}}, ...) and kemsys-cli prints.
#include <QStringList>

const QStringList& OrderReportColumns();    // T_Orders
const QStringList& CarReportColumns();      // T_Cars
const QStringList& RecorderReportColumns(); // T_Registrators
// The T_Orders columns that hold seconds and are printed as hours.
const QStringList& OrderHourColumns();
