#pragma once
// The golden files of tests/data/golden: protocol files with the JSON and the samples CSV their
// decoding gives, compared whole. tests/data/golden/README.md tells how each was made.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

// The cases, by file name without extension.
inline const QStringList kGoldenCases = {"short-trip", "midnight", "calibration", "damaged"};

// What KEM_REGENERATE_GOLDEN asks for: nothing (compare), the expected outputs ("1"), or the
// protocol files from their recipes as well ("inputs").
enum class GoldenRegeneration { None, Outputs, Inputs };
GoldenRegeneration GoldenRegenerationRequested();

// Empty when the texts are equal line for line; otherwise the first line that differs, with both
// versions ("line 12: expected '…', got '…'"), or the line where one text ends before the other.
QString FirstDifference(const QByteArray& expected, const QByteArray& actual);

// FirstDifference as a standard string, so that a failed expectation prints it.
inline std::string Difference(const QByteArray& expected, const QByteArray& actual)
{
    return FirstDifference(expected, actual).toStdString();
}

// The whole content of a file; empty when it cannot be read.
QByteArray ReadWholeFile(const QString& path);
