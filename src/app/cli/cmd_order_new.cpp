// kemsys-cli order new --db LOCATION --car NUMBER [...]: a new order in state "Создано", made and
// stored through the same model and checks as the order window's "Сохранить".
#include "cli_database.h"
#include "cli_registry.h"

#include "orders/order_lookups.h"
#include "orders/order_storage.h"

#include "core/settings/config.h"

#include <QDate>

namespace {

const char* const kUsage = "order new --db LOCATION --car NUMBER [--start dd.mm.yyyy] [--end dd.mm.yyyy] "
                           "[--route TEXT] [--driver NAME]... (up to 4) [--doc NUMBER] [--description TEXT] "
                           "[--yes|--no]";

// Every value of a repeated option.
QStringList OptionValues(const CliArgs& args, const QString& name)
{
    QStringList values;
    for (int i = 0; i < args.all.size(); ++i) {
        if (args.all[i] == name && i + 1 < args.all.size())
            values << args.all[++i];
        else if (args.all[i].startsWith(name + '='))
            values << args.all[i].mid(name.size() + 1);
    }
    return values;
}

// A date typed dd.mm.yyyy (never a two-digit year), at the time of day of `now`.
bool DateOption(const CliArgs& args, const QString& name, const QDateTime& now, QDateTime& value)
{
    const QString text = args.option(name);
    if (text.isEmpty())
        return true;
    const QDate date = QDate::fromString(text, "dd.MM.yyyy");
    if (!date.isValid())
        return false;
    value = QDateTime(date, now.time());
    return true;
}

int RunOrderNew(const CliArgs& args, Interaction& ui)
{
    const QStringList drivers = OptionValues(args, "--driver");
    if (args.option("--car").isEmpty() && !args.all.contains("--car"))
        return CliUsage(args);
    if (drivers.size() > 4)
        return CliFail("at most 4 drivers");
    std::unique_ptr<TData> data = OpenCliDatabase(args, ui);
    if (!data)
        return 1;

    TOrder order;
    const QDateTime now = QDateTime::currentDateTime();
    order.NewOrder(now);
    QDateTime start = order.Fields().OrderStartDate, end;
    if (!DateOption(args, "--start", now, start))
        return CliFail("--start: not a date dd.mm.yyyy");
    end = start.addDays(7);
    if (!DateOption(args, "--end", now, end))
        return CliFail("--end: not a date dd.mm.yyyy");
    if (const TTextVerdict car = ChangeOrderCarNumber(order, args.option("--car"), *data); !car)
        return CliFail(car.message);
    const TTextVerdict texts = order.EditTyped([&](TOrderFields& f) {
        f.OrderStartDate = start;
        f.OrderEndDate = end;
        f.PathName = args.option("--route");
        f.DocNum = args.option("--doc");
        f.OrderDescLong = args.option("--description");
        for (int i = 0; i < drivers.size(); ++i)
            f.Drivers[size_t(i)] = drivers[i];
    });
    if (!texts)
        return CliFail(texts.message);
    TOrderStorage storage{*data, AppConfig().DataPath};
    if (!SaveOrder(order, storage))
        return CliFail("the order was not saved");
    PrintJson({{"OrderUID", order.OrderNumber}, {"GUID", GuidText(order.OrderGuid)}});
    return 0;
}

const CliCommand reg("order new", kUsage, RunOrderNew,
                     kCliDatabaseOptions +
                         QStringList{"--car", "--start", "--end", "--route", "--driver", "--doc", "--description"});

} // namespace
