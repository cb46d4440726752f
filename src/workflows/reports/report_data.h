#pragma once
// What a report template reads: the fields of its one-row data sets by name, its many-row data
// sets as lists, and switches (a hidden picture is a false switch). Every value is text already:
// the raw value as stored ("12.5", "2024-03-01 06:00:00") under the field's name, and where a
// reader wants it shaped, the same value ready to print under the name with "_text" (dates in the
// desktop's formats, decimals with its separator) or "_hours" (seconds shown as hours).
#include <QMap>
#include <QString>
#include <map>
#include <vector>

using TReportRow = QMap<QString, QString>;

struct TReportData {
    TReportRow fields;
    std::map<QString, std::vector<TReportRow>> lists;
    QMap<QString, bool> switches;

    // Adds the fields of a row; a name already present keeps its earlier value.
    void AddFields(const TReportRow& row)
    {
        for (auto it = row.begin(); it != row.end(); ++it)
            if (!fields.contains(it.key()))
                fields.insert(it.key(), it.value());
    }
};
