#include "cli_period_args.h"

#include "data.h"

namespace {
QDate dateOption(const CliArgs& args, const QString& name)
{
    return QDate::fromString(args.option(name), "dd.MM.yyyy");
}
} // namespace

std::optional<CliPeriodArgs> ParseCliPeriod(const CliArgs& args, QString& error)
{
    CliPeriodArgs period{dateOption(args, "--from"), dateOption(args, "--to")};
    if (!period.from.isValid() || !period.to.isValid()) {
        error = "--from and --to need dates as dd.mm.yyyy";
        return std::nullopt;
    }
    return period;
}

std::unique_ptr<TData> OpenCliDatabase(const CliArgs& args, Interaction& ui, QString& error)
{
    const QString location = args.option("--db");
    if (location.isEmpty()) {
        error = "--db LOCATION is required";
        return nullptr;
    }
    const QString user = args.option("--user").isEmpty() ? "SYSDBA" : args.option("--user");
    const QString password = args.option("--password").isEmpty() ? "plumbline" : args.option("--password");
    auto data = std::make_unique<TData>(ui, user, password);
    if (!data->Open(location)) {
        error = "cannot open the database " + location + ": " + data->LastErrorText();
        return nullptr;
    }
    return data;
}
