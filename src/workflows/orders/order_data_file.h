#pragma once
// Where the data file of a stored order lies: always in the data directory. Rows written elsewhere
// may hold a Windows path ("C:\KEM\Data\A1_0301.kdd"); only its last component names the file.
#include <QString>

// Empty when the order names no data file.
QString OrderDataFilePath(const QString& dataPath, const QString& storedName);
