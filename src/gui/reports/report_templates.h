#pragma once
// The report templates: HTML with mustache tags, one file a report in the reports directory. The
// program carries a default of each and writes it there when the file is missing, so that users
// edit their own copy; a file that exists is never overwritten.
#include <QString>
#include <optional>

extern const QString kFiscalTemplate;    // "Fiscal.html"
extern const QString kMovementTemplate;  // "AutoReport.html"
extern const QString kProtocolTemplate;  // "Protokol.html"
extern const QString kPeriodTemplate;    // "Period.html"
extern const QString kGradBlankTemplate; // "GradBlank.html"

// The default template the program carries; empty for an unknown name.
QString DefaultReportTemplate(const QString& name);

// The template's text from the reports directory, its default written there first when the file
// is missing (a directory that cannot take it leaves the default in use). Nothing, with the reason,
// when the file cannot be read or no template of that name exists.
std::optional<QString> LoadReportTemplate(const QString& reportsPath, const QString& name, QString& reason);
