// kemsys-cli order issue N --db LOCATION [--workdir DIR] --port PORT [--yes|--no]: stored order N onto the carrier of
// the attached recorder, as "Выдать" in the order window does it.
#include "cli_device_session.h"
#include "cli_order_session.h"

#include "orders/issue_order.h"

namespace {

const char* const kUsage = "order issue N --db LOCATION [--workdir DIR] --port PORT [--yes|--no]";

int RunOrderIssue(const CliArgs& args, Interaction& ui)
{
    const QString port = args.option("--port");
    if (port.isEmpty())
        return CliUsage(args);
    CliOrderSession session;
    if (const int code = session.open(args, ui))
        return code;
    if (const int code = session.offers(TOrderCommand::Issue))
        return code;
    CliDeviceSession device(port);
    if (!device.connect())
        return 1;
    TOrderContext context = session.context(&device.ops());
    if (!RunIssueCommand(context))
        return CliFail("the order was not issued");
    return session.printStored();
}

const CliCommand reg("order issue", kUsage, RunOrderIssue, kCliDatabaseOptions + QStringList{"--port", "--workdir"});

} // namespace
