#pragma once
// How values reach a report: raw texts that keep the stored value whole, and texts to print in
// the desktop's formats.
#include "report_data.h"

#include <QDateTime>
#include <QVariant>

class TDbRow;

// "yyyy-MM-dd hh:mm:ss"; empty for a null date-time.
QString ReportRawDateTime(const QDateTime& t);
// The desktop's short date and long time (the time left out at exactly midnight).
QString ReportDateTimeText(const QDateTime& t);
// The desktop's long time format, without a zone (recorder times have none).
QString ReportTimeText(const QDateTime& t);
// The desktop's short date.
QString ReportDateText(const QDateTime& t);
// The shortest text that gives the value back, with a point.
QString ReportRawNumber(double value);
// One decimal with the desktop's separator.
QString ReportOneDecimal(double value);

// A date-time field: NAME (raw) and NAME_text.
void PutDateTime(TReportRow& row, const QString& name, const QDateTime& t);
// A real field: NAME (raw) and NAME_text (one decimal).
void PutReal(TReportRow& row, const QString& name, double value);
// A whole number.
void PutInteger(TReportRow& row, const QString& name, qint64 value);

// Every column of a database row by its name as the schema writes it (names is the list of
// column names in their spelling; a column the row lacks is left out): texts as they are, whole
// numbers, reals with NAME_text in the desktop's form, date-times with NAME_text, text blobs as
// text; binary blobs (pictures, event lists) are not texts and are left out. Columns named in
// hours are seconds: they also get NAME_hours ("%.1f").
TReportRow ReportRowFromDb(const TDbRow& row, const QStringList& names, const QStringList& hours = {});
