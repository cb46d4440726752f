#include "order_data_file.h"

#include <QDir>
#include <QFileInfo>

QString OrderDataFilePath(const QString& dataPath, const QString& storedName)
{
    const QString stored = storedName.trimmed();
    if (!stored.isEmpty() && QFileInfo(stored).isFile())
        return stored;
    const QString name = stored.mid(std::max(stored.lastIndexOf('\\'), stored.lastIndexOf('/')) + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return {};
    return QDir(dataPath).filePath(name);
}
