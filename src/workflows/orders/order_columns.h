#pragma once
// The T_Orders columns of an order, both ways. Values come from the model, never from the
// window's texts: times in whole seconds, fuel in litres at full precision, distances in km.
#include "order.h"

#include "db_row.h"

#include <QVariantMap>

// The text of an empty serial number field as the row keeps it (the mask's separators).
inline const QString kEmptySerialText = QStringLiteral(" .  .    . -       . ");

enum class TOrderWrite { Insert, Update };

// Every stored column except OrderUID.
QVariantMap OrderColumns(const TOrder& order, TOrderWrite write);

// The description as stored: every line followed by CR LF.
QString DescriptionToStored(const QString& text);
// The lines of a stored description (CR LF or LF), joined by "\n".
QString DescriptionFromStored(const QString& stored);

// The fields, statistics, fuel events, pictures, GUID and number of a row (not the state).
void FillOrderFromRow(TOrder& order, const TDbRow& row);
// The header fields a stored order carries (the header is not cleared first).
void FillHeaderFromRow(TOrderHeader& header, const TDbRow& row);

// "Задание: "CAR" dd.mm.yy-dd.mm.yy", the dates with the desktop's date separator.
QString StoredOrderCaption(const QString& carNumber, const QDateTime& start, const QDateTime& end);
