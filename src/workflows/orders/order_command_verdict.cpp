#include "order_command_verdict.h"

#include "order_state.h"

TOrderCommandVerdict OrderCommandAllowed(int state, TOrderCommand command)
{
    const TOrderStateRow row = OrderStateRow(state);
    struct Entry {
        bool enabled;
        const char* name;
    };
    const Entry entry = command == TOrderCommand::Issue  ? Entry{row.CanIssue, "Выдать"}
                        : command == TOrderCommand::Read ? Entry{row.CanRead, "Чтение"}
                                                         : Entry{row.CanComplete, "Выполнено"};
    if (entry.enabled)
        return {true, {}};
    const QString label = row.Label.isEmpty() ? QStringLiteral("unknown") : QStringLiteral("\"%1\"").arg(row.Label);
    return {false, QStringLiteral("the order is in state %1 %2, where \"%3\" is not offered")
                       .arg(state)
                       .arg(label, QString::fromUtf8(entry.name))};
}
