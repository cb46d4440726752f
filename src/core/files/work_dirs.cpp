#include "work_dirs.h"

#include "core/interfaces/interaction.h"
#include "core/settings/config.h"

#include <QDir>
#include <QFileInfo>

QString WorkDirectoryNotMadeText(const QString& path)
{
    return QStringLiteral("Не удалось создать каталог \"%1\"!").arg(QDir::toNativeSeparators(path));
}

bool MakeWorkDirectory(const QString& path, Interaction* ui)
{
    if (path.isEmpty())
        return false; // no directory configured: nothing is kept there, as before
    if (QFileInfo(path).isDir() || (QDir().mkpath(path) && QFileInfo(path).isDir()))
        return true;
    if (ui)
        ui->error(WorkDirectoryNotMadeText(path));
    return false;
}

bool MakeWorkDirectories(const TConfig& config, Interaction* ui)
{
    const bool data = MakeWorkDirectory(config.DataPath, ui);
    const bool prot = MakeWorkDirectory(config.ProtPath, ui);
    return data && prot;
}
