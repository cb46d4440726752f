#pragma once
// What the order commands of the device share: the database, the stored order N loaded into an
// order model, and the context the order workflows run in.
#include "cli_database.h"
#include "cli_registry.h"

#include "orders/order_command_verdict.h"
#include "orders/order_context.h"
#include "orders/order_storage.h"

#include "core/settings/config.h"

#include <memory>

// The settings of an order command: the INI file's, with --workdir DIR in place of the working
// directory when given. The data and protocol directories are made when missing, as the
// workstation makes them; one that cannot be made is named through ui.
void LoadCliOrderConfig(const CliArgs& args, Interaction& ui);

class CliOrderSession {
public:
    // Opens the database and loads order N (the first positional argument):
    // 0 when the order is loaded; else the exit code after the reason (2 for a wrong call).
    int open(const CliArgs& args, Interaction& ui);
    // 0 when the loaded order's state offers the command (as the order window's buttons do);
    // else 1 after the reason.
    int offers(TOrderCommand command);
    // The order as stored, printed as "order show" prints it; the exit code.
    int printStored();

    TData& data() { return *data_; }
    TOrder& order() { return order_; }
    TOrderStorage& storage() { return *storage_; }
    TOrderContext context(DeviceOperations* device)
    {
        return TOrderContext{order_, *storage_, device, {}, {}, {}, WorkflowSettingsFrom(AppConfig())};
    }

private:
    std::unique_ptr<TData> data_;
    std::unique_ptr<TOrderStorage> storage_;
    TOrder order_;
};
