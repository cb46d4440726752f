#pragma once
// T_Orders rows written straight into a fixture database: only the columns that period data and
// the fuel export read, with bound values.
#include "data.h"

#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>

struct OrderRow {
    int state = 3;
    QDateTime orderStart, orderEnd;   // OrderStartDate, OrderEndDate
    QDateTime recordStart, recordEnd; // StartRecordDate, EndRecordDate (invalid: NULL)
    QString car;
    double pathReal = 0, fuel = 0, gsm = 0;
    QString pathName;
};

inline QDateTime At(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text),
                                 QString::fromLatin1(strlen(text) > 10 ? "dd.MM.yyyy hh:mm" : "dd.MM.yyyy"));
}

inline QVariant OrNull(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime));
}

inline void InsertOrders(TData& data, const std::vector<OrderRow>& rows)
{
    for (const OrderRow& r : rows) {
        ASSERT_TRUE(data.Exec("INSERT INTO T_Orders (OrderState, OrderStartDate, OrderEndDate, StartRecordDate, "
                              "EndRecordDate, CarNumber, PathReal, FuelExpTotal, AverGSM, PathName) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                              {r.state, OrNull(r.orderStart), OrNull(r.orderEnd), OrNull(r.recordStart),
                               OrNull(r.recordEnd), r.car, r.pathReal, r.fuel, r.gsm, r.pathName}))
            << data.LastErrorText().toStdString();
    }
    ASSERT_TRUE(data.Commit());
}
