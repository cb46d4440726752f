#include "cli_database.h"

#include "cli_registry.h"
#include "schema_upgrade.h"

TConfig& CliSettings()
{
    static const bool loaded = [] {
        SetDefaults(AppConfig());
        LoadConfig(AppConfig());
        return true;
    }();
    (void)loaded;
    return AppConfig();
}

std::unique_ptr<TData> OpenCliDatabase(const CliArgs& args, Interaction& ui)
{
    const QString location = args.option("--db");
    if (location.isEmpty()) {
        CliFail("--db LOCATION is required");
        return nullptr;
    }
    const TConfig& settings = CliSettings();
    const QString user = args.option("--user").isEmpty() ? settings.DatabaseUser : args.option("--user");
    const QString password =
        args.option("--password").isEmpty() ? settings.DatabasePassword : args.option("--password");
    auto data = std::make_unique<TData>(ui, user, password);
    if (!data->Open(location)) {
        CliFail("cannot open the database " + location + ": " + data->LastErrorText());
        return nullptr;
    }
    UpgradeSchema(*data);
    return data;
}
