#pragma once
// Saving a prepared report for other programs: PDF to keep or send, HTML and ODT to edit further.
#include <QString>

class QTextDocument;

// The save dialog's filters; each lists its suffixes in both cases.
extern const QString kReportFileFilter;

// The path with ".pdf" added unless it ends in a suffix the reports are saved as.
QString ReportFilePath(const QString& chosen);

// Writes the report in the format its suffix names (pictures included); false when the file could
// not be written.
bool SaveReportFile(QTextDocument& document, const QString& path);
