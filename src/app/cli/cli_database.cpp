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
    TConfig settings;
    SetDefaults(settings);
    LoadConfig(settings);
    const QString user = args.option("--user").isEmpty() ? settings.DatabaseUser : args.option("--user");
    const QString password = args.option("--password").isEmpty() ? settings.DatabasePassword : args.option("--password");
    auto data = std::make_unique<TData>(ui, user, password);
    if (!data->Open(location)) {
        CliFail("cannot open the database " + location + ": " + data->LastErrorText());
        return nullptr;
    }
    UpgradeSchema(*data);
    return data;
}
