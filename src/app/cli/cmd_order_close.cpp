// kemsys-cli order close N --db LOCATION [--workdir DIR]: "Выполнено" for stored order N.
#include "cli_order_session.h"

#include "orders/close_order.h"

namespace {

const char* const kUsage = "order close N --db LOCATION [--workdir DIR]";

int RunOrderClose(const CliArgs& args, Interaction& ui)
{
    CliOrderSession session;
    if (const int code = session.open(args, ui))
        return code;
    if (const int code = session.offers(TOrderCommand::Complete))
        return code;
    TOrderContext context = session.context(nullptr);
    if (!CloseOrder(context))
        return CliFail("the order was not closed");
    return session.printStored();
}

const CliCommand reg("order close", kUsage, RunOrderClose, kCliDatabaseOptions + QStringList{"--workdir"});

} // namespace
