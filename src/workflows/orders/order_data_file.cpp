#include "order_data_file.h"

#include <QDir>

QString OrderDataFilePath(const QString& dataPath, const QString& storedName)
{
    QString name = storedName.trimmed();
    name = name.mid(std::max(name.lastIndexOf('\\'), name.lastIndexOf('/')) + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return {};
    return QDir(dataPath).filePath(name);
}
