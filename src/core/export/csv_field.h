#pragma once
// One field of the ";"-separated text tables the program writes (period data, chart samples): a
// field holding the separator, a quote or a line break goes in quotes, its quotes doubled.
#include <QString>

QString CsvField(QString text);
