#pragma once
// What the period data grid shows of each read-back order and its footer. The figures are the
// values stored with the orders; nothing is recomputed.
#include <QChar>
#include <QDateTime>
#include <QString>
#include <vector>

// The stored values of one order that the grid needs.
struct PeriodOrder {
    int orderUid = 0;
    QDateTime startRecordDate; // invalid when NULL
    QDateTime endRecordDate;
    QString carNumber;
    double pathReal = 0;     // km
    double fuelExpTotal = 0; // litres
    double averGSM = 0;      // litres per 100 km
    QString pathName;
};

struct PeriodRow {
    QString period; // "dd.mm.yyyy-dd.mm.yyyy"
    QString carNumber;
    qint64 pathKm = 0;     // PathReal as an integer
    qint64 fuelLitres = 0; // FuelExpTotal rounded to whole litres
    double averGSM = 0;
    QString averGSMText; // display mask "#######.##"
    QString pathName;
};

struct PeriodFooter {
    QString caption = QStringLiteral("ИТОГО:");
    qint64 pathKm = 0;     // sum of the column
    qint64 fuelLitres = 0; // sum of the column (of the whole litres shown)
    double averGSM = 0;    // average of the column; 0 without rows
    QString averGSMText;
};

// The grid's column captions, in order.
inline const QStringList kPeriodColumns = {"Период",    "Гос.номер",       "Пробег, км",
                                           "Расход, л", "Ср.расход, л/км", "Маршрут"};

PeriodRow MakePeriodRow(const PeriodOrder& order, QChar decimalSeparator);
PeriodFooter MakePeriodFooter(const std::vector<PeriodRow>& rows, QChar decimalSeparator);

// A value under the mask "#######.##": at most two decimals, trailing zeros dropped, no digit
// required before the separator (0.5 is ",5", 0 is empty).
QString OptionalDigitsText(double value, QChar decimalSeparator);
// A date as the grid shows it: "dd.mm.yyyy"; empty for an invalid date.
QString ShortDateText(const QDateTime& value);
