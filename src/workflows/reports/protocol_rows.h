#pragma once
// The protocol rows of the protocol report: the samples of a data file that the report lists,
// each with its time (pdDataTime), speed (pdSpeed), revolutions (pdObor), engine temperature in
// degrees (pdTemp), distance of the minute (pdProbeg), and the ignition events (pdEvent).
#include "report_data.h"

#include "core/files/kdd_file.h"

extern const QString kIgnitionOnEvent;  // "СОБЫТИЕ: включение зажигания"
extern const QString kIgnitionOffEvent; // "СОБЫТИЕ: выключение зажигания"

// The first sample is always listed; a later one only when it moved (distance and speed not 0)
// and both its temperature byte and its flags differ from the last listed sample's.
std::vector<TReportRow> ProtocolRows(const TKDDFile& file);
