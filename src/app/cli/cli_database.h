#pragma once
// The database a command works on (--db LOCATION), opened and upgraded as the workstation does.
// It logs in with --user / --password when given, else as the settings file (kemsys.INI beside
// the program) says: DatabaseUser and DatabasePassword of a shared server database.
#include "data.h"

#include "core/settings/config.h"

#include <QStringList>
#include <memory>

struct CliArgs;

// The options every command that opens a database takes a value for.
inline const QStringList kCliDatabaseOptions = {"--db", "--user", "--password"};

// The settings of this run (kemsys.INI beside the program, or under the user's directories), read
// from the file once, on first use.
TConfig& CliSettings();

// Null after reporting the failure (CliFail) when --db is missing or the database does not open.
std::unique_ptr<TData> OpenCliDatabase(const CliArgs& args, Interaction& ui);
