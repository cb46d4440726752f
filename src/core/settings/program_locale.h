#pragma once
// The program speaks Russian whatever the desktop's language: numbers and dates shown to the user
// follow the Russian conventions (decimal comma, "dd.MM.yyyy"), never the environment's locale nor
// the C library's, which Qt sets from the environment at start-up.
#include <QLocale>
#include <QString>

// Makes Russian the default locale of every QLocale() and of every widget made afterwards
// (calendars, date pickers, chart axes). Called at start-up by the programs and the test programs.
void UseProgramLocale();

// The locale numbers and dates are shown in: the default locale without a group separator
// ("1234,5", as "%.1f" prints it).
QLocale DisplayLocale();

// The short date format of the program's locale: "dd.MM.yyyy".
QString ShortDateFormat();
// Day, month and a two-digit year with the program's date separator: "dd.MM.yy".
QString ShortDateFormatTwoDigitYear();
