#pragma once
// Data files that no order row names: a save stopped (killed, power lost) between writing its file
// and storing the row, and the files of earlier saves of an order, whose row names its latest file
// only. They are removed at start-up. A file is removed only when all of these hold: its name is
// one this program gives, it was last written longer ago than the grace period (a save under way
// elsewhere has stored its row by then), no row names it, and its header belongs to an order of
// this database (so the files of another database or of a deleted order stay). Nothing is removed
// when the rows cannot be read.
#include <QDateTime>
#include <QString>

class TData;

namespace datafiles {
constexpr qint64 kGraceSecs = 3600;
}

// The number of files removed; -1 when the rows could not be read (nothing removed then).
int CleanOrphanDataFiles(TData& data, const QString& dataPath, const QDateTime& now = QDateTime::currentDateTime(),
                         qint64 graceSecs = datafiles::kGraceSecs);
