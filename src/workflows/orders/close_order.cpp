#include "close_order.h"

#include "core/interfaces/interaction.h"

namespace {

// A recorded span the report period can take: both ends known and in order.
bool ValidSpan(const QDateTime& start, const QDateTime& end)
{
    return start.isValid() && end.isValid() && start.date().year() > 1899 && start <= end;
}

} // namespace

bool CloseOrder(TOrderContext& context)
{
    TOrder& order = context.Order;
    const int oldState = order.State();
    const TOrderFields oldFields = order.Fields();
    const TOrderHeader oldHeader = order.OrderHeader;
    const bool wasModified = order.Modified();

    order.SetModified(true);
    order.SetOrderState(osCompleted);
    // The completion date is the day the order is completed, not the day it was made.
    order.Edit([](TOrderFields& f) { f.OrderCompleteDate = QDateTime::currentDateTime(); });
    if (ValidSpan(order.SeriesStart, order.SeriesEnd)) {
        order.OrderHeader.SetOrderStartDate(order.SeriesStart);
        order.OrderHeader.SetOrderEndDate(order.SeriesEnd);
        order.Edit([&order](TOrderFields& f) {
            f.OrderStartDate = order.SeriesStart;
            f.OrderEndDate = order.SeriesEnd;
        });
    }
    if (!SaveOrder(order, context.Storage)) {
        context.Ui().error(QStringLiteral("E1742: Ошибка при сохранении данных о выполнении задания!"));
        order.SetOrderState(oldState);
        order.Edit([&oldFields](TOrderFields& f) { f = oldFields; });
        order.OrderHeader = oldHeader;
        order.SetModified(wasModified);
        return false;
    }
    LoadOrder(order, order.OrderNumber, context.Storage);
    context.Ui().information(QStringLiteral("Выбранное задание выполнено"));
    return true;
}
