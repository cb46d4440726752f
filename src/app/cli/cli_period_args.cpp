#include "cli_period_args.h"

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
