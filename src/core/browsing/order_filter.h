#pragma once
// The condition of the orders list as a value: what the filter window chose, never SQL text. The
// database layer binds each part as a parameter.
#include <QDate>
#include <QString>
#include <optional>

class Interaction;

// "Состояние:" of the filter window, in the order of its list.
enum class OrderStateFilter { All = 0, Complete = 1, Incomplete = 2 };

struct TOrderFilter {
    QString carNumber; // a part of the number, upper case as numbers are stored
    QString carType;   // a part of the car type name
    QString driver;    // a part of any of the four driver names
    OrderStateFilter state = OrderStateFilter::All;
    bool usePeriod = false;
    QDate from, to; // with usePeriod: the start or the end date lies within [from, to]

    bool IsEmpty() const;
    // The label text: the parts joined by ", " ("AB123, незавершен."); dates in the system's short
    // date format unless dateFormat is given.
    QString Description(const QString& dateFormat = {}) const;
    bool operator==(const TOrderFilter&) const = default;
};

// What the filter window's controls hold, as typed.
struct TOrderFilterInput {
    // "---" or empty: no condition
    QString carNumber = {};
    QString carType = {};
    QString driver = {};
    OrderStateFilter state = OrderStateFilter::All;
    bool usePeriod = false;
    QDate from = {};
    QDate to = {};
};

inline const QString kNoChoice = QStringLiteral("---");

// "Применить": the filter of the inputs, or nothing after the warning about dates in the wrong
// order (given whether or not the period is used).
std::optional<TOrderFilter> MakeOrderFilter(const TOrderFilterInput& input, Interaction& ui);

// The label under the details: "Фильтр: нет" for an empty filter, else "Фильтр: " + description.
struct TFilterLabel {
    QString text;
    bool active = false; // shown in red when active, in green otherwise
};
TFilterLabel OrderFilterLabel(const TOrderFilter& filter, const QString& dateFormat = {});
