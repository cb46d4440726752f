#include "report_templates.h"

#include "core/files/whole_file.h"

#include <QDir>
#include <QFile>

const QString kFiscalTemplate = QStringLiteral("Fiscal.html");
const QString kMovementTemplate = QStringLiteral("AutoReport.html");
const QString kProtocolTemplate = QStringLiteral("Protokol.html");
const QString kPeriodTemplate = QStringLiteral("Period.html");
const QString kGradBlankTemplate = QStringLiteral("GradBlank.html");

// The resources of a static library are registered by hand.
static void initReportResources()
{
    Q_INIT_RESOURCE(reports);
}

QString DefaultReportTemplate(const QString& name)
{
    initReportResources();
    QFile resource(":/reports/" + name);
    if (name.isEmpty() || name.contains('/') || !resource.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(resource.readAll());
}

namespace {

// A copy for the user to edit; written whole or not at all.
void writeDefault(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    wholefile::Replace(path, text.toUtf8());
}

} // namespace

std::optional<QString> LoadReportTemplate(const QString& reportsPath, const QString& name, QString& reason)
{
    const QString path = QDir(reportsPath).filePath(name);
    if (!QFileInfo::exists(path)) {
        const QString text = DefaultReportTemplate(name);
        if (text.isEmpty()) {
            reason = QStringLiteral("файл %1 не найден").arg(QDir::toNativeSeparators(path));
            return std::nullopt;
        }
        writeDefault(path, text);
        return text;
    }
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("файл %1 не читается (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}
