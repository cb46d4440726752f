#pragma once
// The first step of the three order reports: the order's T_Orders row and its data file.
#include "core/files/kdd_file.h"
#include "db_row.h"

#include <QByteArray>
#include <QString>
#include <optional>

class TData;
class Interaction;

struct TReportOrder {
    TDbRow row;
    QString dataFile; // the path the data file was read from
    QByteArray image; // its content
    TKDDFile file;    // the same content laid open
};

// The order and its data file. "E1901: Задание не найдено в базе данных!" (error) when the number
// has no row; "E1902: Не найден файл протокола!" (error) when the data file is missing or cannot be
// read; with checkShortRead (the order report), a file read shorter than its size first gives
// "E1903: Ошибка чтения файла!" (error). A database error while reading the row counts as no row.
std::optional<TReportOrder> LoadReportOrder(TData& data, int orderNumber, const QString& dataPath, Interaction& ui,
                                            bool checkShortRead = false);
