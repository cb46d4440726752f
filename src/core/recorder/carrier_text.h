#pragma once
// The rule for a typed text that goes onto the carrier (the order header, a car file) and into
// its row: every character must have a Windows-1251 code, a one-line text holds no control
// characters (a TAB or a line feed), and nothing is longer than its column. A key (the car
// number) loses its outer blanks and is upper-cased. What breaks the rule is refused with a
// message that names the field, never cut or changed without notice. The windows and the
// command line use this one rule.
#include <QString>

enum class CarrierText { CarNumber, Route, Driver, DocNum, Description, PersonName };

struct TTextVerdict {
    bool ok = true;
    QString text;    // the text as stored when ok
    QString message; // why it is refused
    explicit operator bool() const { return ok; }
};

// The most characters the field's column holds (0: no limit).
int CarrierTextLimit(CarrierText field);
// Without outer blanks; a TAB or a line feed is no blank (the rule refuses it).
QString TrimBlanks(const QString& text);
// A key as it is stored and looked up: without outer blanks, upper case by Windows-1251 rules.
QString CarrierKey(const QString& typed);
TTextVerdict CheckCarrierText(CarrierText field, const QString& typed);
