#pragma once
// The fuel export: every order whose end date lies in the period, written for the accounting
// program. The file is replaced only when the whole export succeeded; a failed query or write
// leaves the previous file as it was and says so.
#include <QDate>
#include <QString>

class TData;
class Interaction;

// Writes the export to path. Car numbers with characters that Windows-1251 cannot hold are written
// with "?" and named in a warning; a finished export says so (information). False (with an error
// message) when nothing was written.
bool ExportFuel(TData& data, const QDate& from, const QDate& to, const QString& path, Interaction& ui);

// The word that the export is done.
QString FuelExportDoneText(const QString& path);

// The file's bytes for the orders of the period; false when the query failed.
bool BuildFuelExport(TData& data, const QDate& from, const QDate& to, QByteArray& bytes, QStringList& unfit);
