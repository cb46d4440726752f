#include "cli_order_session.h"

#include "order_json.h"

#include "order_store.h"

#include "core/files/work_dirs.h"
#include "core/settings/config.h"

#include <QDir>

void LoadCliOrderConfig(const CliArgs& args, Interaction& ui)
{
    TConfig& config = CliSettings();
    const QString workDir = args.option("--workdir");
    if (!workDir.isEmpty())
        SetWorkDataPath(config, QDir(workDir).absolutePath() + "/");
    MakeWorkDirectories(config, &ui);
}

int CliOrderSession::open(const CliArgs& args, Interaction& ui)
{
    bool number = false;
    const int n = args.positional.size() == 1 ? args.positional[0].toInt(&number) : 0;
    if (!number)
        return CliUsage(args);
    LoadCliOrderConfig(args, ui);
    data_ = OpenCliDatabase(args, ui);
    if (!data_)
        return 1;
    storage_ = std::make_unique<TOrderStorage>(TOrderStorage{*data_, AppConfig().DataPath});
    if (!LoadOrder(order_, n, *storage_)) {
        CliFail(QString("no order %1").arg(n));
        return 1;
    }
    return 0;
}

int CliOrderSession::offers(TOrderCommand command)
{
    const TOrderCommandVerdict verdict = OrderCommandAllowed(order_.State(), command);
    return verdict.ok ? 0 : CliFail(verdict.reason);
}

int CliOrderSession::printStored()
{
    std::optional<TDbRow> row;
    if (!TOrderStore(*data_).find(order_.OrderNumber, row) || !row)
        return CliFail("the order could not be read back");
    PrintJson(OrderRowJson(*row));
    return 0;
}
