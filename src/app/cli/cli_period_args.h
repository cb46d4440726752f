#pragma once
// What the period commands (period, export fuel) share: the database options and the period
// --from D --to D, dates as dd.mm.yyyy.
#include "cli_database.h"
#include "cli_registry.h"

#include <QDate>

struct CliPeriodArgs {
    QDate from;
    QDate to;
};

// The period of --from and --to; nothing (with the reason in error) when either is missing or not a date.
std::optional<CliPeriodArgs> ParseCliPeriod(const CliArgs& args, QString& error);

// The options every period command takes a value for.
inline const QStringList kCliPeriodOptions = kCliDatabaseOptions + QStringList{"--from", "--to"};
