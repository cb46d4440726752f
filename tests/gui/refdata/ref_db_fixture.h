#pragma once
// A fresh embedded database in a temporary directory with the current schema, a scripted user and
// helpers to set up rows and read them back around a window.
#include "core/recorder/serial_number.h"
#include "current_db.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << "\n  \"" << s.toStdString() << '"';
    *os << '}';
}

class RefDbTest : public CurrentDbTest {
protected:
    // The first column of the first row (invalid when no row), read in a fresh transaction.
    QVariant scalar(const QString& query, const QVariantList& values = {})
    {
        const TDbRow r = row(query, values);
        return r.values().isEmpty() ? QVariant() : r.values().first();
    }
    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& values = {})
    {
        return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, values).toInt();
    }

    // The named columns of the first matching row, "column=value" each (for before and after).
    QStringList columnsOf(const QString& table, const QStringList& columns, const QString& where,
                          const QVariantList& values)
    {
        const TDbRow r = row("SELECT " + columns.join(", ") + " FROM " + table + " WHERE " + where, values);
        QStringList out;
        for (const QString& c : columns)
            out << c + "=" + r.value(c).toString();
        return out;
    }

    // The server refuses every commit while a row of this table matches the condition.
    void refuseCommitWhen(const QString& table, const QString& condition)
    {
        sql("CREATE EXCEPTION E_REFUSED 'commit refused'");
        sql("CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN IF (EXISTS(SELECT 1 FROM " + table + " WHERE " +
            condition + ")) THEN EXCEPTION E_REFUSED; END");
    }
    // Statements changing this table fail while the new row matches the condition.
    void refuseUpdateWhen(const QString& table, const QString& condition)
    {
        sql("CREATE EXCEPTION E_BAD_ROW 'row refused'");
        sql("CREATE TRIGGER T_BAD_ROW FOR " + table + " BEFORE INSERT OR UPDATE AS BEGIN IF (" + condition +
            ") THEN EXCEPTION E_BAD_ROW; END");
    }

    // The errors and warnings shown, without the diagnostic statement texts.
    QStringList shown() const
    {
        QStringList out;
        for (const auto& m : ui_.messages())
            if (m.kind != "plain")
                out << m.text;
        return out;
    }

    // The same messages, each with its kind: "error: ...", and a warning with its button,
    // "warning/ok: ..." or "warning/cancel: ...".
    QStringList shownKinds() const
    {
        QStringList out;
        for (const auto& m : ui_.messages()) {
            if (m.kind == "plain")
                continue;
            out << (m.kind == "warning" ? "warning/" + m.button : m.kind) + ": " + m.text;
        }
        return out;
    }
};

// Expected messages in the form of shownKinds().
inline QString Error(const QString& text)
{
    return "error: " + text;
}
inline QString WarningOk(const QString& text)
{
    return "warning/ok: " + text;
}
inline QString WarningCancel(const QString& text)
{
    return "warning/cancel: " + text;
}

// Valid recorder and carrier serial numbers.
inline QString Serial(uint64_t body)
{
    return SerialToText(SerialFromBody(body));
}
