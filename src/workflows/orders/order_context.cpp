#include "order_context.h"

#include "data.h"

Interaction& TOrderContext::Ui() const
{
    return Storage.Data.ui();
}

QDateTime TodayAtMidnight()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}
