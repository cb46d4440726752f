#include "data_file_cleanup.h"

#include "order_data_file.h"

#include "data.h"

#include "core/files/file_name.h"
#include "core/files/kdd_file.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

namespace {

struct TStoredOrders {
    QSet<QString> fileNames; // in lower case: a row written on Windows may name "X.KDD" for "x.kdd"
    QSet<QUuid> guids;
};

bool readStoredOrders(TData& data, const QString& dataPath, TStoredOrders& stored)
{
    return data.SelectEach("SELECT GUID, OrderFileName FROM T_Orders", {}, [&](const QSqlQuery& q) {
        stored.guids.insert(QUuid::fromString(q.value(0).toString().trimmed()));
        const QString path = OrderDataFilePath(dataPath, q.value(1).toString());
        if (!path.isEmpty())
            stored.fileNames.insert(QFileInfo(path).fileName().toLower());
        return true;
    });
}

bool isOrphan(const QFileInfo& file, const TStoredOrders& stored, const QDateTime& now, qint64 graceSecs)
{
    if (!IsProgramFileName(file.fileName(), ".kdd") || stored.fileNames.contains(file.fileName().toLower()))
        return false;
    if (file.lastModified().secsTo(now) < graceSecs)
        return false;
    const TKDDFile kdd(file.filePath());
    return kdd.Loaded() && !kdd.Header().Guid().isNull() && stored.guids.contains(kdd.Header().Guid());
}

} // namespace

int CleanOrphanDataFiles(TData& data, const QString& dataPath, const QDateTime& now, qint64 graceSecs)
{
    TStoredOrders stored;
    if (dataPath.isEmpty() || !readStoredOrders(data, dataPath, stored))
        return -1;
    int removed = 0;
    for (const QFileInfo& file : QDir(dataPath).entryInfoList({"*.kdd"}, QDir::Files))
        if (isOrphan(file, stored, now, graceSecs) && QFile::remove(file.filePath()))
            ++removed;
    return removed;
}
