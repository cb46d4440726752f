#pragma once
// The samples of the visible period as CSV text: the time and the value of every chart the data can
// show, in the charts' units, under a header row; ";" between fields, the given decimal separator.
#include "chart_data.h"
#include "chart_series.h"

#include <QByteArray>
#include <vector>

// kinds: the time charts to put in columns, in order. UTF-8 with a byte order mark, so that
// spreadsheets read the Cyrillic header.
QByteArray PeriodCsv(const TChartData& data, const std::vector<int>& kinds, TAxisRange period, QChar decimalSeparator);

// The column header of a kind: its chart title up to " / ".
QString CsvColumnName(int kind, const TChartData& data);
