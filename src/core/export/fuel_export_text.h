#pragma once
// The fuel export file read by the accounting program: Windows-1251, every line ended by CR LF,
// the separator line "@@@" first and then five lines per order:
//   НАЧddmmyyyy;  КОНddmmyyyy;  litres;  car number;  @@@
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

struct FuelExportOrder {
    int orderUid = 0;
    QDateTime orderStartDate; // invalid when NULL
    QDateTime orderEndDate;
    QString carNumber;
    std::optional<double> fuelExpTotal; // litres; nothing when NULL
};

inline constexpr char kFuelExportSeparator[] = "@@@";
inline constexpr char kFuelExportLineEnd[] = "\r\n";

// "НАЧ" or "КОН" + day and month of two digits + the year: НАЧ05032024; (day zero of the
// calendar, 30.12.1899, for a date that is not set).
QString FuelExportDateLine(const QString& prefix, const QDateTime& date);
// The stored litres as they are, in the general number format of 15 significant digits with a point:
// 12.345, 12.5, 12, 0.07. Nothing for NULL (and for a value that is no number).
QString FuelLitresText(std::optional<double> litres);
// The five lines of one order, each with its CR LF, as text.
QString FuelExportBlock(const FuelExportOrder& order);
