#pragma once
// Where the data file of a stored order lies, for every reader (chart window, reports, ...): the
// name as it stands when it names an existing file; otherwise the file of its last part in the data
// directory. Rows written elsewhere may hold a Windows path ("D:\KEM\Data\A1_0301.kdd") whose last
// part, after "\" or "/", names the file.
#include <QString>

// The path to read; empty when the name has no last part to look for ("", "C:\KEM\", "..").
// The data directory's path is returned even when no file lies there, so a caller can name it.
QString OrderDataFilePath(const QString& dataPath, const QString& storedName);
