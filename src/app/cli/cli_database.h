#pragma once
// The database a command works on (--db LOCATION), opened and upgraded as the workstation does.
#include "data.h"

#include <memory>

struct CliArgs;

// Null after reporting the failure (CliFail) when --db is missing or the database does not open.
std::unique_ptr<TData> OpenCliDatabase(const CliArgs& args, Interaction& ui);
