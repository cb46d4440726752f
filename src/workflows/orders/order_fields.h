#pragma once
// The fields of an order that its window edits and its row stores, held as values (never as the
// window's texts). Dates shown as dates are kept whole here; the row keeps their day.
#include <QDateTime>
#include <QString>
#include <array>

struct TOrderFields {
    bool Original = false;        // "Фискальное"
    bool OrderComplete = false;   // "Выполнено"
    QDateTime OrderStartDate, OrderEndDate;
    QString DocNum;
    QDateTime DocDate;
    QString PathName;
    int Path = 0;                 // map distance, km (0 ... 20000)
    QString CarNumber;            // upper case (Windows-1251 rules)
    QString CarTypeName;
    std::array<QString, 4> Drivers;
    QDateTime CreationDate, LastEditDate, OrderCompleteDate;
    QString CreatorName, LastEditName, OrderCompleteName;
    QString OrderFileName;        // data file name, no directory
    QString RegSerNum, CarrierSerNum;  // empty when unknown
    QDateTime RegStartRecordDate, RegEndRecordDate;  // null when unknown
    QDateTime CarrierInitDate, CarrierReadDate;       // null when unknown
    QString CarrierInitName, CarrierReadName;
    QString OrderDescLong;        // lines separated by "\n"

    bool operator==(const TOrderFields&) const = default;
};

// Widths of the columns the texts are stored in (characters).
namespace orderwidth {
constexpr int CarNumber = 8, CarTypeName = 32, Driver = 64, SerNum = 21, Name = 255, DocNum = 255;
constexpr int PathName = 255, OrderFileName = 1024;
constexpr int MaxPath = 20000;
}  // namespace orderwidth

// Cuts every text to its column, upper-cases the car number and keeps Path in its range.
void ClampOrderFields(TOrderFields& fields);
