#include "order_context.h"
#include "core/recorder/date_time.h"

#include "data.h"

Interaction& TOrderContext::Ui() const
{
    return Storage.Data.ui();
}

QDateTime TodayAtMidnight()
{
    return MidnightOf(QDate::currentDate());
}
