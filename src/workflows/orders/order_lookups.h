#pragma once
// What the order window looks up in the reference tables: the entries of its car and driver
// lists, and the recorder and car type of a car number typed or chosen. A database error leaves
// the list or field concerned empty, without a message.
#include "core/recorder/carrier_text.h"

#include <QString>
#include <QStringList>

class TData;
class TOrder;

// Car numbers of T_Cars in the order the database returns them (NULL numbers skipped).
QStringList OrderCarNumbers(TData& data);
// "surname name patronymic" of every driver, the missing parts left out, in the database's order.
QStringList OrderDriverNames(TData& data);

// A car number was typed or chosen: the order takes it as the carrier text rule stores it (upper
// case, no outer blanks; refused with the reason when it breaks the rule) and, when it is not
// empty, the recorder serial and the car type name that the database has for it (each emptied
// first).
TTextVerdict ChangeOrderCarNumber(TOrder& order, const QString& text, TData& data);
