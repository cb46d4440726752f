#include "core/files/file_name.h"

#include "core/files/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr int kBaseLength = 15;
constexpr int kMaxSuffix = 999;

QString safeForFileName(QString text)
{
    for (QChar& c : text)
        if (c == '/' || c.unicode() < 32 || c.unicode() == 127)
            c = '_';
    return text;
}

QString withSlash(const QString& directory)
{
    return directory.isEmpty() || directory.endsWith('/') ? directory : directory + '/';
}

// The names of the day in the order they are taken: the plain base, then base_000 ... base_999.
QString candidate(const QString& base, int i)
{
    return i < 0 ? base : base + QString::asprintf("_%.3d", i);
}
} // namespace

QString FileNameBase(const QString& carNumber, const QDate& date)
{
    QString base = QString::asprintf("%.2d%.2d%.2d_", date.year() % 100, date.month(), date.day());
    base += carNumber.isEmpty() ? QString(9, '_') : safeForFileName(carNumber) + '_';
    if (base.size() < kBaseLength + 1)
        return base.leftJustified(kBaseLength, '_');
    return base.left(kBaseLength);
}

QString MakeFileName(const QString& carNumber, const QString& directory, const QString& extension, const QDate& date)
{
    const QString dir = withSlash(directory);
    const QString base = FileNameBase(carNumber, date);
    if (!QDir(directory).exists())
        return dir + base + extension;
    for (int i = -1; i <= kMaxSuffix; ++i)
        if (!QFileInfo::exists(dir + candidate(base, i) + extension))
            return dir + candidate(base, i) + extension;
    return {};
}

QString CreateNamedFile(const QString& carNumber, const QString& directory, const QString& extension, const QDate& date,
                        const std::function<QByteArray(const QString& fileName)>& content, QString* error)
{
    const QString dir = withSlash(directory);
    const QString base = FileNameBase(carNumber, date);
    for (int i = -1; i <= kMaxSuffix; ++i) {
        const QString name = candidate(base, i) + extension;
        if (QFileInfo::exists(dir + name)) // cheap skip of the names taken long ago
            continue;
        switch (wholefile::CreateNew(dir + name, content(name), error)) {
        case wholefile::CreateResult::Created:
            return dir + name;
        case wholefile::CreateResult::Exists:
            continue; // taken in the meantime by another writer
        case wholefile::CreateResult::Failed:
            return {};
        }
    }
    if (error)
        *error = QStringLiteral("no free file name left for the day");
    return {};
}

bool IsProgramFileName(const QString& fileName, const QString& extension)
{
    static const QRegularExpression pattern("^[0-9]{6}_.{8}(_[0-9]{3})?$");
    return fileName.endsWith(extension) && pattern.match(fileName.chopped(extension.size())).hasMatch();
}
