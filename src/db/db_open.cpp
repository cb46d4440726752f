#include "db_open.h"

#include "core/interfaces/interaction.h"
#include "core/settings/config.h"
#include "data.h"
#include "db_create.h"
#include "schema_script.h"
#include "schema_upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString sameDirKey(const QString& dir)
{
    const QFileInfo fi(dir);
    const QString canonical = fi.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? fi.absoluteFilePath() : canonical);
}
} // namespace

bool UsesServer(const TConfig& config)
{
    return !config.DatabaseLocation.trimmed().isEmpty();
}

QString PrimaryDatabaseLocation(const TConfig& config)
{
    if (UsesServer(config))
        return config.DatabaseLocation.trimmed();
    QString dir = config.WorkDataPath;
    if (!dir.isEmpty() && !dir.endsWith('/'))
        dir += '/';
    return dir + DatabaseFileName;
}

QString StartupDatabaseLocation(const TConfig& config, const ConfigLocation& where, bool& createHere)
{
    createHere = false;
    const QString primary = PrimaryDatabaseLocation(config);
    if (UsesServer(config) || QFileInfo::exists(primary))
        return primary;
    const QString fallback = where.programDir + DatabaseFileName;
    if (QFileInfo::exists(fallback))
        return fallback;
    // Only the default working directory gets a new database: a directory the user chose and that
    // is mistyped or not mounted must not silently split the data.
    if (sameDirKey(config.WorkDataPath) == sameDirKey(where.defaultWorkDir)) {
        createHere = true;
        return primary;
    }
    return fallback;
}

QString PartialDatabasePath(const QString& path)
{
    return path + ".partial";
}

// The database is built under a temporary name and takes its real name only when complete, so a
// creation that is killed half way leaves no Kem_M.fdb that later starts would open and reject.
bool CreateFirstDatabase(TData& data, const QString& path, const QStringList& statements)
{
    const QString partial = PartialDatabasePath(path);
    const QString user = data.Connection().userName();
    const QString password = data.Connection().password();
    QString error;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = "cannot create the directory of " + path;
    } else if (QFileInfo::exists(partial) && !QFile::remove(partial)) {
        error = "cannot remove the unfinished database " + partial;
    } else if (CreateDatabase(partial, user, password, statements, error)) {
        if (QFile::rename(partial, path))
            return true;
        error = QString("cannot rename %1 to %2").arg(partial, path);
    }
    QFile::remove(partial);
    data.ui().plain(error);
    return false;
}

bool CreateFirstDatabase(TData& data, const QString& path)
{
    return CreateFirstDatabase(data, path, SchemaV1Statements());
}

void OpenDatabaseForStartup(TData& data, const TConfig& config, const ConfigLocation& where)
{
    bool create = false;
    const QString location = StartupDatabaseLocation(config, where, create);
    if (create)
        CreateFirstDatabase(data, location);
    if (!data.Open(location))
        data.ui().error(QString("E0001: Ошибка открытия базы данных \"%1\"!").arg(location));
    UpgradeSchema(data);
}

int ReopenDatabase(TData& data, const TConfig& config)
{
    const QString location = PrimaryDatabaseLocation(config);
    if (!UsesServer(config) && !QFileInfo::exists(location))
        return -2;
    return data.Open(location) ? 0 : -1;
}
