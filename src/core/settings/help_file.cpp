#include "help_file.h"

#include "config.h"

#include <QDir>
#include <QFileInfo>

QStringList HelpFileCandidates(const QString& programDir)
{
    const QString dir = QDir(programDir).absolutePath() + "/";
    QStringList candidates{dir + "KEMSys.html"};
    const QString dataDir = InstalledDataDir(dir);
    if (!dataDir.isEmpty())
        candidates << dataDir + "KEMSys.html";
    candidates << dir + "KEMSys.chm";
    return candidates;
}

QString FindHelpFile(const QString& programDir)
{
    for (const QString& candidate : HelpFileCandidates(programDir))
        if (QFileInfo(candidate).isFile())
            return candidate;
    return {};
}

QString HelpMissingText()
{
    return QStringLiteral("Файл справки KEMSys.html не найден!");
}
