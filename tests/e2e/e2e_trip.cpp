#include "e2e_trip.h"

#include <QJsonDocument>
#include <QProcess>
#include <QUuid>

int RunProgram(const QString& name, const QStringList& args, QJsonObject* json, QString* errors, const QString& workDir)
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(QString(KEM_BIN_DIR) + "/" + name, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    if (json)
        *json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString ScenarioPath(const QString& name)
{
    return QString(KEM_TEST_DATA) + "/scenarios/" + name;
}
