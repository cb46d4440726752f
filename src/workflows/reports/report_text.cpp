#include "report_text.h"
#include "core/recorder/date_time.h"

#include "core/files/kdd_info.h"
#include "core/fuel/decimal_text.h"
#include "db_row.h"

QString ReportRawDateTime(const QDateTime& t)
{
    return t.isValid() ? t.toString("yyyy-MM-dd hh:mm:ss") : QString();
}

QString ReportDateTimeText(const QDateTime& t)
{
    return t.isValid() ? TKddInfo::DateTimeText(t) : QString();
}

// Fixed forms whatever the locale, as the other dates of the reports: the C locale would give
// "11 Dec 2026" beside "11.12.2026".
QString ReportTimeText(const QDateTime& t)
{
    return t.isValid() ? t.time().toString(QStringLiteral("hh:mm:ss")) : QString();
}

QString ReportDateText(const QDateTime& t)
{
    return t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString ReportRawNumber(double value)
{
    return ShortestDecimalText(value, '.');
}

QString ReportOneDecimal(double value)
{
    return OneDecimalText(value, SystemDecimalSeparator());
}

void PutDateTime(TReportRow& row, const QString& name, const QDateTime& t)
{
    row.insert(name, ReportRawDateTime(t));
    row.insert(name + "_text", ReportDateTimeText(t));
}

void PutReal(TReportRow& row, const QString& name, double value)
{
    row.insert(name, ReportRawNumber(value));
    row.insert(name + "_text", ReportOneDecimal(value));
}

void PutInteger(TReportRow& row, const QString& name, qint64 value)
{
    row.insert(name, QString::number(value));
}

TReportRow ReportRowFromDb(const TDbRow& row, const QStringList& names, const QStringList& hours)
{
    TReportRow out;
    for (const QString& name : names) {
        if (!row.has(name))
            continue;
        const QVariant v = row.value(name);
        if (v.isNull()) {
            out.insert(name, QString());
            out.insert(name + "_text", QString());
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QDateTime:
            PutDateTime(out, name, v.toDateTime());
            break;
        case QMetaType::QDate:
            PutDateTime(out, name, MidnightOf(v.toDate()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            out.insert(name, ReportRawNumber(v.toDouble()));
            out.insert(name + "_text", ShortestDecimalText(v.toDouble(), SystemDecimalSeparator()));
            break;
        default:
            out.insert(name, row.text(name));
            out.insert(name + "_text", row.text(name));
        }
        if (hours.contains(name))
            out.insert(name + "_hours", ReportOneDecimal(row.real(name) / 3600.0));
    }
    return out;
}
