#pragma once
// The date pickers of the period windows: a calendar pop-up and dd.mm.yyyy, typed dates taken.
#include "shell/date_field.h"

inline QDateEdit* MakeDatePicker(const char* objectName, const QDate& date = {})
{
    auto* d = new TDateField;
    if (date.isValid())
        d->setDate(date);
    d->setObjectName(objectName);
    d->setCalendarPopup(true);
    d->setDisplayFormat("dd.MM.yyyy");
    return d;
}
