#pragma once
// What the period commands (period, export fuel) share: the database given by --db (with --user and
// --password for a server) and the period --from D --to D, dates as dd.mm.yyyy.
#include "cli_registry.h"

#include <QDate>
#include <memory>

class TData;

struct CliPeriodArgs {
    QDate from;
    QDate to;
};

// The period of --from and --to; nothing (with the reason in error) when either is missing or not a date.
std::optional<CliPeriodArgs> ParseCliPeriod(const CliArgs& args, QString& error);

// The database of --db, opened for reading (no schema upgrade); null (with the reason) when it fails.
std::unique_ptr<TData> OpenCliDatabase(const CliArgs& args, Interaction& ui, QString& error);

// The options every period command takes a value for.
inline const QStringList kCliPeriodOptions = {"--db", "--from", "--to", "--user", "--password"};
