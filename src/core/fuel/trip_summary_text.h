#pragma once
// A trip summary as text for scripts and spreadsheets: the JSON object kemsys-cli decode prints and
// the samples table (CSV, one row a minute). Both are independent of the locale; numbers keep every
// bit (integers as they are, reals in their shortest exact form).
#include "core/fuel/trip_summary.h"

#include <QByteArray>
#include <QJsonObject>

struct TTripSummarySource {
    QString file; // as the user named it
    QString car;
    qint64 records = 0;
    bool filtered = true;
};

QJsonObject TripSummaryJson(const TTripSummary& summary, const TTripSummarySource& source);

// start: the series' first minute as a date-time double.
QByteArray SamplesCsv(const TKDDData& samples, double start);
