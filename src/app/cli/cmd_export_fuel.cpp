// kemsys-cli export fuel --db LOCATION --from D --to D --out FILE.txt: the fuel export file of the
// orders whose end date lies in the period, exactly as the workstation writes it.
#include "cli_period_args.h"
#include "data.h"
#include "period/fuel_export.h"

namespace {

int runExportFuel(const CliArgs& args, Interaction& ui)
{
    QString error;
    const auto period = ParseCliPeriod(args, error);
    if (!period)
        return CliFail(error);
    const QString out = args.option("--out");
    if (out.isEmpty())
        return CliFail("--out FILE.txt is required");
    const auto data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    const bool ok = ExportFuel(*data, period->from, period->to, out, ui);
    data->Rollback();
    if (!ok)
        return 1;
    PrintJson({{"from", period->from.toString("dd.MM.yyyy")}, {"to", period->to.toString("dd.MM.yyyy")}, {"out", out}});
    return 0;
}

const CliCommand reg("export fuel", "export fuel --db LOCATION --from DD.MM.YYYY --to DD.MM.YYYY --out FILE.txt",
                     runExportFuel, kCliPeriodOptions + QStringList{"--out"});

} // namespace
