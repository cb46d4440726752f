#include "cli_database.h"

#include "cli_registry.h"
#include "schema_upgrade.h"

#include "core/settings/config.h"

std::unique_ptr<TData> OpenCliDatabase(const CliArgs& args, Interaction& ui)
{
    const QString location = args.option("--db");
    if (location.isEmpty()) {
        CliFail("--db LOCATION is required");
        return nullptr;
    }
    auto data = std::make_unique<TData>(ui, AppConfig().DatabaseUser, AppConfig().DatabasePassword);
    if (!data->Open(location)) {
        CliFail("cannot open the database " + location + ": " + data->LastErrorText());
        return nullptr;
    }
    UpgradeSchema(*data);
    return data;
}
