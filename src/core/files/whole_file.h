#pragma once
// Writing a file whole or not at all. Buffered writes report success before the bytes reach the
// disk, so a full disk would leave a short file behind a "true": here every write, the flush to
// the disk and the close are checked, and a file that did not get all its bytes is removed.
#include <QByteArray>
#include <QString>

namespace wholefile {

// Replaces the file at path (or creates it) with bytes: they go into a temporary file beside it,
// which is flushed to the disk and then renamed over path. On any failure the previous file stays
// as it was, the temporary file is removed and error (when given) says why.
bool Replace(const QString& path, const QByteArray& bytes, QString* error = nullptr);

enum class CreateResult { Created, Exists, Failed };

// Creates path, which must not exist yet (the test and the creation are one step, so two
// processes never get the same file), and writes bytes into it, flushed to the disk. Exists when
// the name is taken; Failed (the file removed again) when any write fails.
CreateResult CreateNew(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace wholefile
