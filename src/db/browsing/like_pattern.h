#pragma once
// A text typed by the user, matched as a part of a column. "%" and "_" typed by the user are no
// wildcards.
#include <QString>
#include <QVariantList>

inline QString ContainsPattern(QString text)
{
    text.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return '%' + text + '%';
}

// "(column LIKE ? ESCAPE '\')" with the pattern appended to values. The engine types a bare
// parameter as the column it is compared with, so a pattern longer than a short column (an
// 8-character car number between its two "%") would be refused as a truncation: the parameter
// is cast to the pattern's own length.
inline QString ContainsCondition(const QString& column, const QString& text, QVariantList& values)
{
    const QString pattern = ContainsPattern(text);
    values << pattern;
    return QStringLiteral("(%1 LIKE CAST(? AS VARCHAR(%2)) ESCAPE '\\')").arg(column).arg(pattern.size());
}
