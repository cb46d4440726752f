#pragma once
// A text typed by the user, matched as a part of a column: "LIKE ? ESCAPE '\'" with this value.
// "%" and "_" typed by the user are no wildcards.
#include <QString>

inline QString ContainsPattern(QString text)
{
    text.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return '%' + text + '%';
}
