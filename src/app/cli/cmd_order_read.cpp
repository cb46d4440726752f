// kemsys-cli order read N --db LOCATION [--workdir DIR] (--port PORT | --file F.kpr) [--yes|--no]: reads order N back
// from the carrier or a protocol file, processes and saves it. A carrier or file of another stored
// order is refused before anything is stored.
#include "cli_device_session.h"
#include "cli_order_session.h"

#include "data.h"
#include "orders/read_order.h"

#include "core/files/protocol_file.h"

namespace {

const char* const kUsage = "order read N --db LOCATION [--workdir DIR] (--port PORT | --file F.kpr) [--yes|--no]";

QString OtherOrder(int found, int wanted)
{
    return QString("the protocol belongs to stored order %1, not to order %2").arg(found).arg(wanted);
}

// The stored order a protocol file belongs to (0: none).
int OrderOfFile(TData& data, const QString& path, Interaction& ui)
{
    TOrderHeader header;
    TProtokolRecords records;
    if (!LoadProtocolFile(path, &header, &records, ui))
        return 0;
    std::optional<TDbRow> row;
    if (!data.SelectOne("SELECT OrderUID FROM T_Orders WHERE RegSerNum = ? AND GUID = ?",
                        {header.RegSerNum(), header.GuidText()}, row) ||
        !row)
        return 0;
    return row->integer("OrderUID");
}

int RunOrderRead(const CliArgs& args, Interaction& ui)
{
    const QString port = args.option("--port"), file = args.option("--file");
    if (port.isEmpty() == file.isEmpty())
        return CliUsage(args);
    CliOrderSession session;
    if (const int code = session.open(args, ui))
        return code;
    if (const int code = session.offers(TOrderCommand::Read))
        return code;
    TOrder& order = session.order();
    const int wanted = order.OrderNumber;
    std::unique_ptr<CliDeviceSession> device;
    if (!file.isEmpty()) {
        const int found = OrderOfFile(session.data(), file, ui);
        if (found != 0 && found != wanted)
            return CliFail(OtherOrder(found, wanted));
        order.FileMode = true;
        order.ProtocolFileName = file;
    } else {
        device = std::make_unique<CliDeviceSession>(port);
        if (!device->connect())
            return 1;
    }
    TOrderContext context = session.context(device ? &device->ops() : nullptr);
    bool refused = false;
    context.MayLoadOtherOrder = [&](int found) {
        refused = true;
        CliFail(OtherOrder(found, wanted));
        return false;
    };
    if (!RunReadCommand(context))
        return refused ? 1 : CliFail("the order was not read");
    if (!SaveOrder(order, session.storage()))
        return CliFail("the order was read but not saved");
    return session.printStored();
}

const CliCommand reg("order read", kUsage, RunOrderRead,
                     kCliDatabaseOptions + QStringList{"--port", "--file", "--workdir"});

} // namespace
