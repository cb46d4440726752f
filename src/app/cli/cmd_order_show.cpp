// kemsys-cli order show N --db LOCATION and order list --db LOCATION: stored orders as JSON.
#include "cli_database.h"
#include "cli_registry.h"
#include "order_json.h"

#include "order_store.h"

#include "core/settings/config.h"

#include <QJsonArray>

namespace {

int RunOrderShow(const CliArgs& args, Interaction& ui)
{
    bool number = false;
    const int n = args.positional.size() == 1 ? args.positional[0].toInt(&number) : 0;
    if (!number)
        return CliUsage(args);
    std::unique_ptr<TData> data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    std::optional<TDbRow> row;
    if (!TOrderStore(*data).find(n, row))
        return CliFail("the order could not be read");
    if (!row)
        return CliFail(QString("no order %1").arg(n));
    PrintJson(OrderRowJson(*row));
    return 0;
}

int RunOrderList(const CliArgs& args, Interaction& ui)
{
    std::unique_ptr<TData> data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;
    std::vector<TDbRow> rows;
    if (!TOrderStore(*data).list(rows))
        return CliFail("the orders could not be read");
    QJsonArray orders;
    for (const TDbRow& r : rows)
        orders.append(OrderSummaryJson(r));
    PrintJson({{"orders", orders}});
    return 0;
}

const CliCommand regShow("order show", "order show N --db LOCATION  a stored order with its fuel events", RunOrderShow,
                         kCliDatabaseOptions);
const CliCommand regList("order list", "order list --db LOCATION  number, state, car, period and GUID of every order",
                         RunOrderList, kCliDatabaseOptions);

} // namespace
