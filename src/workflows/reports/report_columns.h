#pragma once
// The column names of the tables reports read, spelt as the schema spells them: the names a
// template uses ({{AverGSM}}, {{CarTank1Vol}}, ...).
#include <QStringList>

const QStringList& OrderReportColumns();    // T_Orders
const QStringList& CarReportColumns();      // T_Cars
const QStringList& RecorderReportColumns(); // T_Registrators
// The T_Orders columns that hold seconds and are printed as hours.
const QStringList& OrderHourColumns();
