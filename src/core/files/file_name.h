#pragma once
// Names of new data, protocol and car files: "yymmdd_" + car number + "_", padded with "_" or cut
// to 15 characters, then "_000" ... "_999" when the plain name is taken.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

// The full path of a file that does not exist yet; empty when all thousand names of the day are
// taken (an existing file is never reused). Characters a file name cannot hold ("/", control
// characters, NUL) in the car number become "_", so the name never leaves its directory.
QString MakeFileName(const QString& carNumber, const QString& directory, const QString& extension, const QDate& date);

// Writes a new file under the first name of that sequence that is free, taken in one step with
// its creation, so that two processes writing at once never share a file: a name another process
// took meanwhile is passed over. content gives the bytes for the chosen name (without directory).
// The full path; empty when no name is free or writing fails (nothing is left behind then, and
// error says why).
QString CreateNamedFile(const QString& carNumber, const QString& directory, const QString& extension, const QDate& date,
                        const std::function<QByteArray(const QString& fileName)>& content, QString* error = nullptr);

// True for a name (without directory) this program gives: "yymmdd_" and 8 more characters, maybe
// "_000" ... "_999", then the extension.
bool IsProgramFileName(const QString& fileName, const QString& extension);

// The 15-character base of a name, without directory, suffix and extension.
QString FileNameBase(const QString& carNumber, const QDate& date);
